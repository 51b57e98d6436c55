// What the lesson is still to say, in order. Each phrase waits its time once the one before it has been
// heard to its end, so that two phrases never overlap; the voice cannot tell how long a phrase lasts
// before it has played, so the queue watches it play out.
#pragma once

#include <deque>
#include <functional>

#include "lesson/LessonVoice.h"

class SpeechQueue {
public:
    struct Phrase {
        LessonVoice::Line line;
        // From the end of the phrase before, or from when it is added to a quiet queue.
        float wait = 0.0f;
        // Once the phrase is over: heard to its end, cut, or not to be heard at all.
        std::function<void()> done;
    };

    void add(Phrase phrase);
    // Stops the phrase being said and drops those to come, running each one's `done`.
    void cut();
    // On the frame clock.
    void update(float dt);
    [[nodiscard]] bool isEmpty() const { return phrases_.empty(); }

private:
    void finishFirst();

    std::deque<Phrase> phrases_;
    float waited_ = 0.0f;
    // The first phrase has been started and is still being heard.
    bool speaking_ = false;
};
