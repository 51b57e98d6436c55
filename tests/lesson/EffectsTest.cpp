// The lesson's effects: the star's S-shaped flight and its landing, the trail it leaves, the notes, and
// the puffs that stay behind where a clock vanished.
#include <gtest/gtest.h>

#include <cmath>

#include "LessonFixture.h"
#include "clocks/CircleClock.h"
#include "clocks/DigitalClock.h"
#include "engine/Audio.h"
#include "engine/Random.h"
#include "engine/TextureCache.h"
#include "engine/particles/ParticleSystem.h"
#include "lesson/StarFlight.h"

namespace lessontest {
namespace {

// Checks the star's path as plain numbers first, then runs the effects in a lesson opened without
// a level. That lesson is free play, which has both clocks to blow away or drop. The calls
// runStar, blowClock and dropClock add nodes at set drawing orders, and the tests find them by
// that order. A burst at the spark order marks a landing, so the flight time is judged by when it
// appears.
TEST(StarFlightTest, LegsAddUpToTheWholeWayAndSwingToBothSides) {
    const mv::Point from{100.0f, 40.0f};
    const mv::Point to{340.0f, 610.0f};
    for (float swing : {30.0f, -45.0f}) {
        auto legs = StarFlight::legs(from, to, swing);
        mv::Point way{0.0f, 0.0f};
        float duration = 0.0f;
        for (const StarFlight::Leg& leg : legs) {
            way += mv::Point(leg.sideways, leg.rise);
            duration += leg.duration;
        }
        EXPECT_NEAR(way.x, to.x - from.x, 1e-3f);
        EXPECT_NEAR(way.y, to.y - from.y, 1e-3f);
        EXPECT_FLOAT_EQ(duration, StarFlight::kDuration);
        // Out past the quarter point by the swing, then back past the three-quarter point.
        EXPECT_NEAR(from.x + legs[0].sideways, 160.0f + swing, 1e-3f);
        // From x 100 to 340 these points are 160 and 280: a swing of 30 gives 190 and 250, so the
        // legs go 90, 60 and 90 sideways, 240 in all; a swing of -45 gives 115 and 325.
        EXPECT_NEAR(from.x + legs[0].sideways + legs[1].sideways, 280.0f - swing, 1e-3f);
        EXPECT_EQ(legs[0].easing, StarFlight::Easing::Out);
        EXPECT_EQ(legs[1].easing, StarFlight::Easing::InOut);
        EXPECT_EQ(legs[2].easing, StarFlight::Easing::In);
    }
}

TEST(StarFlightTest, SwingsBetween25And50ToEitherSide) {
    mv::Random::seed(7);
    mv::Random::seed48(7);
    bool left = false;
    bool right = false;
    for (int i = 0; i < 200; ++i) {
        float swing = StarFlight::drawSwing();
        EXPECT_GE(std::fabs(swing), 25.0f);
        EXPECT_LT(std::fabs(swing), 50.0f);
        (swing < 0.0f ? left : right) = true;
    }
    EXPECT_TRUE(left && right);
}

TEST(StarFlightTest, ThreeNotesThenSilence) {
    EXPECT_STREQ(StarFlight::note(0), "sound/xylophone-e1.mp3");
    EXPECT_STREQ(StarFlight::note(1), "sound/xylophone-g.mp3");
    EXPECT_STREQ(StarFlight::note(2), "sound/xylophone-c2.mp3");
    EXPECT_EQ(StarFlight::note(3), nullptr);
    EXPECT_EQ(StarFlight::note(-1), nullptr);
}

class EffectsTest : public LessonTest {
protected:
    void SetUp() override {
        LessonTest::SetUp();
        startDriver();
        start(nullptr);
    }

    mv::Node* onlyChildAt(int z) {
        auto found = childrenAt(z);
        // A wrong count is reported but does not stop the test; an empty list gives null, which
        // the callers check for.
        EXPECT_EQ(found.size(), 1u) << "z " << z;
        return found.empty() ? nullptr : found.front();
    }
};

TEST_F(EffectsTest, AStarToItsOwnStartSwingsOutAndLandsAfterTheFlight) {
    const mv::Point home{240.0f, 400.0f};
    int sounds = mv::Audio::instance().playRequests();
    // Start and end are the same point, so the legs add up to nothing and all sideways movement
    // comes from the swing. After a 0.2 s wait the 1.5 s flight ends at about 1.7 s.
    lesson_->runStar(home, home, 0.2f, 0.5f, 1);
    mv::Node* star = onlyChildAt(ClockScene::kStarZ);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getOpacity(), 0);
    EXPECT_EQ(star->getColor(), (mv::Color3B{255, 235, 26}));
    EXPECT_FLOAT_EQ(star->getScale(), 0.5f);

