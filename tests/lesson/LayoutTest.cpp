// Where a lesson puts its clocks, outlines and buttons on a tall (800) and a short (640) screen, how
// they fly in, their names and drawing orders, and free play's pair of clocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "LessonFixture.h"
#include "clocks/CircleClock.h"
#include "clocks/DigitalClock.h"
#include "clocks/RandomTime.h"
#include "engine/RecordingRenderer.h"
#include "garden/DynamicBackground.h"
#include "lesson/LessonLayout.h"

namespace lessontest {
namespace {

// Each test starts a driver, opens a lesson through start() and reads the nodes back by name, tag
// or getter. Positions read straight after start() are those the nodes fly in from;
// advance(kSettled) brings them to rest, so the order of checks and advances matters. The
// height-dependent numbers come from one table, whose rows also decide whether the test looks for
// four clocks to pick or for one clock to set with its OK button. The remaining tests check names
// and times, touch flags, the draw count and free play, which starts from a null description.
constexpr float kTolerance = 0.01f;

// The tolerance holds for x and y separately. ASSERT_NE returns from this helper alone, so a null
// node is reported under `what` and its position is not read.
void expectAt(const mv::Node* node, mv::Point where, const std::string& what) {
    ASSERT_NE(node, nullptr) << what;
    EXPECT_NEAR(node->getPositionX(), where.x, kTolerance) << what;
    EXPECT_NEAR(node->getPositionY(), where.y, kTolerance) << what;
}

// One row of expectations for a lesson type at one screen height. clockToSetY is checked against
// the lesson's getter in the picking rows too, although no clock to set stands in those scenes.
// cellHeight doubles as the switch between the two kinds of lesson: above 0 means four clocks to
// pick.
struct LayoutCase {
    LevelType type;
    int height;
    float referenceY;      // at rest
    float referenceStart;  // where it flies in from
    float referenceScale;
    float outlineY;
    float outlineScale;
    float clockToSetY;
    float workScale;   // the choice clocks or the clock to set
    float cellHeight;  // 0 in the setting exercises
};

// "HourPickAnalogHeight800", a test name too.
void PrintTo(const LayoutCase& layout, std::ostream* out) {
    // This function hides the outer PrintTo overloads, so the one for LevelType is found through
    // its argument's namespace.
    PrintTo(layout.type, out);
    *out << "Height" << layout.height;
}

// Shrink factors for the 640 rows: kF640 for picking analog clocks, kG640 where the clocks to work
// with are digital. A 240 cell becomes about 211.8 with the first, a 110 cell 96.8 with the
// second.
const float kF640 = 450.0f * 0.88235295f / 450.0f;
const float kG640 = 0.88f;

// From 800 to 640 the reference and the outlines move down by the full 160, keeping their distance
// from the top edge: 710 becomes 550, 610 becomes 450. Analog references start 80 above the screen
// (880 and 720), digital ones 200 above it (1000 and 840). The lower part is scaled instead,
// except that the analog clock to set has its own height on the short screen and the digital one
// rests at the same height on both.
const std::vector<LayoutCase> kLayouts = {
    {LevelType::HourPickAnalog, 800, 710, 880, 0.8f, 610, 1, 240, 0.5f, 240},
    {LevelType::HourPickAnalog, 640, 550, 720, 0.8f, 450, kF640, 240 * kF640, 0.5f * kF640, 240 * kF640},
    {LevelType::MinutePickDigital, 800, 600, 1000, 0.75f, 400, 1, 160, 0.6f, 110},
    {LevelType::MinutePickDigital, 640, 440, 840, 0.75f, 240, kG640, 160 * kG640, 0.6f * kG640, 110 * kG640},
    {LevelType::TimeSetAnalog, 800, 710, 880, 0.8f, 610, 1, 300, 1, 0},
    {LevelType::TimeSetAnalog, 640, 550, 720, 0.8f, 450, 0.75f, 250, 0.75f, 0},
    {LevelType::HourSetDigital, 800, 630, 1000, 0.7f, 440, 1, LessonLayout::kSetDigitalRestY, 1, 0},
    {LevelType::HourSetDigital, 640, 470, 840, 0.7f, 280, kG640, LessonLayout::kSetDigitalRestY, kG640, 0},
};

class LayoutTest : public LessonTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, PlacesEverythingForTheScreenHeight) {
    const LayoutCase& layout = GetParam();
    startDriver(layout.height);
    start(levelOfType(layout.type));
    float height = static_cast<float>(layout.height);
    EXPECT_NEAR(lesson_->getClockToSetY(), layout.clockToSetY, kTolerance);

    // Checked before the test advances any frames, while the reference still stands above the
    // screen.
    mv::Node* reference = node(ClockScene::kReferenceName);
    expectAt(reference, {240.0f, layout.referenceStart}, "reference before it flies in");
    driver_->advance(kSettled);
    expectAt(reference, {240.0f, layout.referenceY}, "reference at rest");
    EXPECT_NEAR(reference->getScale(), layout.referenceScale, kTolerance);
    EXPECT_EQ(reference->getLocalZOrder(), ClockScene::kReferenceZ);

