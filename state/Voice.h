// The game's voice: says a spoken text (with a time where the text has a place for one) in the game's
// language, through the engine's audio, one phrase at a time; silent while switched off, and in a
// language that has no recordings.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "state/SpokenTexts.h"
#include "state/VoiceIndex.h"

class Voice {
public:
    // The one instance: in the language table's first language and switched on until told otherwise.
    static Voice& instance();

    // The language of the recordings (a code of the language table; any other has the first row's). Its
    // index is read on the first phrase.
    void setLanguage(const std::string& languageCode);
    [[nodiscard]] const std::string& language() const { return language_; }
    // Switched off it says nothing and cuts what it was saying.
    void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    // False for a language the table gives no voice: the game plays in it without one.
    [[nodiscard]] bool hasRecordings() const;

    // Says the spoken text `key`, cutting whatever it was saying. False when nothing will be heard:
    // switched off, no recordings in the language, no sound device, a piece without a recording
    // (logged). A key that the table of spoken texts lacks fails with std::out_of_range.
    bool say(const std::string& key, const SpokenTime& time = {});
    void stop();
    [[nodiscard]] bool isSpeaking() const;

    // The recordings of the text `key` in the voice's language, in the order they are spoken; empty
    // when a piece has none.
    [[nodiscard]] std::optional<std::vector<std::string>> clipsFor(const std::string& key,
                                                                   const SpokenTime& time = {});

private:
    Voice();
    const VoiceIndex& index();

    std::string language_;
    bool enabled_ = true;
    std::optional<VoiceIndex> index_;
};
