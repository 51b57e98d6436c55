// The lesson fixture: driver, store, routes, and the child's moves.
#include "LessonFixture.h"

#include <cmath>
#include <cstdio>

#include "clocks/CircleClock.h"
#include "clocks/DigitalClock.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "garden/SceneFlow.h"
#include "state/DataHolder.h"
#include "support/DialPoints.h"

// Turns a child's moves into touches on the driver and reads the results back from the lesson's
// nodes. SetUp() seeds the random generators and installs routes that only record; start() then
// shows a lesson and sets lesson_, which the finders and moves rely on. The finders look nodes up
// by name, tag or drawing order and take times from the clocks themselves. The answers build on
// them: a pick taps a clock, while a setting turns a hand or presses buttons and then taps OK. The
// two PrintTo functions make types and times readable in test output.
void PrintTo(LevelType type, std::ostream* out) {
    struct Name {
        LevelType type;
        const char* name;
    };
    // These strings end up in test names, so they hold letters only. A type without an entry
    // prints as "Type" and its number.
    static constexpr Name kNames[] = {
        {LevelType::FreePlay, "FreePlay"},
        {LevelType::HourPickAnalog, "HourPickAnalog"},
        {LevelType::HourPickDigital, "HourPickDigital"},
        {LevelType::HourSetAnalog, "HourSetAnalog"},
        {LevelType::HourSetDigital, "HourSetDigital"},
        {LevelType::MinutePickAnalog, "MinutePickAnalog"},
        {LevelType::MinutePickDigital, "MinutePickDigital"},
        {LevelType::MinuteSetAnalog, "MinuteSetAnalog"},
        {LevelType::MinuteSetDigital, "MinuteSetDigital"},
        {LevelType::TimePickAnalog, "TimePickAnalog"},
        {LevelType::TimePickDigital, "TimePickDigital"},
        {LevelType::TimeSetAnalog, "TimeSetAnalog"},
        {LevelType::TimeSetDigital, "TimeSetDigital"},
    };
    for (const Name& entry : kNames) {
        if (entry.type == type) {
            *out << entry.name;
            return;
        }
    }
    *out << "Type" << static_cast<int>(type);
}

namespace lessontest {

// The minute is padded to two digits. The {-1, -1} that timeOf() gives for a missing clock prints
// as "-1:-1".
void PrintTo(const Time& time, std::ostream* out) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", time.hour, time.minute);
    *out << text;
}

namespace {

constexpr std::uint32_t kSeed = 20261223;

using dialtest::around;
using dialtest::wrapped;

}  // namespace

void LessonTest::SetUp() {
    HeadlessSceneTest::SetUp();
    RecordProperty("seed", static_cast<int>(kSeed));
    // Both generators are seeded before a lesson draws its times, so every run of a test sees the
    // same clocks.
    mv::Random::seed(kSeed);
    mv::Random::seed48(kSeed);

    auto record = [this](Visit visit) { visits_.push_back(visit); };
    // The routes note the request in visits_ and build no scene, so the lesson stays on show after
    // it has asked to leave. Each route holds a copy of `record`, and with it a pointer to this
    // test.
    SceneFlow::install({
        .mainMenu = [record] { record({Visit::To::MainMenu}); },
        .levelMenu =
            [record](int block) {
                record({Visit::To::LevelMenu, block});
            },
        .lesson = [record](LevelDescription* d) { record({.to = Visit::To::Lesson, .description = d}); },
        .garden =
            [record](bool final, int block, int level) {
                record({.to = Visit::To::Garden, .block = block, .level = level, .final = final});
            },
        .journal = [record] { record({Visit::To::Journal}); },
        .endGame = [record] { record({Visit::To::End}); },
    });
}

void LessonTest::TearDown() {
    // lesson_ only points into the shown scene, so it is cleared before the base class takes
    // things down.
    lesson_ = nullptr;
    HeadlessSceneTest::TearDown();
}

