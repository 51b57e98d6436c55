// Where the lesson leads: the ending row's buttons, the back button and key, replay with new times,
// and the progression rule of "next" with its tree growth and garden stops.
#include <gtest/gtest.h>

#include <climits>

#include <string>
#include <vector>

#include "LessonFixture.h"
#include "clocks/Clock.h"
#include "clocks/RandomTime.h"
#include "engine/Key.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "lesson/LessonProgression.h"
#include "state/DataHolder.h"

namespace lessontest {
namespace {

// Plays lessons until they are won, lost or left, then checks which way on was taken. The fixture
// lists each way on in visits_, which the tests read through onlyVisit(), so a test that leaves
// twice must clear the list in between. The times a lesson asks about live in RandomTime, shared
// by all lessons; slots() copies them out, so that a later draw cannot change what a test compares
// with. NextTest runs the same fixture over a table of progression cases.
std::vector<Time> slots() {
    std::vector<Time> times(RandomTime::kSlots);
    for (int slot = 0; slot < RandomTime::kSlots; ++slot) {
        RandomTime::getTimeAt(times[slot].hour, times[slot].minute, slot);
    }
    return times;
}

class WaysOnTest : public LessonTest {
protected:
    void SetUp() override {
        LessonTest::SetUp();
        startDriver();
    }

    // The first wait lets the lesson come to rest before it is touched, the second lets the ending
    // row arrive so that its buttons can be tapped.
    void win(int block, int level) {
        start(store().getDescription(block, level));
        driver_->advance(kSettled);
        answerRight();
        driver_->advance(kSettled);
    }

    void lose(LevelDescription* description) {
        start(description);
        driver_->advance(kSettled);
        for (int i = 0; i < 3; ++i) {
            answerWrong();
        }
        // A lost level first shows the right answer, and its ending row comes only after that.
        driver_->advance(kLostEnded);
    }

