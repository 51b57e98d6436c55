// Every lesson type played through real touches: right at the first answer, right at the third, and
// lost; the stars, the store's record, the sounds and the ending row each way.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "LessonFixture.h"
#include "clocks/Clock.h"
#include "engine/Audio.h"
#include "engine/ui/Button.h"
#include "state/DataHolder.h"

namespace lessontest {
namespace {

// Plays each of the twelve lesson types in three ways and compares what the lesson shows with what
// the store keeps. SetUp opens a level of the type under test and lets it come to rest, so each
// test begins with a lesson ready for touches. The tests answer through the fixture's helpers,
// advance the driver until the ending has arrived, then check stars, buttons and sounds.
// description_ ties the lesson on screen to its block and level in the store.
constexpr float kStarsLanded = 3.0f;

// Hour, minute and time, each picked or set, each analog or digital: 3 x 2 x 2 = 12. FreePlay is
// left out because it starts from a null description, which SetUp refuses.
const std::vector<LevelType> kLessonTypes = {
    LevelType::HourPickAnalog,  LevelType::HourPickDigital,  LevelType::HourSetAnalog,
    LevelType::HourSetDigital,  LevelType::MinutePickAnalog, LevelType::MinutePickDigital,
    LevelType::MinuteSetAnalog, LevelType::MinuteSetDigital, LevelType::TimePickAnalog,
    LevelType::TimePickDigital, LevelType::TimeSetAnalog,    LevelType::TimeSetDigital,
};

class PlayTest : public LessonTest, public ::testing::WithParamInterface<LevelType> {
protected:
    void SetUp() override {
        LessonTest::SetUp();
        startDriver();
        description_ = levelOfType(GetParam());
        // A null description would start free play instead of a level. A fatal failure here also
        // keeps the test body from running.
        ASSERT_NE(description_, nullptr);
        start(description_);
        driver_->advance(kSettled);
    }

    // The stars resting where they landed, each on the outline with the same index.
    void expectStarsOnOutlines(int stars) {
        std::vector<mv::Node*> flown = childrenAt(ClockScene::kStarZ);
        // A fatal check in a helper leaves only the helper; the calling test goes on.
        ASSERT_EQ(static_cast<int>(flown.size()), stars);
        for (int i = 1; i <= stars; ++i) {
            mv::Node* outline = node(ClockScene::starOutlineName(i));
            ASSERT_NE(outline, nullptr) << "outline " << i;
            // The order of the children does not matter: any star may fill an outline. With the
            // count checked above, every outline from 1 to `stars` must have one resting on it.
            bool filled = std::any_of(flown.begin(), flown.end(), [outline](mv::Node* star) {
                return glm::distance(star->getPosition(), outline->getPosition()) < 0.01f;
            });
            EXPECT_TRUE(filled) << "no star on outline " << i;
        }
    }

    void expectButtonAt(int tag, mv::Point where) {
        mv::Node* button = lesson_->getChildByTag(tag);
        ASSERT_NE(button, nullptr) << "tag " << tag;
        EXPECT_NEAR(button->getPositionX(), where.x, 0.01f) << "tag " << tag;
        EXPECT_NEAR(button->getPositionY(), where.y, 0.01f) << "tag " << tag;
    }

    // After the last answer nothing the child touches changes the lesson any more.
    void expectNoMoreInput() {
        // Null in a lesson without a clock to set, where only the choices below are touched.
        if (mv::Node* dial = node(ClockScene::kClockToSetName)) {
            Clock* clockToSet = dynamic_cast<Clock*>(dial);
            Time before = timeOf(clockToSet);
            if (lesson_->getExercise().kind == ExerciseKind::SetAnalog) {
                dragMinuteHandBy(10);
            } else {
                pressDigital(false, true);
                pressDigital(true, true);
            }
            EXPECT_EQ(timeOf(clockToSet), before);
        }
        for (mv::Node* choice : choiceClocks()) {
            tap(choice->getPosition());
        }
        driver_->advance(0.5f);
        // An upper limit that suits a win at the first answer as well as a loss. The lost test
        // checks the exact count itself afterwards.
        EXPECT_LE(lesson_->getTries(), 3);
    }

