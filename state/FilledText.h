// A text of the game's tables with its places filled in: "{n}" takes a number, "{what}" another text,
// "{time}" a time in words, "{time:accusative}" the same in the accusative, where the sentence around it
// governs the case ("Часы 2 показывают половину четвёртого").
#pragma once

#include <optional>
#include <string>

#include "state/SpokenTexts.h"

struct TextPlaces {
    std::string number{};
    std::string what{};
    std::optional<SpokenTime> time{};
};

// Places the text has and `places` leaves empty stay as they are; a time is written in the words of
// `languageCode`.
[[nodiscard]] std::string filledText(std::string text, const TextPlaces& places,
                                     const std::string& languageCode);
