// The hold button and its ring driven by touches through the director: a full hold acts once, an early
// lift or a slide off acts never and empties the ring, a disabled one lets touches through, and the
// ring's quads follow its fraction.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/TouchListener.h"
#include "engine/ui/HoldButton.h"
#include "engine_test_support.h"

namespace mv {
namespace {

// The button sits here, and kFarAway must stay clear of it, because the slide test counts on a
// move there leaving the button.
const Point kCenter{240.0f, 400.0f};
const Point kFarAway{420.0f, 700.0f};
// Tied to the 2.0f passed to HoldButton::create in SetUp: 2 * 60 = 120. Change one and the other
// must follow.
constexpr int kFramesToHold = 120;  // 2 s at 60 frames a second

class HoldButtonTest : public engine_test::RecordingSceneTest {
protected:
    void SetUp() override {
        RecordingSceneTest::SetUp();
        Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
        // Accepts whatever touch reaches it, so touchesBehind_ counts the presses that the button
        // let through.
        auto* behind = TouchListener::create();
        behind->onBegan = [this](const Touch&) {
            ++touchesBehind_;
            return true;
        };
        scene_->addTouchListener(behind);
        ButtonStyle style;
        style.normalImage = "img/btn_round.png";
        hold_ = HoldButton::create(style, RingStyle{}, 2.0f);
        ASSERT_NE(hold_, nullptr);
        hold_->setPosition(kCenter);
        hold_->setHeldHandler([this](HoldButton* sender) {
            EXPECT_EQ(sender, hold_);
            ++held_;
        });
        scene_->addChild(hold_);
        driver_.step();
    }

    // Reads the ring inside the hold button, not the separate rings that the ProgressRingTest
    // cases add under the name "ring".
    [[nodiscard]] float ring() const { return hold_->getRing()->getProgress(); }

