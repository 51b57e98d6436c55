// The lesson scene's voice: the task as the lesson opens and again on the speaker button, praise and
// "try again" (after what was wrong, where it says that) once the lesson's own sounds have rung, and
// silence when the child answers or leaves.
#include "lesson/ClockScene.h"

#include "clocks/CircleClock.h"
#include "clocks/RandomTime.h"
#include "engine/Audio.h"
#include "state/Voice.h"

void ClockScene::onEnter() {
    ColorLayer::onEnter();
    int hour = 0;
    int minute = 0;
    spokenTime(hour, minute);
    say(LessonVoice::opening(exercise_.kind, hour, minute));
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
    int hour = 0;
    int minute = 0;
    spokenTime(hour, minute);
    say(LessonVoice::onSpeaker(exercise_.kind, hour, minute));
}

void ClockScene::spokenTime(int& hour, int& minute) const {
    if (exercise_.kind == ExerciseKind::FreePlay) {
        circleClock_->getTime(hour, minute);
    } else {
        RandomTime::getTimeAt(hour, minute, 0);
    }
}

void ClockScene::say(const LessonVoice::Line& line) {
    Voice::instance().say(line.key, line.time);
}

void ClockScene::praiseOnceLanded(float lastStarLands) {
    speech_.add({{LessonVoice::nextPraise(), {}}, lastStarLands + LessonVoice::kSoundRings, nullptr});
}

void ClockScene::askToTryAgain() {
    speech_.add({{LessonVoice::nextTryAgain(), {}}, LessonVoice::kSoundRings, nullptr});
}

void ClockScene::explainMistake(const LessonVoice::Line& line, std::function<void()> done) {
    speech_.add({line, LessonVoice::kSoundRings, std::move(done)});
    speech_.add({{LessonVoice::nextTryAgain(), {}}, LessonVoice::kBetweenPhrases, nullptr});
}

bool ClockScene::voiceHeard() const {
    const Voice& voice = Voice::instance();
    return voice.isEnabled() && voice.hasRecordings() && mv::Audio::instance().isAvailable();
}

void ClockScene::silence() {
    speech_.cut();
    Voice::instance().stop();
}