// The lesson is the first child of the scene that createScene() returns. The checks are EXPECT
// because gtest's ASSERT macros need a function that returns void. A second call moves lesson_ to
// the new lesson, so nodes found in the earlier one must be looked up again.
ClockScene* LessonTest::start(LevelDescription* description) {
    mv::Scene* scene = ClockScene::createScene(description);
    EXPECT_NE(scene, nullptr);
    driver_->show(scene);
    lesson_ = dynamic_cast<ClockScene*>(scene->getChildren().front());
    EXPECT_NE(lesson_, nullptr);
    return lesson_;
}

DataHolder& LessonTest::store() {
    return *DataHolder::getInstance();
}

// Blocks and levels are searched in order and the first match wins. The result is the store's own
// record: copy it before changing it.
LevelDescription* LessonTest::levelOfType(LevelType type) {
    for (int block = 0; block < store().getBlockCount(); ++block) {
        for (int level = 0; level < store().getLevelCount(block); ++level) {
            if (store().getDescription(block, level)->type == type) {
                return store().getDescription(block, level);
            }
        }
    }
    // The failure is recorded here because start() would take the null for free play.
    ADD_FAILURE() << "no level of type " << static_cast<int>(type);
    return nullptr;
}

mv::Node* LessonTest::node(const std::string& name) const {
    return lesson_->getChildByName(name);
}

Clock* LessonTest::clock(const std::string& name) const {
    return dynamic_cast<Clock*>(node(name));
}

Time LessonTest::timeOf(const Clock* clock) {
    // No clock shows -1:-1, so a missing clock cannot match a real time.
    Time time{-1, -1};
    if (clock) {
        clock->getTime(time.hour, time.minute);
    }
    return time;
}

Time LessonTest::target() const {
    return timeOf(clock(ClockScene::kReferenceName));
}

std::vector<mv::Node*> LessonTest::childrenAt(int z) const {
    std::vector<mv::Node*> found;
    for (mv::Node* child : lesson_->getChildren()) {
        if (child->getLocalZOrder() == z) {
            found.push_back(child);
        }
    }
    return found;
}

std::vector<mv::Node*> LessonTest::choiceClocks() const {
    std::vector<mv::Node*> found;
    for (mv::Node* child : lesson_->getChildren()) {
        // rfind() from position 0 matches only at the start of the name. A wrongly picked clock
        // gets another name, so it drops out of this list while it is still in view.
        if (child->getName().rfind("testclock_", 0) == 0) {
            found.push_back(child);
        }
    }
    return found;
}

mv::Node* LessonTest::choiceClock(bool showsTarget) const {
    Time goal = target();
    for (mv::Node* choice : choiceClocks()) {
        // With a target of 3:00, true finds the clock at 3:00 and false the first one showing
        // something else.
        if ((timeOf(dynamic_cast<Clock*>(choice)) == goal) == showsTarget) {
            return choice;
        }
    }
    return nullptr;
}

int LessonTest::starOutlines() const {
    int count = 0;
    for (int i = 1; i <= 3; ++i) {
        count += node(ClockScene::starOutlineName(i)) ? 1 : 0;
    }
    return count;
}

void LessonTest::tap(mv::Point point) {
    driver_->tap(point);
    // One frame, so that the lesson has acted on the tap before the test looks.
    driver_->step();
}

void LessonTest::tapChoice(bool right) {
    mv::Node* choice = choiceClock(right);
    ASSERT_NE(choice, nullptr) << (right ? "no clock shows the target" : "no wrong clock left");
    tap(choice->getPosition());
}

void LessonTest::tapButton(int tag) {
    mv::Node* button = lesson_->getChildByTag(tag);
    ASSERT_NE(button, nullptr) << "no button with tag " << tag;
    tap(button->getPosition());
}

