// The lesson's phrases, one after another.
#include "lesson/SpeechQueue.h"

#include <utility>

#include "state/Voice.h"

// Update counts the front phrase's wait, starts it and polls the voice until it falls silent;
// finishFirst then removes it and runs its callback.
void SpeechQueue::add(Phrase phrase) {
    phrases_.push_back(std::move(phrase));
}

void SpeechQueue::cut() {
    std::deque<Phrase> dropped;
    // Emptied before the callbacks run, so a phrase added by a `done` survives this cut.
    dropped.swap(phrases_);
    if (speaking_) {
        Voice::instance().stop();
    }
    speaking_ = false;
    waited_ = 0.0f;
    for (Phrase& phrase : dropped) {
        if (phrase.done) {
            phrase.done();
        }
    }
}

void SpeechQueue::update(float dt) {
    if (phrases_.empty()) {
        return;
    }
    if (speaking_) {
        if (!Voice::instance().isSpeaking()) {
            finishFirst();
        }
        return;
    }
    waited_ += dt;
    if (waited_ < phrases_.front().wait) {
        return;
    }
    const LessonVoice::Line& line = phrases_.front().line;
    speaking_ = Voice::instance().say(line.key, line.time);
    // A phrase that does not start is over at once, so the queue cannot stall on it.
    if (!speaking_) {
        finishFirst();
    }
}

// `done` comes last: it may add phrases or cut the queue.
void SpeechQueue::finishFirst() {
    // Moved out first, since pop_front destroys its phrase.
    std::function<void()> done = std::move(phrases_.front().done);
    phrases_.pop_front();
    speaking_ = false;
    waited_ = 0.0f;
    if (done) {
        done();
    }
}
