// Texts with their places filled in.
#include "state/FilledText.h"

namespace {

// Fills a text's places in a fixed order, number, then other text, then time, so a place that
// arrives inside an earlier value is filled by the later pass.
void replaceAll(std::string& text, const std::string& place, const std::string& with) {
    // The search resumes behind the inserted text, so a value containing its own place is not
    // replaced again and the loop ends.
    for (std::size_t at = text.find(place); at != std::string::npos;
         at = text.find(place, at + with.size())) {
        text.replace(at, place.size(), with);
    }
}

}  // namespace

std::string filledText(std::string text, const TextPlaces& places, const std::string& languageCode) {
    if (!places.number.empty()) {
        replaceAll(text, "{n}", places.number);
    }
    if (!places.what.empty()) {
        replaceAll(text, "{what}", places.what);
    }
    if (places.time) {
        const SpokenTime& time = *places.time;
        for (WordCase wordCase : {WordCase::Accusative, WordCase::Nominative}) {
            const std::string place = wordCase == WordCase::Accusative ? "{time:accusative}" : "{time}";
            if (text.find(place) != std::string::npos) {
                replaceAll(text, place, spokenTimeWords(time, languageCode, wordCase).text);
            }
        }
    }
    return text;
}