void LessonTest::dragHand(float fromDegrees, float sweep, float radius, bool lift) {
    mv::Node* dial = lesson_->getCircleClock();
    ASSERT_NE(dial, nullptr);
    mv::Point centre = dial->getPosition();
    // The radius is in the face's own units: 160 on a clock scaled to 0.75 is 120 on the screen.
    float scaled = radius * dial->getScale();
    driver_->touchDown(around(centre, fromDegrees, scaled));
    // The finger moves at most 10 degrees at a time, so that long sweeps and full turns are
    // followed rather than jumped over. A sweep of 95 makes 10 moves of 9.5 degrees. At least one
    // step keeps the division below valid when the sweep is 0.
    int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 10.0f)));
    for (int i = 1; i <= steps; ++i) {
        driver_->touchMove(around(centre, fromDegrees + sweep * static_cast<float>(i) / steps, scaled));
    }
    if (lift) {
        driver_->touchUp(around(centre, fromDegrees + sweep, scaled));
    }
    driver_->step();
}

void LessonTest::dragMinuteHandBy(int minutes, bool lift) {
    // The finger goes down where the hand points now; each minute is 6 degrees, so 30 minutes is
    // half a turn.
    float from = lesson_->getCircleClock()->getChildByName("MINUTE ARROW")->getRotation();
    dragHand(from, 6.0f * static_cast<float>(minutes), 160.0f, lift);
}

void LessonTest::dragHourHandBy(int hours) {
    float from = lesson_->getCircleClock()->getChildByName("HOUR ARROW")->getRotation();
    dragHand(from, 30.0f * static_cast<float>(hours), 90.0f);
}

void LessonTest::pressDigital(bool hours, bool plus, int times) {
    mv::Node* dial = node(ClockScene::kClockToSetName);
    ASSERT_NE(dial, nullptr);
    std::string name = std::string(hours ? "h_" : "m_") + (plus ? "plus" : "minus");
    mv::Node* button = dial->getChildByName(name);
    ASSERT_NE(button, nullptr) << name;
    for (int i = 0; i < times; ++i) {
        // The button is a child of the clock, so its own position would not be a place on the
        // screen.
        tap(test_support::worldPosition(button));
    }
}

void LessonTest::setClockTo(Time time) {
    Clock* dial = clock(ClockScene::kClockToSetName);
    ASSERT_NE(dial, nullptr);
    Time now = timeOf(dial);
    if (dynamic_cast<CircleClock*>(dial)) {
        if (lesson_->getExercise().arrows == ClockArrows::HourHand) {
            dragHourHandBy(wrapped(time.hour - now.hour, 24));
        } else {
            // The minute hand does the whole change, hours included: from 3:50 to 5:10 is 2 * 60 +
            // 10 - 50 = 80 minutes, a sweep of 480 degrees.
            int minutes = (time.hour - now.hour) * 60 + time.minute - now.minute;
            dragMinuteHandBy(wrapped(minutes, 24 * 60));
        }
        return;
    }
    pressDigital(false, true, wrapped(time.minute - now.minute, 60));
    // Read again after the minute presses, so that the hour presses are counted from what the
    // clock shows now.
    now = timeOf(dial);
    pressDigital(true, true, wrapped(time.hour - now.hour, 24));
}

bool LessonTest::picks() const {
    ExerciseKind kind = lesson_->getExercise().kind;
    return kind == ExerciseKind::PickAnalog || kind == ExerciseKind::PickDigital;
}

void LessonTest::answerWrongNow() {
    if (picks()) {
        tapChoice(false);
        return;
    }
    // OK is tapped on the clock as it stands, so it must not show the target already.
    ASSERT_NE(timeOf(clock(ClockScene::kClockToSetName)), target());
    tapOk();
}

void LessonTest::answerWrong() {
    answerWrongNow();
    // The tapped clock's grow; or the marks, the shake, then the clock flies back in.
    driver_->advance(picks() ? 0.3f : kSettled);
}

void LessonTest::answerRight() {
    if (picks()) {
        tapChoice(true);
        return;
    }
    setClockTo(target());
    // Checked before OK, so a drag or press that missed is reported as such and not as a wrong
    // answer.
    ASSERT_EQ(timeOf(clock(ClockScene::kClockToSetName)), target());
    tapOk();
}

}  // namespace lessontest
