// The lesson scene's voice: the task as the lesson opens and again on the speaker button, praise and
// "try again" or a lost level's right answer (after what was wrong, where it says that) once the
// lesson's own sounds have rung, and silence when the child answers or leaves.
#include "lesson/ClockScene.h"

#include "clocks/CircleClock.h"
#include "clocks/RandomTime.h"
#include "engine/Audio.h"
#include "state/Voice.h"

void ClockScene::onEnter() {
    ColorLayer::onEnter();
    RandomTime::restore(drawn_);
    say(LessonVoice::opening(exercise_.kind, spokenTime()));
}

void ClockScene::addSpeakerButton() {
    speakerButton_ = mv::Button::create("img/speaker.png");
    speakerButton_->setName(kSpeakerName);
    // The back button's mirror, beside the reference clock.
    speakerButton_->setPosition(visibleSize_.width - SceneParts::kCornerInset,
                                visibleSize_.height - SceneParts::kCornerInset);
    speakerButton_->setTouchHandler([this](mv::Button*, mv::Button::Event event) {
        if (event == mv::Button::Event::Ended) {
            speakAgain();
        }
    });
    addChild(speakerButton_, kScreenButtonZ);
}

void ClockScene::speakAgain() {
    silence();
    say(LessonVoice::onSpeaker(exercise_.kind, spokenTime()));
}

LessonVoice::Time ClockScene::spokenTime() const {
    LessonVoice::Time time;
    if (exercise_.kind == ExerciseKind::FreePlay) {
        circleClock_->getTime(time.hour, time.minute);
    } else {
        RandomTime::getTimeAt(time.hour, time.minute, 0);
    }
    time.halfOfDayMatters = LessonVoice::halfOfDayMatters(exercise_);
    return time;
}

void ClockScene::say(const LessonVoice::Line& line) {
    Voice::instance().say(line.key, line.time);
}

void ClockScene::praiseOnceLanded(float lastStarLands) {
    speech_.add({{LessonVoice::nextPraise(), {}}, lastStarLands + LessonVoice::kSoundRings, nullptr});
}

void ClockScene::sayAfterWrong(float wait) {
    if (tries_ < 3) {
        speech_.add({{LessonVoice::nextTryAgain(), {}}, wait, nullptr});
    } else {
        speech_.add({LessonVoice::rightAnswer(exercise_.kind, spokenTime()), wait, nullptr});
    }
}

void ClockScene::explainMistake(const LessonVoice::Line& line, std::function<void()> done) {
    speech_.add({line, LessonVoice::kSoundRings, std::move(done)});
    sayAfterWrong(LessonVoice::kBetweenPhrases);
}

bool ClockScene::voiceHeard() const {
    const Voice& voice = Voice::instance();
    return voice.isEnabled() && voice.hasRecordings() && mv::Audio::instance().isAvailable();
}

void ClockScene::silence() {
    speech_.cut();
    Voice::instance().stop();
}
