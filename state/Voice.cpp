// The voice: a spoken text to its recordings in the voice's language, and those to the engine's audio.
#include "state/Voice.h"

#include "engine/Audio.h"
#include "engine/Log.h"
#include "state/Languages.h"

// Turns a text's key and a time into recordings and plays them. say() checks the switch and the
// language, clipsFor() has spokenParts cut the text into pieces and the index find them, and the
// engine's audio plays the list. The index is loaded on first use and kept for later phrases.
Voice::Voice() : language_(languageTable().front().code) {}

Voice& Voice::instance() {
    static Voice voice;
    return voice;
}

void Voice::setLanguage(const std::string& languageCode) {
    std::string language = languageFor(languageCode).code;
    if (language != language_) {
        language_ = language;
        // The old index names files of the old language's folder; the next index() loads the new
        // one.
        index_.reset();
    }
}

void Voice::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        stop();
    }
}

bool Voice::hasRecordings() const {
    return languageFor(language_).voiced;
}

const VoiceIndex& Voice::index() {
    if (!index_) {
        index_ = VoiceIndex::load(language_);
    }
    return *index_;
}

std::optional<std::vector<std::string>> Voice::clipsFor(const std::string& key, const SpokenTime& time) {
    return index().clipsFor(spokenParts(key, language_, time));
}

bool Voice::say(const std::string& key, const SpokenTime& time) {
    if (!enabled_ || !hasRecordings()) {
        return false;
    }
    std::optional<std::vector<std::string>> clips = clipsFor(key, time);
    if (!clips) {
        mv::logError("the voice has no recording of a piece of \"%s\" in %s", key.c_str(), language_.c_str());
        // A phrase is not spoken in part, yet the earlier one is still cut.
        stop();
        return false;
    }
    return mv::Audio::instance().playPhrase(*clips);
}

void Voice::stop() {
    mv::Audio::instance().stopPhrase();
}

bool Voice::isSpeaking() const {
    return mv::Audio::instance().isPhrasePlaying();
}
