// The hands must leave the numbers readable: rendered for real, every face look, full-size and small,
// with each hand on each of the twelve marks, the number the hand points at keeps most of its ink.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "RenderedScene.h"
#include "clocks/CircleClock.h"
#include "clocks/ClockAngles.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Math.h"
#include "support/RgbDifference.h"

namespace {

constexpr mv::Point kCentre{240.0f, 400.0f};
using clocktest::kScreenHeight;
// A hand may cover up to this share of a number's ink; most of the glyph stays visible.
constexpr double kLeastInkKept = 0.6;

bool isInk(mv::Color4B c) {
    return c.r + c.g + c.b < 450;
}

bool unchanged(mv::Color4B a, mv::Color4B b) {
    return rgbDifference(a, b) < 30;
}

// The share of the label's ink in `bare` (the face without hands) that `covered` still shows.
double inkKept(const mv::Label* label, const mv::Image& bare, const mv::Image& covered) {
    mv::Rect box = label->getBoundingBox();
    int ink = 0;
    int kept = 0;
    for (int y = static_cast<int>(box.minY()); y <= static_cast<int>(box.maxY()); ++y) {
        for (int x = static_cast<int>(box.minX()); x <= static_cast<int>(box.maxX()); ++x) {
            int px = static_cast<int>(kCentre.x) + x;
            int row = kScreenHeight - (static_cast<int>(kCentre.y) + y);
            mv::Color4B before = bare.at(px, row);
            if (!isInk(before)) {
                continue;
            }
            ++ink;
            kept += unchanged(before, covered.at(px, row)) ? 1 : 0;
        }
    }
    return ink == 0 ? 1.0 : static_cast<double>(kept) / ink;
}

// The visible number labels standing at `degrees` on the face.
std::vector<const mv::Label*> numbersAt(const CircleClock* clock, float degrees) {
    std::vector<const mv::Label*> found;
    const double radians = mv::degreesToRadians(degrees);
    for (const mv::Node* child : clock->getChildren()) {
        const auto* label = dynamic_cast<const mv::Label*>(child);
        if (label == nullptr || !label->isVisible()) {
            continue;
        }
        mv::Point p = label->getPosition();
        double angle = std::atan2(p.x, p.y);
        if (std::abs(std::remainder(angle - radians, 2.0 * mv::kPi)) < 0.01) {
            found.push_back(label);
        }
    }
    return found;
}

class HandLegibilityTest : public clocktest::RenderedScene {
protected:
    void SetUp() override {
        clock_ = CircleClock::create();
        show(clock_, kCentre);
    }

    mv::Node* hand(const char* name) const { return driver_->find(std::string("") + name); }

    CircleClock* clock_ = nullptr;
};

TEST_F(HandLegibilityTest, EachHandLeavesTheNumberItPointsAtReadable) {
    mv::Node* hands[] = {hand("MINUTE ARROW"), hand("HOUR ARROW")};
    ASSERT_NE(hands[0], nullptr);
    ASSERT_NE(hands[1], nullptr);
    double worst = 1.0;
    std::string worstCase = "none";
    for (bool small : {false, true}) {
        // A small face drawn at full size, for pixels enough to count its ink.
        clock_->setFaceScale(small ? CircleClock::kSmallFaceScale / 2.0f : 1.0f);
        clock_->setScale(1.0f);
        for (const FaceLook& look : faceLooks()) {
            clock_->setView(look.view, ClockArrows::BothHands);
            for (mv::Node* h : hands) {
                h->setVisible(false);
            }
            const mv::Image bare = render();
            ASSERT_FALSE(bare.empty());
            for (mv::Node* shown : hands) {
                shown->setVisible(true);
                for (int mark = 1; mark <= 12; ++mark) {
                    const float degrees = ClockAngles::kDegreesPerHour * static_cast<float>(mark);
                    shown->setRotation(degrees);
                    const mv::Image covered = render();
                    for (const mv::Label* number : numbersAt(clock_, degrees)) {
                        double kept = inkKept(number, bare, covered);
                        std::string where = shown->getName() + " on \"" + number->getString() + "\", look " +
                                            std::to_string(static_cast<int>(look.view)) +
                                            (small ? ", small face" : "");
                        EXPECT_GE(kept, kLeastInkKept) << where;
                        if (kept < worst) {
                            worst = kept;
                            worstCase = where;
                        }
                    }
                }
                shown->setVisible(false);
            }
        }
    }
    std::printf("least ink kept: %.2f (%s)\n", worst, worstCase.c_str());
}

}  // namespace
