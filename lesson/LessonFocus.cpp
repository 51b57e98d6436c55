// The lesson's focus order and its words.
#include "lesson/LessonFocus.h"

#include <array>
#include <vector>

#include "clocks/CircleClock.h"
#include "clocks/DigitalClock.h"
#include "clocks/RandomTime.h"
#include "engine/FocusOrder.h"
#include "lesson/ClockScene.h"
#include "lesson/LessonVoice.h"
#include "state/DataHolder.h"
#include "state/FilledText.h"

namespace {

// The choice clocks' slots in reading order: the upper row left to right, then the lower one (clock k
// stands in the left column for k = 1, 2, the lower row for odd k).
constexpr std::array<int, 4> kReadingOrder{2, 4, 1, 3};
constexpr int kStarsOfAFullTry = 4;

// Whether the lesson's times may lie between the five-minute marks (a step of 0 or 1 is any minute).
bool needsSingleMinutes(const LevelDescription& level) {
    bool fixedMinute = level.minuteFrom == level.minuteTo;
    int step = level.minuteStep > 1 ? level.minuteStep : 1;
    return fixedMinute ? level.minuteFrom % 5 != 0 : step % 5 != 0;
}

bool decided(const ClockScene& lesson) {
    return lesson.isAnsweredRight() || lesson.getTries() >= 3;
}

void addIfThere(std::vector<mv::Node*>& nodes, mv::Node* node) {
    if (node) {
        nodes.push_back(node);
    }
}

mv::Node* choiceClockAt(const ClockScene& lesson, int slot) {
    int hour = 0;
    int minute = 0;
    RandomTime::getTimeAt(hour, minute, slot);
    return lesson.getChildByName(ClockScene::choiceClockName(hour, minute));
}

// The clock's number as a child reads the four: 1 for the upper left, 0 for a node that is none of them.
int choiceNumber(const ClockScene& lesson, const mv::Node* node) {
    for (std::size_t i = 0; i < kReadingOrder.size(); ++i) {
        if (choiceClockAt(lesson, kReadingOrder[i]) == node) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

// The clock the child works with: the analog one to set, or the digital one whose buttons the child
// presses (in free play both).
DigitalClock* digitalToWork(const ClockScene& lesson) {
    ExerciseKind kind = lesson.getExercise().kind;
    return kind == ExerciseKind::SetDigital || kind == ExerciseKind::FreePlay ? lesson.getDigitalClock()
                                                                              : nullptr;
}

CircleClock* circleToWork(const ClockScene& lesson) {
    ExerciseKind kind = lesson.getExercise().kind;
    return kind == ExerciseKind::SetAnalog || kind == ExerciseKind::FreePlay ? lesson.getCircleClock()
                                                                             : nullptr;
}

std::vector<mv::Node*> orderOf(const ClockScene& lesson) {
    std::vector<mv::Node*> nodes;
    if (decided(lesson)) {
        for (int tag : {ClockScene::kBackTag, ClockScene::kReplayTag, ClockScene::kNextTag}) {
            addIfThere(nodes, lesson.getChildByTag(tag));
        }
        return nodes;
    }
    ExerciseKind kind = lesson.getExercise().kind;
    if (kind == ExerciseKind::PickAnalog || kind == ExerciseKind::PickDigital) {
        for (int slot : kReadingOrder) {
            addIfThere(nodes, choiceClockAt(lesson, slot));
        }
    }
    addIfThere(nodes, circleToWork(lesson));
    if (DigitalClock* digital = digitalToWork(lesson)) {
        for (mv::Button* button : digital->getButtons()) {
            if (button->isVisible()) {
                nodes.push_back(button);
            }
        }
    }
    addIfThere(nodes, lesson.getOkButton());
    addIfThere(nodes, lesson.getBackButton());
    addIfThere(nodes, lesson.getSpeakerButton());
    return nodes;
}

// After a right answer the way on; after the last wrong one the level again; else what the child
// works with comes first.
mv::Node* startOf(const ClockScene& lesson) {
    if (decided(lesson)) {
        mv::Node* next = lesson.getChildByTag(ClockScene::kNextTag);
        return next ? next : lesson.getChildByTag(ClockScene::kReplayTag);
    }
    if (CircleClock* circle = circleToWork(lesson)) {
        return circle;
    }
    return nullptr;  // the first of the order: the upper left clock, or the first button
}

std::string said(const std::string& key, const TextPlaces& places = {}) {
    DataHolder* data = DataHolder::getInstance();
    return filledText(data->getStrVal(key), places, data->getLanguage());
}

// With the part of the day where the lesson's answer turns on it, as the voice says the task.
SpokenTime timeOn(const ClockScene& lesson, const Clock& clock, TimeStyle style) {
    SpokenTime time;
    time.style = style;
    time.dayPart = LessonVoice::halfOfDayMatters(lesson.getExercise());
    clock.getTime(time.hour, time.minute);
    return time;
}

std::string timeWords(const SpokenTime& time) {
    return spokenTimeWords(time, DataHolder::getInstance()->getLanguage()).text;
}

mv::FocusWords clockWords(const ClockScene& lesson, const std::string& key, const Clock& clock,
                          TimeStyle style, int number = 0) {
    SpokenTime time = timeOn(lesson, clock, style);
    return {said(key, {.number = std::to_string(number), .time = time}), timeWords(time)};
}

mv::FocusWords digitalButtonWords(const ClockScene& lesson, const DigitalClock& clock,
                                  const mv::Node* button) {
    static constexpr std::array<const char*, 4> kKeys{"Focus.HourPlus", "Focus.HourMinus", "Focus.MinutePlus",
                                                      "Focus.MinuteMinus"};
    std::array<mv::Button*, 4> buttons = clock.getButtons();
    std::string key = kKeys[0];
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i] == button) {
            key = kKeys[i];
        }
    }
    SpokenTime time = timeOn(lesson, clock, TimeStyle::Digital);
    return {said(key, {.what = said("Focus.YourClock", {.time = time})}), timeWords(time)};
}