    // Asks about the following level while the block has one, otherwise about the next block. In a
    // block of 5 levels, level 3 looks at level 4, and level 4 looks at the lock of block + 1.
    bool nextLevelOpen() const {
        DataHolder& holder = *DataHolder::getInstance();
        int block = description_->block;
        int level = description_->level;
        return level + 1 < holder.getLevelCount(block) ? !holder.isLocked(block, level + 1)
                                                       : !holder.isBlockLocked(block + 1);
    }

    LevelDescription* description_ = nullptr;
};

TEST_P(PlayTest, RightAtTheFirstAnswerEarnsThreeStars) {
    // Only the growth of this count is compared, so sounds requested while the lesson opened do
    // not matter.
    int sounds = mv::Audio::instance().playRequests();
    answerRight();
    EXPECT_TRUE(lesson_->isAnsweredRight());
    EXPECT_EQ(lesson_->getTries(), 1);
    // Read before the test gives the stars their time to land: the record must not wait for them.
    EXPECT_EQ(store().getStars(description_->block, description_->level), 3);
    EXPECT_TRUE(nextLevelOpen());

    driver_->advance(kStarsLanded);
    expectStarsOnOutlines(3);
    // The sweep, then one note for each landing star.
    EXPECT_EQ(mv::Audio::instance().playRequests() - sounds, 4);
    expectButtonAt(ClockScene::kBackTag, {140.0f, 50.0f});
    expectButtonAt(ClockScene::kReplayTag, {240.0f, 50.0f});
    expectButtonAt(ClockScene::kNextTag, {340.0f, 50.0f});
    EXPECT_EQ(lesson_->getBackButton(), nullptr);
    EXPECT_EQ(lesson_->getOkButton(), nullptr);
    expectNoMoreInput();
}

TEST_P(PlayTest, WrongWrongRightEarnsOneStar) {
    answerWrong();
    answerWrong();
    EXPECT_EQ(lesson_->getTries(), 2);
    EXPECT_FALSE(lesson_->isAnsweredRight());
    driver_->advance(1.0f);
    // Outlines go from the highest index down, one for each wrong answer, so outline 1 is left for
    // the single star still to be won.
    EXPECT_EQ(node(ClockScene::starOutlineName(3)), nullptr);
    EXPECT_EQ(node(ClockScene::starOutlineName(2)), nullptr);
    EXPECT_EQ(lesson_->getChildByTag(ClockScene::kReplayTag), nullptr) << "the lesson ended early";

    answerRight();
    EXPECT_EQ(lesson_->getTries(), 3);
    EXPECT_EQ(store().getStars(description_->block, description_->level), 1);
    driver_->advance(kStarsLanded);
    expectStarsOnOutlines(1);
    expectButtonAt(ClockScene::kNextTag, {340.0f, 50.0f});
}

TEST_P(PlayTest, ThreeWrongAnswersEndWithoutARecord) {
    // Compared with its own earlier value, since the test does not assume that the next level
    // starts out locked.
    bool openBefore = nextLevelOpen();
    int sounds = mv::Audio::instance().playRequests();
    for (int i = 0; i < 3; ++i) {
        answerWrong();
    }
    driver_->advance(kLostEnded);
    EXPECT_EQ(lesson_->getTries(), 3);
    EXPECT_EQ(starOutlines(), 0);
    EXPECT_TRUE(childrenAt(ClockScene::kStarZ).empty());
    EXPECT_EQ(store().getStars(description_->block, description_->level), 0);
    EXPECT_EQ(nextLevelOpen(), openBefore);
    EXPECT_EQ(mv::Audio::instance().playRequests() - sounds, 3);
    // Back and replay only, centred below the clock left showing the right time.
    expectButtonAt(ClockScene::kBackTag, {190.0f, 50.0f});
    expectButtonAt(ClockScene::kReplayTag, {290.0f, 50.0f});
    EXPECT_EQ(lesson_->getChildByTag(ClockScene::kNextTag), nullptr);
    expectNoMoreInput();
    EXPECT_EQ(lesson_->getTries(), 3);
}

// The printed form of each type becomes part of the test's name, so it must be unique and hold
// only characters gtest accepts there.
INSTANTIATE_TEST_SUITE_P(EveryType, PlayTest, ::testing::ValuesIn(kLessonTypes),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace lessontest
