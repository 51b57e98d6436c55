// The child's moves.
#include "Child.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "clocks/CircleClock.h"
#include "clocks/Clock.h"
#include "clocks/DigitalClock.h"
#include "engine/ui/Button.h"
#include "lesson/ClockScene.h"
#include "state/DataHolder.h"
#include "support/DialPoints.h"

namespace e2e {

namespace {

// Where a finger grabs each hand, in face units from the centre: near the minute hand's tip, and on the
// hour hand inside the minute hand's reach.
constexpr float kMinuteGrip = 160.0f;
constexpr float kHourGrip = 90.0f;
// A finger moves round the face in steps this small, as a real drag sends many moves.
constexpr float kDragStep = 10.0f;
constexpr float kSlideLimit = 4.0f;

Time timeOf(const Clock* clock) {
    Time time{-1, -1};
    if (clock) {
        clock->getTime(time.hour, time.minute);
    }
    return time;
}

using dialtest::around;
using dialtest::wrapped;

bool handShown(mv::Node* dial, const char* hand) {
    mv::Node* node = dial->getChildByName(hand);
    return node && node->isVisible();
}

}  // namespace

mv::Node* findDescendant(mv::Node* root, const std::string& name) {
    if (!root) {
        return nullptr;
    }
    for (mv::Node* child : root->getChildren()) {
        if (child->getName() == name) {
            return child;
        }
        if (mv::Node* found = findDescendant(child, name)) {
            return found;
        }
    }
    return nullptr;
}

ClockScene* Child::lesson() const {
    return game_.layerAs<ClockScene>();
}

Time Child::target() const {
    return timeOf(dynamic_cast<Clock*>(lesson()->getChildByName(ClockScene::kReferenceName)));
}

bool Child::waitOnScreen(mv::Node* node, float limit) {
    return node && game_.waitUntil([&] { return game_.onScreen(node); }, limit);
}

bool Child::tapNamed(const std::string& name, float limit) {
    mv::Node* node = nullptr;
    bool ready = game_.waitUntil(
        [&] {
            node = findDescendant(game_.layer(), name);
            return node && game_.onScreen(node);
        },
        limit);
    if (!ready) {
        ADD_FAILURE() << "\"" << name << "\" never came onto the screen";
        return false;
    }
    game_.tap(node);
    return true;
}

ClockScene* Child::openLevel(int block, int level) {
    if (!tapNamed("b_" + std::to_string(block)) || !tapNamed("b_" + std::to_string(level))) {
        return nullptr;
    }
    return game_.waitForScene<ClockScene>();
}

bool Child::answer(bool right) {
    ClockScene* scene = lesson();
    if (!scene) {
        ADD_FAILURE() << "no lesson on screen";
        return false;
    }
    if (scene->getChildByName(ClockScene::kClockToSetName)) {
        return setClock(right);
    }
    return pick(right);
}

bool Child::pick(bool right) {
    Time goal = target();
    mv::Node* chosen = nullptr;
    for (mv::Node* child : lesson()->getChildren()) {
        if (child->getName().rfind("testclock_", 0) == 0 &&
            (timeOf(dynamic_cast<Clock*>(child)) == goal) == right) {
            chosen = child;
            break;
        }
    }
    if (!waitOnScreen(chosen, kSlideLimit)) {
        ADD_FAILURE() << "no " << (right ? "right" : "wrong") << " clock to tap for " << goal.hour << ":"
                      << goal.minute;
        return false;
    }
    int tries = lesson()->getTries();
    game_.tap(chosen);
    if (lesson()->getTries() != tries + 1) {
        ADD_FAILURE() << "the tap on " << chosen->getName() << " did not count as an answer";
        return false;
    }
    // A wrong clock drops out, and the others take taps again after the tap's animation.
    if (!right) {
        game_.advance(0.25f);
    }
    return true;
}

bool Child::setClock(bool right) {
    ClockScene* scene = lesson();
    mv::Node* dial = scene->getChildByName(ClockScene::kClockToSetName);
    if (!waitOnScreen(dial, kSlideLimit) || !waitOnScreen(scene->getOkButton(), kSlideLimit)) {
        ADD_FAILURE() << "the clock to set or its OK button never came onto the screen";
        return false;
    }
    // A wrong answer keeps the clock as it is: it never starts at the target.
    if (right) {
        Time goal = target();
        if (dynamic_cast<CircleClock*>(dial)) {
            setAnalog(dial, goal);
        } else {
            setDigital(dial, goal);
        }
        if (timeOf(dynamic_cast<Clock*>(dial)) != goal) {
            ADD_FAILURE() << "the clock was set to " << timeOf(dynamic_cast<Clock*>(dial)).hour << ":"
                          << timeOf(dynamic_cast<Clock*>(dial)).minute << " instead of " << goal.hour << ":"
                          << goal.minute;
            return false;
        }
    }
    int tries = scene->getTries();
    game_.tap(scene->getOkButton());
    if (scene->getTries() != tries + 1) {
        ADD_FAILURE() << "OK did not count as an answer";
        return false;
    }
    if (!right && scene->getTries() < 3) {
        // Once the marks have shown what was wrong, the clock drops away and flies back in after the
        // reference clock's shake.
        game_.waitUntil([&] { return !game_.onScreen(dial); }, 1.5f);
    }
    return true;
}

void Child::setAnalog(mv::Node* dial, Time goal) {
    Time now = timeOf(dynamic_cast<Clock*>(dial));
    if (!handShown(dial, "MINUTE ARROW")) {
        float from = dial->getChildByName("HOUR ARROW")->getRotation();
        dragAround(dial, from, 30.0f * static_cast<float>(wrapped(goal.hour - now.hour, 24)), kHourGrip);
        return;
    }
    // With the minute hand the hours follow it round; a minute-hand lesson puts the hour back itself.
    int minutes = handShown(dial, "HOUR ARROW") ? (goal.hour - now.hour) * 60 + goal.minute - now.minute
                                                : goal.minute - now.minute;
    float from = dial->getChildByName("MINUTE ARROW")->getRotation();
    dragAround(dial, from, 6.0f * static_cast<float>(wrapped(minutes, 24 * 60)), kMinuteGrip);
}

void Child::dragAround(mv::Node* dial, float fromDegrees, float sweep, float radius) {
    mv::Point centre = worldPosition(dial);
    float reach = radius * dial->getScale();
    mv::HeadlessDriver& driver = game_.driver();
    driver.touchDown(around(centre, fromDegrees, reach));
    int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / kDragStep)));
    for (int i = 1; i <= steps; ++i) {
        driver.touchMove(around(centre, fromDegrees + sweep * static_cast<float>(i) / steps, reach));
    }
    driver.touchUp(around(centre, fromDegrees + sweep, reach));
    game_.step();
}

