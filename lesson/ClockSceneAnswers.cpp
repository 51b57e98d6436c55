// The lesson scene's answers: the time followed while a clock is set, a choice or a set time judged,
// and the stars a right answer earns or a wrong one takes away.
#include "lesson/ClockScene.h"

#include <functional>
#include <utility>

#include "clocks/CircleClock.h"
#include "clocks/DigitalClock.h"
#include "clocks/RandomTime.h"
#include "engine/Announcer.h"
#include "garden/DynamicBackground.h"
#include "lesson/LessonFocus.h"
#include "lesson/LessonMoves.h"
#include "state/DataHolder.h"

namespace {

// Judges an answer and plays out its result. A tapped choice arrives in pressedClock() and a set
// time in timeChosen(); both switch off input, count the try in judgeTry() and then reward or
// reject. The number of tries drives the rest: a right answer earns 4 - tries_ stars, each wrong
// one removes the outline with that number, and the third try ends the lesson either way. While a
// clock is being set, the moved callbacks keep the follower, the background or the fixed hour in
// step.
constexpr const char* kRightSound = "sound/xylophone-sweep.mp3";
constexpr const char* kWrongSound = "sound/wrong_message.mp3";

}  // namespace

// Also calls the store on every reported move; code that only wants the background changed sets it
// directly.
void ClockScene::followTimeOnBackground(int hour, int minute) {
    background_->setTime(hour, minute);
    // A child who starts by playing with the clocks finds the first lesson open. The save this makes
    // cannot cost progress: opening only unlocks, an open level leaves the file untouched (so a drag's
    // every step costs no write), and nothing else waits unsaved, each of the lesson's other changes
    // being saved where it is made.
    DataHolder::getInstance()->openLevel(0, 0);
}

void ClockScene::circleTimeMoved(int minuteDelta, int hourDelta, bool) {
    followMovedClock(*circleClock_, digitalClock_, hourDelta, minuteDelta);
}

void ClockScene::digitalTimeMoved(int minuteDelta, int hourDelta, bool) {
    followMovedClock(*digitalClock_, circleClock_, hourDelta, minuteDelta);
}

void ClockScene::followMovedClock(const Clock& moved, Clock* follower, int hourDelta, int minuteDelta) {
    int hour = 0;
    int minute = 0;
    moved.getTime(hour, minute);
    if (follower) {
        follower->setTime(hour + hourDelta, minute + minuteDelta);
    }
    followTimeOnBackground(hour + hourDelta, minute + minuteDelta);
}

void ClockScene::circleMovedCheck(int minuteDelta, int, bool finished) {
    int hour = 0;
    int minute = 0;
    circleClock_->getTime(hour, minute);
    // The hour a drag carries across 12 o'clock is taken back: a minute lesson keeps its hour.
    if (finished) {
        circleClock_->setTime(targetHour_, minute + minuteDelta);
    }
    // The double remainder keeps the minute within 0 to 59 when dragging backwards: 5 with a delta
    // of -10 gives -5, then 55.
    background_->setTime(targetHour_, ((minute + minuteDelta) % 60 + 60) % 60);
}

// Writes the minute back on every report, not just the finished one, always with the target's
// hour.
void ClockScene::digitalMovedCheck(int minuteDelta, int, bool) {
    int hour = 0;
    int minute = 0;
    digitalClock_->getTime(hour, minute);
    digitalClock_->setTime(targetHour_, minute + minuteDelta);
}

ClockScene::ChoiceClock ClockScene::choiceClockAt(int slot) const {
    int hour = 0;
    int minute = 0;
    RandomTime::getTimeAt(hour, minute, slot);
    mv::Node* node = getChildByName(choiceClockName(hour, minute));
    return {node, dynamic_cast<Clock*>(node), {}};
}

void ClockScene::setChoiceClocksTouchEnabled(bool enabled) {
    for (int slot = 1; slot < RandomTime::kSlots; ++slot) {
        if (ChoiceClock choice = choiceClockAt(slot); choice.clock) {
            choice.clock->setTouchEnabled(enabled);
        }
    }
}

void ClockScene::judgeTry(int hour, int minute) {
    silence();
    ++tries_;
    int targetHour = 0;
    int targetMinute = 0;
    RandomTime::getTimeAt(targetHour, targetMinute, 0);
    // On the 24-hour scale: 15:00 and 3:00 look alike on the face, but not on the background.
    answeredRight_ = hour == targetHour && minute == targetMinute;
    mv::Announcer::instance().say(LessonFocus::answerWords(*this));
    if (!answeredRight_ && tries_ == 3) {
        // What the voice says while the lost level shows it.
        LessonVoice::Line line = LessonVoice::rightAnswer(exercise_.kind, spokenTime());
        mv::Announcer::instance().say(
            spokenSentence(line.key, DataHolder::getInstance()->getLanguage(), line.time));
    }
}