    // The size check is not fatal, so an empty list still needs something to return: a static
    // visit that matches nothing the tests expect. Otherwise the reference points into visits_ and
    // must not be used after the list is cleared or grows.
    const Visit& onlyVisit() {
        EXPECT_EQ(visits_.size(), 1u);
        static const Visit none{Visit::To::End, -1, -1};
        return visits_.empty() ? none : visits_.front();
    }
};

TEST_F(WaysOnTest, BackAfterAWinLeadsToTheLevelMenuOfTheBlock) {
    win(1, 2);
    tapButton(ClockScene::kBackTag);
    const Visit& visit = onlyVisit();
    EXPECT_EQ(visit.to, Visit::To::LevelMenu);
    EXPECT_EQ(visit.block, 1);
}

TEST_F(WaysOnTest, ReplayAfterAWinStartsTheSameRecord) {
    win(0, 1);
    tapButton(ClockScene::kReplayTag);
    EXPECT_EQ(onlyVisit().to, Visit::To::Lesson);
    EXPECT_EQ(onlyVisit().description, store().getDescription(0, 1));
}

TEST_F(WaysOnTest, ASecondTapDuringTheFadeGoesNowhere) {
    win(0, 1);
    tapButton(ClockScene::kNextTag);
    // The test lets no time pass between the taps, so the way on chosen first is still under way.
    // Next, replay and the back key must all be ignored then.
    tapButton(ClockScene::kNextTag);
    tapButton(ClockScene::kReplayTag);
    driver_->releaseKey(mv::Key::Back);
    EXPECT_EQ(visits_.size(), 1u);
}

TEST_F(WaysOnTest, TheBackButtonAndKeyLeaveALessonForItsLevelMenu) {
    start(store().getDescription(1, 3));
    driver_->advance(kSettled);
    driver_->releaseKey(mv::Key::Back);
    EXPECT_EQ(onlyVisit().to, Visit::To::LevelMenu);
    EXPECT_EQ(onlyVisit().block, 1);

    // onlyVisit() counts the whole list, so the first departure has to go before the second lesson
    // is left.
    visits_.clear();
    start(store().getDescription(2, 0));
    tap(lesson_->getBackButton()->getPosition());
    EXPECT_EQ(onlyVisit().to, Visit::To::LevelMenu);
    EXPECT_EQ(onlyVisit().block, 2);
}

TEST_F(WaysOnTest, OtherKeysDoNothing) {
    start(store().getDescription(1, 3));
    driver_->releaseKey(mv::Key::Enter);
    driver_->releaseKey(mv::Key::Other);
    EXPECT_TRUE(visits_.empty());
}

TEST_F(WaysOnTest, FreePlayGoesBackToTheMainMenu) {
    start(nullptr);
    driver_->releaseKey(mv::Key::Back);
    EXPECT_EQ(onlyVisit().to, Visit::To::MainMenu);
}

TEST_F(WaysOnTest, ALessonMadeBeforeAnotherSceneStillAsksAndJudgesItsOwnTimes) {
    // A second change during a fade enters the first scene at once, after the second was made.
    for (LevelType type : {LevelType::TimeSetDigital, LevelType::TimePickDigital}) {
        // The reference keeps the scene alive while it is not yet on screen.
        mv::Ref<mv::Scene> first = ClockScene::createScene(levelOfType(type));
        ASSERT_NE(first.get(), nullptr);
        // Copied before free play is made, because that clears the shared slots. Showing the first
        // scene must bring these times back.
        std::vector<Time> own = slots();
        // Free play draws nothing and forgets the times.
        mv::Ref<mv::Scene> freePlay = ClockScene::createScene(nullptr);
        ASSERT_NE(freePlay.get(), nullptr);
        driver_->show(first.get());
        // This scene does not come from start(), so lesson_ is set by hand for the helpers that
        // answer through it.
        lesson_ = dynamic_cast<ClockScene*>(first->getChildren().front());
        ASSERT_NE(lesson_, nullptr);
        EXPECT_EQ(slots(), own) << "the lesson on screen asks about the times it drew";
        // Slot 0 holds the time asked about, the one the reference clock shows.
        EXPECT_EQ(timeOf(dynamic_cast<Clock*>(node(ClockScene::kReferenceName))), own[0]);
        answerRight();
        EXPECT_TRUE(lesson_->isAnsweredRight());
    }
}

TEST_F(WaysOnTest, ReplayAfterALostLevelStartsItAfreshWithNewTimes) {
    LevelDescription* description = levelOfType(LevelType::MinutePickAnalog);
    lose(description);
    std::vector<Time> lost = slots();
    tapButton(ClockScene::kReplayTag);
    ASSERT_EQ(onlyVisit().to, Visit::To::Lesson);
    ASSERT_EQ(onlyVisit().description, description);

    // The tap only recorded a visit; the test starts the new lesson itself from the description
    // recorded there.
    start(onlyVisit().description);
    EXPECT_EQ(lesson_->getTries(), 0);
    EXPECT_EQ(starOutlines(), 3);
    EXPECT_EQ(choiceClocks().size(), 4u);
    EXPECT_NE(lesson_->getBackButton(), nullptr);
    EXPECT_NE(slots(), lost);
    // The new clocks are the ones drawn for the new lesson.
    for (int slot = 1; slot < RandomTime::kSlots; ++slot) {
        Time time = slots()[slot];
        EXPECT_NE(node(ClockScene::choiceClockName(time.hour, time.minute)), nullptr) << "slot " << slot;
    }
}

struct NextCase {
    std::string name;
    int block;  // -1: the last block
    int level;  // -1: the last level of the block
    int treeAge;
    Visit::To to;
    bool final;
    int nextBlock;
    int nextLevel;
    // Checked apart from grownBy, as the two need not agree: the closing garden takes an age of
    // 1075 to 1080 yet reports 60.
    int treeAgeAfter;
    int grownBy;
};

void PrintTo(const NextCase& next, std::ostream* out) {
    *out << next.name;
}

// The same level with two ages shows the rule: at 40 the tree grows by 20 to 60 and the garden
// comes first, at 60 nothing is left to grow and the lesson follows directly. For the lowest int,
// 60 - INT_MIN would be 2147483708, above the largest int, 2147483647.
const std::vector<NextCase> kNextCases = {
    {"PlainNextLevel", 0, 0, 0, Visit::To::Lesson, false, 0, 1, 0, 0},
    {"GardenAtTheFourthLevel", 0, 3, 40, Visit::To::Garden, false, 0, 4, 60, 20},
    {"NoGardenWhenTheTreeIsOldEnough", 0, 3, 60, Visit::To::Lesson, false, 0, 4, 60, 0},
    // No file brings such an age any more; should one get in, growth counts from 0 without overflowing.
    {"AnAgeBelowZeroGrowsFromZero", 0, 3, INT_MIN, Visit::To::Garden, false, 0, 4, 60, 60},
    {"GardenBeforeTheNextBlock", 0, -1, 300, Visit::To::Garden, false, 1, 0, 360, 60},
    {"ClosingGardenGrowsTheLastStep", -1, -1, 1075, Visit::To::Garden, true, 0, 0, 1080, 60},
    {"ClosingGardenOfAFullTree", -1, -1, 1200, Visit::To::Garden, true, 0, 0, 1200, 0},
};

class NextTest : public WaysOnTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextTest, FollowsTheProgressionRule) {
    const NextCase& next = GetParam();
    // The counts are looked up here because the table is built before the fixture has set up a
    // store. The block comes first, since the last level depends on it.
    int block = next.block < 0 ? store().getBlockCount() - 1 : next.block;
    int level = next.level < 0 ? store().getLevelCount(block) - 1 : next.level;
    // Set before the lesson is played, so that "next" finds this age when it decides on growth and
    // a garden stop.
    store().setTreeAge(next.treeAge);
    win(block, level);
    tapButton(ClockScene::kNextTag);

    const Visit& visit = onlyVisit();
    EXPECT_EQ(visit.to, next.to);
    EXPECT_EQ(store().getTreeAge(), next.treeAgeAfter);
    EXPECT_EQ(store().growedBy(), next.grownBy);
    if (next.to == Visit::To::Garden) {
        EXPECT_EQ(visit.final, next.final);
        EXPECT_EQ(visit.block, next.nextBlock);
        EXPECT_EQ(visit.level, next.nextLevel);
    } else {
        // A lesson visit is told by its description, so the expected block and level are turned
        // into one; `final` counts only for gardens.
        EXPECT_EQ(visit.description, store().getDescription(next.nextBlock, next.nextLevel));
    }
    // Growth is saved at once.
    EXPECT_FALSE(store().isDirty());
}

INSTANTIATE_TEST_SUITE_P(Cases, NextTest, ::testing::ValuesIn(kNextCases),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace lessontest