void Child::setDigital(mv::Node* dial, Time goal) {
    Time now = timeOf(dynamic_cast<Clock*>(dial));
    pressDigital(dial, false, true, wrapped(goal.minute - now.minute, 60));
    now = timeOf(dynamic_cast<Clock*>(dial));
    pressDigital(dial, true, true, wrapped(goal.hour - now.hour, 24));
}

// The digital clock's four buttons stand left (hours) and right (minutes), plus above and minus below.
void Child::pressDigital(mv::Node* dial, bool hours, bool plus, int times) {
    mv::Node* button = nullptr;
    for (mv::Node* child : dial->getChildren()) {
        mv::Point at = child->getPosition();
        if (dynamic_cast<mv::Button*>(child) && (at.x < 0.0f) == hours && (at.y > 0.0f) == plus) {
            button = child;
        }
    }
    if (times > 0 && (!button || !button->isVisibleInTree())) {
        ADD_FAILURE() << "the digital clock shows no " << (plus ? "plus" : "minus") << " button for the "
                      << (hours ? "hours" : "minutes");
        return;
    }
    for (int i = 0; i < times; ++i) {
        game_.tap(button);
    }
}

bool Child::tapEndingButton(int tag) {
    mv::Node* button = nullptr;
    bool ready = game_.waitUntil(
        [&] {
            button = lesson() ? lesson()->getChildByTag(tag) : nullptr;
            return button && game_.onScreen(button);
        },
        kSlideLimit);
    if (!ready) {
        ADD_FAILURE() << "the ending button " << tag << " never came onto the screen";
        return false;
    }
    game_.tap(button);
    return true;
}

bool Child::goOnFromGarden() {
    // The forward button waits below the screen while the tree grows, ten steps a second; a garden may
    // show the growth of gardens a killed game never reached as well as its own.
    float growing = static_cast<float>(DataHolder::getInstance()->growedBy()) / 10.0f;
    return tapNamed("next", growing + 5.0f);
}

}  // namespace e2e