void ClockScene::pressedClock(int minute, int hour) {
    mv::Node* tapped = getChildByName(choiceClockName(hour, minute));
    if (!tapped) {
        return;
    }
    setChoiceClocksTouchEnabled(false);
    // Judging silences the lesson: a wrong choice still in view for its phrase drops now.
    judgeTry(hour, minute);

    std::function<void()> followUp;
    if (answeredRight_) {
        praiseOnceLanded(rewardChoice(tapped));
        playSound(kRightSound);
        followUp = [this, tapped] {
            for (int slot = 1; slot < RandomTime::kSlots; ++slot) {
                if (ChoiceClock other = choiceClockAt(slot); other.node && other.node != tapped) {
                    blowClock(other.node);
                }
            }
            tapped->runAction(LessonMoves::glideTo({visibleSize_.width / 2.0f, clockToSetY_}));
        };
    } else {
        shakeReference(LessonMoves::kShakeWait, nullptr);
        fadeOutStarOutline(4 - tries_, LessonMoves::kLostOutlineWait);
        playSound(kWrongSound);
        followUp = rejectChoice(tapped, hour, minute);
    }
    // A clock tapped while it still flies in stays where it was caught.
    tapped->stopAllActions();
    tapped->runAction(LessonMoves::tapGrow(tapped->getScale(), std::move(followUp)));
    if (answeredRight_) {
        showEndingButtons();
    }
}

float ClockScene::rewardChoice(mv::Node* chosen) {
    int stars = 4 - tries_;
    int flown = 0;
    float lastLands = 0.0f;
    for (int slot = 1; slot < RandomTime::kSlots && flown < stars; ++slot) {
        ChoiceClock wrong = choiceClockAt(slot);
        if (!wrong.node || wrong.node == chosen) {
            continue;
        }
        ++flown;
        if (mv::Node* outline = getChildByName(starOutlineName(flown))) {
            float wait =
                LessonMoves::kChoiceStarWait + LessonMoves::kChoiceStarStep * static_cast<float>(flown - 1);
            runStar(wrong.node->getPosition(), outline->getPosition(), wait, outline->getScale(), flown - 1);
            lastLands = starLandsAfter(wait);
        }
    }
    DataHolder::getInstance()->completed(description_->block, description_->level, stars);
    return lastLands;
}

void ClockScene::timeChosen() {
    mv::Node* node = getChildByName(kClockToSetName);
    auto* clock = dynamic_cast<Clock*>(node);
    if (!clock) {
        return;
    }
    // Off first: a hand another finger still holds lets go where it points, and that time is judged.
    clock->setControlsTouchEnabled(false);
    int hour = 0;
    int minute = 0;
    clock->getTime(hour, minute);
    judgeTry(hour, minute);
    if (answeredRight_) {
        praiseOnceLanded(rewardSetTime(node));
        playSound(kRightSound);
        showEndingButtons();
        return;
    }
    AnswerMistake mistake = AnswerMistake::of({hour, minute}, targetTime(), exercise_);
    rejectSetTime(node, mistake);
    playSound(kWrongSound);
    if (mistake.swapped) {
        explainMistake(LessonVoice::shortHand(), nullptr);
    } else {
        sayAfterWrong();
    }
}

float ClockScene::rewardSetTime(mv::Node* clock) {
    mv::Point okAt =
        okButton_ ? okButton_->getPosition() : mv::Point(visibleSize_.width / 2.0f, LessonMoves::kButtonRow);
    blow(okAt);
    // The hop starts from the clock's resting place, also when it is still settling.
    clock->stopAllActions();
    clock->setPosition(visibleSize_.width / 2.0f, clockToSetY_);
    clock->runAction(LessonMoves::hop());
    int stars = 4 - tries_;
    float lastLands = 0.0f;
    for (int i = 0; i < stars; ++i) {
        if (mv::Node* outline = getChildByName(starOutlineName(i + 1))) {
            float wait = LessonMoves::kSetTimeStarStep * static_cast<float>(i);
            runStar(okAt, outline->getPosition(), wait, outline->getScale(), i);
            lastLands = starLandsAfter(wait);
        }
    }
    DataHolder::getInstance()->completed(description_->block, description_->level, stars);
    return lastLands;
}

void ClockScene::shakeReference(float wait, std::function<void()> then) {
    // Shaking around its place, also when the answer comes before the clock has settled there.
    reference_->stopAllActions();
    reference_->runAction(LessonMoves::shake(referencePlace_, wait, std::move(then)));
}

void ClockScene::fadeOutStarOutline(int index, float wait) {
    mv::Node* outline = getChildByName(starOutlineName(index));
    if (!outline) {
        return;
    }
    outline->stopAllActions();
    outline->runAction(LessonMoves::outlineFadeOut(wait));
}