    driver_->advance(0.35f);
    EXPECT_EQ(star->getOpacity(), 255);
    mv::Node* trail = star->getChildByName("sparks");
    ASSERT_NE(trail, nullptr);
    float widest = 0.0f;
    // The 0.35 s above and these 80 frames must together stay under 1.7 s. The extreme has to be
    // sought frame by frame, because the star swings to both sides and comes back.
    for (int frame = 0; frame < 80; ++frame) {
        driver_->step();
        widest = std::max(widest, std::fabs(star->getPositionX() - home.x));
    }
    EXPECT_GT(widest, 10.0f) << "the star never swung out";
    EXPECT_TRUE(childrenAt(ClockScene::kSparkZ).empty()) << "landed before its 1.5 s";

    driver_->advance(0.3f);
    EXPECT_NEAR(star->getPositionX(), home.x, 0.01f);
    EXPECT_NEAR(star->getPositionY(), home.y, 0.01f);
    mv::Node* burst = onlyChildAt(ClockScene::kSparkZ);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getPosition(), home);
    EXPECT_EQ(mv::Audio::instance().playRequests() - sounds, 1);
    // The star stays on the outline it filled.
    driver_->advance(3.0f);
    EXPECT_EQ(childrenAt(ClockScene::kStarZ).size(), 1u);
}

TEST_F(EffectsTest, StarsStartedInTurnLandInTurn) {
    const mv::Point from{240.0f, 100.0f};
    const mv::Point outlines[3] = {{140.0f, 610.0f}, {240.0f, 610.0f}, {340.0f, 610.0f}};
    for (int i = 0; i < 3; ++i) {
        // Waits of 0.30, 0.35 and 0.40 s with equal flights put the landings 0.05 s apart.
        lesson_->runStar(from, outlines[i], 0.3f + 0.05f * static_cast<float>(i), 1.0f, i);
    }
    int landed = 0;
    for (int frame = 0; frame < 180 && landed < 3; ++frame) {
        driver_->step();
        auto bursts = childrenAt(ClockScene::kSparkZ);
        // Earlier bursts have to be still playing for the count to grow by one per landing, and
        // the newest is taken from the back of the list.
        ASSERT_LE(static_cast<int>(bursts.size()), landed + 1) << "two stars landed in one frame";
        if (static_cast<int>(bursts.size()) == landed + 1) {
            EXPECT_EQ(bursts.back()->getPosition(), outlines[landed]) << "star " << landed;
            ++landed;
        }
    }
    EXPECT_EQ(landed, 3);
}

TEST_F(EffectsTest, APuffPlaysOnWhereTheClockWas) {
    // Held here, so that it can be looked at once the scene has let it go.
    mv::Ref<mv::Node> analog = lesson_->getCircleClock();
    mv::Point where = analog->getPosition();
    std::size_t loaded = mv::TextureCache::instance().size();
    lesson_->blowClock(analog);
    EXPECT_EQ(mv::TextureCache::instance().size(), loaded)
        << "the puff's image was not loaded with the lesson";
    EXPECT_EQ(analog->getParent(), nullptr);
    auto* puff = dynamic_cast<mv::ParticleSystem*>(onlyChildAt(ClockScene::kEffectZ));
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->getPosition(), where);
    driver_->advance(0.2f);
    // All 40 particles are out by 0.2 s, and by 0.2 + 1.4 = 1.6 s the node has to have removed
    // itself.
    EXPECT_EQ(puff->getParticleCount(), 40);
    driver_->advance(1.4f);
    EXPECT_TRUE(childrenAt(ClockScene::kEffectZ).empty()) << "the puff outlived its particles";
}

TEST_F(EffectsTest, AFallingShowerWhereAWrongClockWas) {
    mv::Ref<mv::Node> digital = lesson_->getDigitalClock();
    mv::Point where = digital->getPosition();
    lesson_->dropClock(digital);
    EXPECT_EQ(digital->getParent(), nullptr);
    auto* shower = dynamic_cast<mv::ParticleSystem*>(onlyChildAt(ClockScene::kEffectZ));
    ASSERT_NE(shower, nullptr);
    EXPECT_EQ(shower->getPosition(), where);
    driver_->advance(0.2f);
    // Fewer particles and a shorter life than the puff: 25 here, with the node gone at 1.0 s.
    EXPECT_EQ(shower->getParticleCount(), 25);
    driver_->advance(0.8f);
    EXPECT_TRUE(childrenAt(ClockScene::kEffectZ).empty());
}

}  // namespace
}  // namespace lessontest