    for (int i = 1; i <= 3; ++i) {
        mv::Node* outline = node(ClockScene::starOutlineName(i));
        // Outlines are numbered from 1, so they stand at x 140, 240 and 340, centred on the
        // 480-wide screen.
        expectAt(outline, {140.0f + 100.0f * static_cast<float>(i - 1), layout.outlineY}, "outline");
        EXPECT_NEAR(outline->getScale(), layout.outlineScale, kTolerance);
        // Full opacity shows that the fade-in has ended; kSettled allows for its wait and its
        // length.
        EXPECT_EQ(outline->getOpacity(), 255);
        EXPECT_EQ(outline->getLocalZOrder(), ClockScene::kStarOutlineZ);
    }
    expectAt(lesson_->getBackButton(), {45.0f, height - 45.0f}, "back button");
    EXPECT_EQ(lesson_->getBackButton()->getLocalZOrder(), ClockScene::kScreenButtonZ);
    EXPECT_EQ(lesson_->getBackground()->getLocalZOrder(), ClockScene::kBackgroundZ);
    // The horizon: at 180 on tall screens, lower on short ones.
    EXPECT_EQ(lesson_->getBackground()->getHorizonPoint(),
              (mv::Point{240.0f, std::min(height - 500.0f, 180.0f)}));