    HoldButton* hold_ = nullptr;
    int held_ = 0;
    int touchesBehind_ = 0;
};

TEST_F(HoldButtonTest, HeldForTheWholeTimeActsOnceInTheFrameItEnds) {
    driver_.touchDown(kCenter);
    driver_.step(kFramesToHold / 2);
    EXPECT_NEAR(ring(), 0.5f, 1e-4f) << "fills with the time held";
    driver_.step(kFramesToHold / 2 - 1);
    EXPECT_EQ(held_, 0) << "one frame short of 2 s";
    driver_.step();
    EXPECT_EQ(held_, 1);
    EXPECT_FLOAT_EQ(ring(), 1.0f);
    // The finger stays down with the ring already full, which would expose a handler called again
    // on every later frame.
    driver_.step(60);
    driver_.touchUp(kCenter);
    driver_.step();
    EXPECT_EQ(held_, 1) << "once per press, and lifting afterwards adds nothing";
    EXPECT_EQ(touchesBehind_, 0) << "the button took the touch";
}

TEST_F(HoldButtonTest, LiftingOrSlidingOffEarlyDoesNothingAndEmptiesTheRing) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas can capture nothing and are handed the driver
        // instead.
        void (*leave)(HeadlessDriver&);
    };
    const Case cases[] = {
        {"lifted", [](HeadlessDriver& d) { d.touchUp(kCenter); }},
        {"slid off", [](HeadlessDriver& d) { d.touchMove(kFarAway); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        driver_.touchDown(kCenter);
        // 108 of 120 frames, which leaves the ring at about 0.9 when the finger goes.
        driver_.step(kFramesToHold - 12);
        const float before = ring();
        c.leave(driver_);
        driver_.step();
        EXPECT_LT(ring(), before) << "empties at once";
        EXPECT_GT(ring(), 0.0f) << "but visibly, not in one frame";
        driver_.advance(HoldButton::kEmptySeconds);
        EXPECT_FLOAT_EQ(ring(), 0.0f);
        // In the slid-off case the finger is still down during these frames, so a press that went
        // on counting away from the button would reach its end here. The lift that follows ends
        // that touch.
        driver_.step(kFramesToHold);
        driver_.touchUp(kFarAway);
        driver_.step();
        // held_ is not reset between the cases, so zero here also covers the ones before.
        EXPECT_EQ(held_, 0);
    }
}

TEST_F(HoldButtonTest, ANewPressStartsFromNothing) {
    driver_.touchDown(kCenter);
    // 114 frames, then one frame of emptying, so the second press begins while the ring is still
    // partly full. If that remainder counted, the handler would run long before frame 120 of the
    // new press.
    driver_.step(kFramesToHold - 6);
    driver_.touchUp(kCenter);
    driver_.step();
    driver_.touchDown(kCenter);
    driver_.step(kFramesToHold - 1);
    EXPECT_EQ(held_, 0) << "the earlier press does not count towards this one";
    driver_.step();
    EXPECT_EQ(held_, 1);
    driver_.touchUp(kCenter);
}

TEST_F(HoldButtonTest, DisabledItNeitherFillsNorTakesTheTouch) {
    hold_->setEnabled(false);
    driver_.touchDown(kCenter);
    driver_.step(kFramesToHold + 10);
    driver_.touchUp(kCenter);
    EXPECT_EQ(held_, 0);
    EXPECT_FLOAT_EQ(ring(), 0.0f);
    EXPECT_EQ(touchesBehind_, 1);
}

TEST_F(HoldButtonTest, TheHandlerMayRemoveTheButtonUnderTheFinger) {
    // Replaces the handler from SetUp. The frames and the lift after the removal check that
    // nothing still needs the button. hold_ is a raw pointer that does not keep it alive, so the
    // test no longer reads it or ring().
    hold_->setHeldHandler([this](HoldButton* sender) {
        ++held_;
        sender->removeFromParent();
    });
    driver_.touchDown(kCenter);
    driver_.step(kFramesToHold + 5);
    driver_.touchUp(kCenter);
    driver_.step();
    EXPECT_EQ(held_, 1);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

// The ring's vertices as drawn: the whole track, then the filled arc clockwise from 12 o'clock.
class ProgressRingTest : public HoldButtonTest {
protected:
    // Must match the recorded vertex bytes field for field, since drawnRing copies them straight
    // in: seven floats, position first and then colour.
    struct Vertex {
        float x, y, z, r, g, b, a;
    };
    // Draws a frame and returns the vertices of the first custom command owned by "ring", so a
    // test must add its ring under that name. If there is none, the test is marked failed and the
    // result is empty; check the size before indexing.
    std::vector<Vertex> drawnRing() {
        driver_.step();
        for (const RecordedCommand& command : frame()) {
            if (command.type == DrawCommand::Type::Custom && command.owner == "ring") {
                std::vector<Vertex> vertices(command.vertexCount);
                std::memcpy(vertices.data(), command.vertices.data(), vertices.size() * sizeof(Vertex));
                return vertices;
            }
        }
        ADD_FAILURE() << "the ring was not drawn";
        return {};
    }
};

TEST_F(ProgressRingTest, TheFilledArcFollowsTheFraction) {
    RingStyle style;
    style.innerRadius = 30.0f;
    style.outerRadius = 40.0f;
    style.fill = {0, 128, 255, 255};
    style.track = {255, 255, 255, 51};
    ProgressRing* ring = ProgressRing::create(style);
    ring->setPosition(kCenter);
    scene_->addChild(ring, 0, "ring");
    // Six vertices to a segment, as two triangles. The filled arc's vertices start at this index.
    constexpr std::size_t kTrack = ProgressRing::kSegments * 6;
    const struct {
        float fraction;
        std::size_t filledSegments;
        // The segment count rounds up while the arc ends exactly at the fraction: 0.51 * 60 = 30.6
        // gives 31 segments, the last cut short at 0.51 * 360 = 183.6 degrees. A fraction above 1
        // is held at the full circle.
        float endDegrees;
    } cases[] = {{0.0f, 0, 0}, {0.25f, 15, 90}, {0.51f, 31, 183.6f}, {1.0f, 60, 360}, {1.5f, 60, 360}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        ring->setProgress(c.fraction);
        const std::vector<Vertex> vertices = drawnRing();
        ASSERT_EQ(vertices.size(), kTrack + 6 * c.filledSegments);
        // The track's alpha is 51 / 255 = 0.2, and its white red channel times that alpha is 0.2
        // as well.
        EXPECT_NEAR(vertices.front().a, 0.2f, 1e-3f) << "the track, faint";
        EXPECT_NEAR(vertices.front().r, 0.2f, 1e-3f) << "premultiplied";
        // With nothing filled the list ends at kTrack, and the reads below would run past it.
        if (c.filledSegments == 0) {
            continue;
        }
        const Vertex& start = vertices[kTrack + 1];  // outer corner at the arc's start
        EXPECT_NEAR(start.x, kCenter.x, 1e-3f);
        EXPECT_NEAR(start.y, kCenter.y + 40.0f, 1e-3f) << "from 12 o'clock";
        EXPECT_NEAR(start.b, 1.0f, 1e-3f);
        const Vertex& end = vertices[vertices.size() - 2];  // outer corner at the arc's end
        // The angle is measured clockwise from straight up, hence sine for x and cosine for y. At
        // 0.25 the end is (240 + 40, 400), the 3 o'clock point.
        const double radians = degreesToRadians(c.endDegrees);
        EXPECT_NEAR(end.x, kCenter.x + 40.0f * std::sin(radians), 1e-3f) << "clockwise";
        EXPECT_NEAR(end.y, kCenter.y + 40.0f * std::cos(radians), 1e-3f);
    }
    ring->setOpacity(0);
    // Filled completely so that the loop checks the arc's vertices as well as the track's.
    ring->setProgress(1.0f);
    for (const Vertex& vertex : drawnRing()) {
        ASSERT_EQ(vertex.a, 0.0f) << "opacity reaches the ring";
    }
}

TEST_F(ProgressRingTest, ItsVerticesAreSentAgainOnlyWhenItMovesFadesOrFills) {
    ProgressRing* ring = ProgressRing::create(RingStyle{});
    ring->setPosition(kCenter);
    scene_->addChild(ring, 0, "ring");
    // Draws one frame and gives the upload count that the cases compare with the steady one.
    const auto uploads = [this] {
        driver_.step();
        return driver_.recording()->stats().uploads;
    };
    (void)uploads();
    // The call before this one is thrown away because it includes the new ring's first upload.
    const int steady = uploads();  // everything else in the scene, as it stays
    // The order matters, as each case starts from the state the last one left: "the same fraction"
    // needs a ring still at 0, and the closing case shows that the fade was sent once and not on
    // every frame after.
    const struct {
        const char* name;
        std::function<void()> change;
        bool sent;
    } cases[] = {
        {"nothing", [] {}, false},
        {"the same fraction", [&] { ring->setProgress(0.0f); }, false},
        {"another fraction", [&] { ring->setProgress(0.5f); }, true},
        {"moved", [&] { ring->setPosition(kFarAway); }, true},
        {"faded", [&] { ring->setOpacity(128); }, true},
        {"left as it was", [] {}, false},
    };
    for (const auto& c : cases) {
        c.change();
        EXPECT_EQ(uploads(), steady + (c.sent ? 1 : 0)) << c.name;
    }
}

}  // namespace
}  // namespace mv