mv::FocusWords wordsOf(const ClockScene& lesson, mv::Node* node) {
    if (int number = choiceNumber(lesson, node); number > 0) {
        bool digital = lesson.getExercise().kind == ExerciseKind::PickDigital;
        return clockWords(lesson, "Focus.ChoiceClock", *dynamic_cast<Clock*>(node),
                          digital ? TimeStyle::Digital : TimeStyle::Clock, number);
    }
    if (CircleClock* circle = circleToWork(lesson); circle == node) {
        return clockWords(lesson, "Focus.YourClock", *circle, TimeStyle::Clock);
    }
    if (DigitalClock* digital = digitalToWork(lesson); digital && node->getParent() == digital) {
        return digitalButtonWords(lesson, *digital, node);
    }
    if (node == lesson.getOkButton()) {
        return {said("Focus.Ok"), ""};
    }
    if (node == lesson.getSpeakerButton()) {
        return {
            said(lesson.getExercise().kind == ExerciseKind::FreePlay ? "Focus.SpeakerTime" : "Focus.Speaker"),
            ""};
    }
    switch (node->getTag()) {
        case ClockScene::kReplayTag:
            return {said("Focus.Replay"), ""};
        case ClockScene::kNextTag:
            return {said("Focus.Next"), ""};
        default:
            return {said("Focus.Back"), ""};
    }
}

// What the voice says as the lesson opens: the task, with the time to find read as the clock the child
// works with shows it; in free play its name.
std::string introOf(const ClockScene& lesson) {
    LessonVoice::Line line = LessonVoice::opening(lesson.getExercise().kind, lesson.spokenTime());
    return spokenSentence(line.key, DataHolder::getInstance()->getLanguage(), line.time);
}

}  // namespace

mv::FocusOrder* LessonFocus::create(ClockScene& lesson) {
    if (CircleClock* circle = circleToWork(lesson);
        circle && lesson.getExercise().kind == ExerciseKind::SetAnalog) {
        circle->setFineScan(needsSingleMinutes(*lesson.getDescription()));
    }
    mv::FocusOrder* order = mv::FocusOrder::create();
    ClockScene* scene = &lesson;
    order->nodes = [scene] { return orderOf(*scene); };
    order->start = [scene] { return startOf(*scene); };
    order->words = [scene](mv::Node* node) { return wordsOf(*scene, node); };
    order->intro = [scene] { return introOf(*scene); };
    return order;
}

std::string LessonFocus::answerWords(const ClockScene& lesson) {
    if (lesson.isAnsweredRight()) {
        return said("Focus.Right" + std::to_string(kStarsOfAFullTry - lesson.getTries()));
    }
    return said(lesson.getTries() < 3 ? "Focus.Wrong" : "Focus.Lost");
}
