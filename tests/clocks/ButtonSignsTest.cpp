// The digital clock's "+" and minus buttons, rendered for real: the minus sits on the plus sign's
// centre line and is as thick as its bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RenderedScene.h"
#include "clocks/DigitalClock.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ui/Button.h"
#include "support/RgbDifference.h"

namespace {

using clocktest::kScreenHeight;

// The rows, from the top of the screen, in which a title's ink lies, with the widest ink of each.
struct Ink {
    int top = kScreenHeight;
    int bottom = -1;
    std::vector<int> rowWidths = std::vector<int>(kScreenHeight, 0);

    [[nodiscard]] double centre() const { return (top + bottom) / 2.0; }
    // Rows at least `share` as wide as the widest.
    [[nodiscard]] int rowsWiderThan(double share) const {
        int widest = *std::max_element(rowWidths.begin(), rowWidths.end());
        return static_cast<int>(
            std::count_if(rowWidths.begin(), rowWidths.end(), [&](int w) { return w >= share * widest; }));
    }
};

class ButtonSignsTest : public clocktest::RenderedScene {
protected:
    void SetUp() override {
        clock_ = DigitalClock::create();
        clock_->setView(DigitalClockView::AllButtons, false, false);
        show(clock_, {240.0f, 400.0f});
    }

    // The first button of the clock whose title is `title`.
    mv::Button* button(const std::string& title) const {
        for (mv::Node* child : clock_->getChildren()) {
            auto* b = dynamic_cast<mv::Button*>(child);
            if (b != nullptr && b->getTitleLabel() != nullptr && b->getTitleLabel()->getString() == title) {
                return b;
            }
        }
        return nullptr;
    }

    // What the title adds to the screen: drawn once with it and once without.
    Ink inkOf(mv::Button* b) {
        const mv::Image with = render();
        b->getTitleLabel()->setVisible(false);
        const mv::Image without = render();
        b->getTitleLabel()->setVisible(true);
        Ink ink;
        for (int y = 0; y < with.height; ++y) {
            for (int x = 0; x < with.width; ++x) {
                mv::Color4B p = with.at(x, y);
                mv::Color4B q = without.at(x, y);
                if (rgbDifference(p, q) > 60) {
                    ink.top = std::min(ink.top, y);
                    ink.bottom = std::max(ink.bottom, y);
                    ++ink.rowWidths[static_cast<std::size_t>(y)];
                }
            }
        }
        return ink;
    }

    DigitalClock* clock_ = nullptr;
};

TEST_F(ButtonSignsTest, MinusSitsOnThePlusCentreLineWithItsWeight) {
    mv::Button* plus = button("+");
    mv::Button* minus = button("\u2212");
    ASSERT_NE(plus, nullptr);
    ASSERT_NE(minus, nullptr);
    const Ink plusInk = inkOf(plus);
    const Ink minusInk = inkOf(minus);
    ASSERT_GE(plusInk.bottom, 0);
    ASSERT_GE(minusInk.bottom, 0);
    // Both buttons stand the same distance above and below the clock's middle (kScreenHeight / 2).
    const double plusOffset = plusInk.centre() - (kScreenHeight / 2.0 - plus->getPositionY());
    const double minusOffset = minusInk.centre() - (kScreenHeight / 2.0 - minus->getPositionY());
    EXPECT_NEAR(minusOffset, plusOffset, 1.0) << "the minus is off the plus sign's centre line";
    // The minus is all bar; the plus's bar is the rows where its ink is nearly full width.
    EXPECT_NEAR(minusInk.bottom - minusInk.top + 1, plusInk.rowsWiderThan(0.8), 1.0) << "another weight";
}

}  // namespace
