// The lesson scene after a wrong answer: what was wrong pointed out (the hand or the digits, a picked
// clock's time said), and on the last try the right answer shown before the lost level's ending.
#include "lesson/ClockScene.h"

#include "clocks/CircleClock.h"
#include "clocks/DigitalClock.h"
#include "clocks/RandomTime.h"
#include "engine/Assert.h"
#include "engine/BasicActions.h"
#include "engine/CompositeActions.h"
#include "garden/DynamicBackground.h"
#include "lesson/AnswerMarks.h"
#include "lesson/AnswerShowing.h"
#include "lesson/LessonMoves.h"

AnswerMistake::Time ClockScene::targetTime() const {
    AnswerMistake::Time target;
    RandomTime::getTimeAt(target.hour, target.minute, 0);
    return target;
}

std::function<void()> ClockScene::rejectChoice(mv::Node* tapped, int hour, int minute) {
    if (tries_ == 3) {
        closeTask();
        sayAfterWrong();
        // The wrong clock clears the stage for the right one.
        return [this, tapped] {
            dropClock(tapped);
            showRightChoice();
        };
    }
    // Once the tap's animation is done, no longer a choice but in view, grown, while the voice says what
    // it shows, and the others take taps again: whatever has become of this one meanwhile.
    pickedWrong_ = tapped;
    auto setAside = [this] {
        if (pickedWrong_) {
            pickedWrong_->setName(kPickedWrongName);
        }
        setChoiceClocksTouchEnabled(true);
    };
    runAction(
        mv::Sequence::create({mv::Wait::create(LessonMoves::kTapGrow), mv::CallFunc::create(setAside)}));
    if (!voiceHeard()) {
        sayAfterWrong();
        return [this] { dropPickedWrong(); };
    }
    LessonVoice::Time shows{hour, minute, LessonVoice::halfOfDayMatters(exercise_)};
    explainMistake(LessonVoice::clockShows(exercise_.kind, shows), [this] { dropPickedWrong(); });
    return nullptr;
}

void ClockScene::dropPickedWrong() {
    if (mv::Node* clock = pickedWrong_) {
        pickedWrong_ = nullptr;
        dropClock(clock);
    }
}

void ClockScene::showRightChoice() {
    AnswerMistake::Time target = targetTime();
    mv::Node* right = getChildByName(choiceClockName(target.hour, target.minute));
    MV_ASSERT(right, "the choice showing the target stays in the lesson to its end");
    // Where a right choice would glide to; the ending's buttons keep clear of it there.
    mv::Point middle{visibleSize_.width / 2.0f, clockToSetY_};
    mv::Size size = rightClockRest_.size;
    rightClockRest_ = {middle - mv::Point(size.width / 2.0f, size.height / 2.0f), size};
    right->stopAllActions();
    right->runAction(LessonMoves::presentRight(middle, right->getScale(), [this] { endLostLevel(); }));
}

void ClockScene::rejectSetTime(mv::Node* clock, const AnswerMistake& mistake) {
    // At rest while the marks show, also when the answer comes before the clock has settled.
    mv::Point rest{visibleSize_.width / 2.0f, clockToSetY_};
    clock->stopAllActions();
    clock->setPosition(rest);
    AnswerMarks::show(clock, mistake, exercise_.arrows);
    fadeOutStarOutline(4 - tries_, 0.0f);
    bool lost = tries_ == 3;
    if (lost) {
        closeTask();
        keepClearForEnding(clock, rest);
    } else if (okButton_) {
        // Out of sight and of reach, for the keys too, until the clock comes back.
        okButton_->setEnabled(false);
        okButton_->stopAllActions();
        okButton_->setPosition(rest.x, LessonMoves::kBelowScreen);
    }
    runAction(LessonMoves::afterMarks([this, clock, lost] {
        if (lost) {
            showRightTime(clock);
        } else {
            takeBackSetTime(clock);
        }
    }));
}

void ClockScene::takeBackSetTime(mv::Node* clock) {
    drop(clock->getPosition());
    hideClockToSet(clock);
    // The clock keeps the time the child set, to be mended from there.
    shakeReference(0.0f, [this, clock] {
        showClockToSet(clock, 0.0f);
        dynamic_cast<Clock*>(clock)->setControlsTouchEnabled(true);
        if (okButton_) {
            okButton_->setEnabled(true);
        }
    });
}

void ClockScene::keepClearForEnding(mv::Node* clock, mv::Point place) {
    mv::Size half = tapHalfSize(clock);
    rightClockRest_ = {place - mv::Point(half.width, half.height), {2.0f * half.width, 2.0f * half.height}};
}

void ClockScene::showRightTime(mv::Node* clock) {
    shakeReference(0.0f, nullptr);
    AnswerMistake::Time from;
    dynamic_cast<Clock*>(clock)->getTime(from.hour, from.minute);
    AnswerMistake::Time to = targetTime();
    // Arrived, the hands (or the digits) light up as right ones do, while the ending comes.
    auto ending = [this, clock] {
        AnswerMarks::show(clock, AnswerMistake{}, exercise_.arrows);
        endLostLevel();
    };
    if (auto* circle = dynamic_cast<CircleClock*>(clock)) {
        bool minuteHandOnly = exercise_.arrows == ClockArrows::MinuteHand;
        // The sky follows the hands, as it follows the child's.
        auto follow = [this](AnswerMistake::Time time) { background_->setTime(time.hour, time.minute); };
        clock->runAction(AnswerShowing::turnHands(circle, from, to, minuteHandOnly, follow, ending));
    } else {
        clock->runAction(AnswerShowing::countDigits(dynamic_cast<DigitalClock*>(clock), from, to, ending));
    }
}