    if (layout.cellHeight > 0.0f) {
        EXPECT_NEAR(lesson_->getCellSize().height, layout.cellHeight, kTolerance);
        // Centres of a grid of two columns, each 240 wide, and two rows counted from the bottom
        // edge. With a cell height of 240 the rows are at 120 and 360; with 96.8 they are at 48.4
        // and 145.2.
        std::vector<mv::Point> expected = {{120, 0.5f * layout.cellHeight},
                                           {120, 1.5f * layout.cellHeight},
                                           {360, 0.5f * layout.cellHeight},
                                           {360, 1.5f * layout.cellHeight}};
        std::vector<mv::Node*> choices = choiceClocks();
        ASSERT_EQ(choices.size(), 4u);
        for (mv::Node* choice : choices) {
            // A clock may stand in whichever cell the lesson gave it, so its position is compared
            // with all four centres.
            bool inCell = std::any_of(expected.begin(), expected.end(), [choice](mv::Point cell) {
                return glm::distance(choice->getPosition(), cell) < kTolerance;
            });
            EXPECT_TRUE(inCell) << choice->getName() << " at " << choice->getPositionX() << ", "
                                << choice->getPositionY();
            EXPECT_NEAR(choice->getScale(), layout.workScale, kTolerance);
            EXPECT_EQ(choice->getLocalZOrder(), ClockScene::kClockToWorkZ);
        }
        EXPECT_EQ(node(ClockScene::kClockToSetName), nullptr);
    } else {
        mv::Node* dial = node(ClockScene::kClockToSetName);
        expectAt(dial, {240.0f, layout.clockToSetY}, "clock to set");
        EXPECT_NEAR(dial->getScale(), layout.workScale, kTolerance);
        EXPECT_EQ(dial->getLocalZOrder(), ClockScene::kClockToWorkZ);
        expectAt(lesson_->getOkButton(), {240.0f, 50.0f}, "OK button");
        // The fixture's tapOk() finds the button by this tag.
        EXPECT_EQ(lesson_->getOkButton()->getTag(), ClockScene::kOkTag);
        EXPECT_EQ(lesson_->getOkButton()->getLocalZOrder(), ClockScene::kOkButtonZ);
        EXPECT_TRUE(choiceClocks().empty());
    }
}

// gtest builds each test's name from the printed row, so the names must be unique and made of
// letters, digits and underscores; type plus height gives both.
INSTANTIATE_TEST_SUITE_P(TallAndShort, LayoutTest, ::testing::ValuesIn(kLayouts),
                         ::testing::PrintToStringParamName());

class ChoiceLayoutTest : public LessonTest, public ::testing::WithParamInterface<LevelType> {};

// RandomTime holds the target in slot 0 and the four choices in slots 1 to 4. Each choice slot's
// time must lead, through choiceClockName(), to a clock that shows that same time, and one of the
// four must equal the target read from the reference clock.
TEST_P(ChoiceLayoutTest, ExactlyOneChoiceClockIsNamedAfterTheTarget) {
    startDriver();
    start(levelOfType(GetParam()));
    Time goal = target();
    std::vector<mv::Node*> choices = choiceClocks();
    ASSERT_EQ(choices.size(), 4u);
    std::set<std::string> names;
    int named = 0;
    for (int slot = 1; slot <= 4; ++slot) {
        Time time;
        RandomTime::getTimeAt(time.hour, time.minute, slot);
        mv::Node* choice = node(ClockScene::choiceClockName(time.hour, time.minute));
        ASSERT_NE(choice, nullptr) << "slot " << slot;
        EXPECT_EQ(timeOf(dynamic_cast<Clock*>(choice)), time);
        names.insert(choice->getName());
        named += time == goal ? 1 : 0;
    }
    EXPECT_EQ(named, 1);
    // The set drops duplicates, so four names left means four different clocks.
    EXPECT_EQ(names.size(), 4u);
    Time slotZero;
    RandomTime::getTimeAt(slotZero.hour, slotZero.minute, 0);
    EXPECT_EQ(slotZero, goal);
}

// No frames are advanced, so the clocks are still where they start. Each starts one column width,
// 240, outside its own column: at -120 for the left one and 600 for the right one, both 120 beyond
// the screen's edge.
TEST_P(ChoiceLayoutTest, ChoiceClocksSlideInFromTheirOwnSide) {
    startDriver();
    start(levelOfType(GetParam()));
    for (mv::Node* choice : choiceClocks()) {
        float x = choice->getPositionX();
        EXPECT_TRUE(std::fabs(x - (120.0f - 240.0f)) < kTolerance ||
                    std::fabs(x - (360.0f + 240.0f)) < kTolerance)
            << choice->getName() << " starts at " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(PickExercises, ChoiceLayoutTest,
                         ::testing::Values(LevelType::HourPickAnalog, LevelType::MinutePickDigital,
                                           LevelType::TimePickAnalog, LevelType::TimePickDigital),
                         ::testing::PrintToStringParamName());

TEST_F(LessonTest, AMinuteLessonSharesOneHourOnEveryClock) {
    startDriver();
    start(levelOfType(LevelType::MinutePickAnalog));
    int hour = target().hour;
    for (mv::Node* choice : choiceClocks()) {
        EXPECT_EQ(timeOf(dynamic_cast<Clock*>(choice)).hour, hour) << choice->getName();
    }
}

// A minute lesson set on a digital clock has an analog reference with the minute hand alone. Its
// minute digits are red and its hour digits grey, and it offers only the minute buttons. The
// reference has both touch flags off, while the clock to set has just its controls switched on.
TEST_F(LessonTest, ClocksShowTheLessonsHandsAndHighlights) {
    startDriver();
    LevelDescription* description = levelOfType(LevelType::MinuteSetDigital);
    start(description);
    auto* reference = dynamic_cast<CircleClock*>(node(ClockScene::kReferenceName));
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->getArrows(), ClockArrows::MinuteHand);
    EXPECT_EQ(reference->getView(), description->view);
    EXPECT_FALSE(reference->isControlsTouchEnabled());
    EXPECT_FALSE(reference->isTouchEnabled());
    auto* dial = dynamic_cast<DigitalClock*>(node(ClockScene::kClockToSetName));
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(dial->getView(), DigitalClockView::MinuteButtons);
    EXPECT_EQ(dial->getChildByName("h_0")->getColor(), (mv::Color3B{100, 100, 100}));
    EXPECT_EQ(dial->getChildByName("m_0")->getColor(), (mv::Color3B{255, 0, 0}));
    EXPECT_TRUE(dial->isControlsTouchEnabled());
    EXPECT_FALSE(dial->isTouchEnabled());
}

// Five analog clocks: each face is a large image of its own, and every tick, spot, number and hand on
// it comes from one atlas page, so a clock costs two draws, not one per number between its ticks.
TEST_F(LessonTest, AFourClockLessonDrawsEachClockInTwoBatches) {
    startDriver();
    start(levelOfType(LevelType::TimePickAnalog));
    driver_->advance(kSettled);
    // The reference and the four choices.
    const int clocks = 5;
    // The layer and the background's meshes, the sun and moon, the buttons and star outlines.
    const int rest = 4;
    // An upper limit of 14 draws, so better batching still passes.
    EXPECT_LE(driver_->recording()->stats().drawCalls, 2 * clocks + rest);
}

TEST_F(LessonTest, FreePlayStartsAtNoonWithTwoClocksAndNoStars) {
    startDriver();
    start(nullptr);
    driver_->advance(kSettled);
    CircleClock* analog = lesson_->getCircleClock();
    DigitalClock* digital = lesson_->getDigitalClock();
    ASSERT_NE(analog, nullptr);
    ASSERT_NE(digital, nullptr);
    expectAt(analog, {240.0f, 560.0f}, "analog clock");
    expectAt(digital, {240.0f, 90.0f}, "digital clock");
    EXPECT_EQ(analog->getLocalZOrder(), ClockScene::kFreePlayClockZ);
    EXPECT_EQ(digital->getLocalZOrder(), ClockScene::kFreePlayClockZ);
    // Hours run over the whole day, so 12 is noon and midnight would be 0.
    EXPECT_EQ(timeOf(analog), (Time{12, 0}));
    EXPECT_EQ(timeOf(digital), (Time{12, 0}));
    EXPECT_EQ(analog->getView(), ClockBodyView::AllHoursMinuteNumbers);
    EXPECT_EQ(analog->getArrows(), ClockArrows::BothHands);
    EXPECT_EQ(digital->getView(), DigitalClockView::AllButtons);
    EXPECT_EQ(starOutlines(), 0);
    EXPECT_EQ(lesson_->getOkButton(), nullptr);
    // The lesson was started with null, yet it still has a description, of type FreePlay.
    EXPECT_EQ(lesson_->getDescription()->type, LevelType::FreePlay);
}

}  // namespace
}  // namespace lessontest
