// timewords: prints the time in words as the game says it, one time or every minute of the day, so that
// anyone can check the phrases against their own rules; and the voice's recordings a language needs.
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "state/Languages.h"
#include "state/SpokenTexts.h"
#include "state/TimeWords.h"
#include "tools/usage/Usage.h"

namespace {

// Printed on standard output with status 0 when help is asked for, and on standard error with
// status 2 when parseOptions refuses the command line.
constexpr const char* kUsage =
    "usage: timewords --lang CODE --style clock|digital [--case nominative|accusative] [--day-part]\n"
    "                 [HH:MM]\n"
    "       timewords --lang CODE --clips\n"
    "CODE is a language of the game's table (state/languages.json).\n"
    "Prints the time HH:MM (00:00..23:59) in words as the game says it: clock, as an analog clock is\n"
    "read (\"quarter to four\"); digital, as the digits are (\"three forty-five\"). Russian takes the\n"
    "accusative after показывают and покажи. Without a time, prints all 1,440 minutes of the day as lines\n"
    "\"HH:MM<TAB>phrase\". --day-part follows each time with the part of the day, as the game says it where\n"
    "the answer turns on the half of the day and the style's words leave it open (\"six o'clock in the\n"
    "evening\"; not after Russian digits, which count 24 hours).\n"
    "--clips prints the recordings the voice needs for every phrase the game can say in the language,\n"
    "each once, in the order they first occur, as lines \"PLACE<TAB>TEXT<TAB>INDEX<TAB>CARRIER\": PLACE is\n"
    "end for the close of a phrase and lead for a piece that more follows; CARRIER is the first phrase\n"
    "that has the piece, its pieces separated by '|', and INDEX the piece's place in it.\n";

// Filled by parseOptions alone. The optional fields keep "not given" apart from every real value,
// which the choice between the two modes rests on.
struct Options {
    std::string language;
    std::optional<TimeStyle> style;
    WordCase wordCase = WordCase::Nominative;
    bool dayPart = false;
    // Empty means every minute of the day.
    std::optional<std::pair<int, int>> time;
    bool clips = false;
};

// Takes exactly five characters, so the hour needs its leading zero: "07:05" gives {7, 5}, while
// "7:05" fails on its length and "24:00" on its range.
std::optional<std::pair<int, int>> parseTime(const std::string& text) {
    if (text.size() != 5 || text[2] != ':') {
        return std::nullopt;
    }
    // Reads the two digits at `at` and `at + 1`; the length check above keeps both inside the
    // text. Anything but digits gives -1, which the range check below refuses along with 24 or 60.
    auto digits = [&](std::size_t at) -> int {
        char tens = text[at];
        char units = text[at + 1];
        if (tens < '0' || tens > '9' || units < '0' || units > '9') {
            return -1;
        }
        return (tens - '0') * 10 + (units - '0');
    };
    int hour = digits(0);
    int minute = digits(3);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) {
        return std::nullopt;
    }
    return std::make_pair(hour, minute);
}

// Options may come in any order, and a repeated one overwrites the earlier value. The language is
// only stored here; main checks it against the game's languages.
std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // An option that needs a value but stands last matches none of the branches below and ends
        // in the refusing one.
        const bool hasValue = i + 1 < argc;
        if (argument == "--lang" && hasValue) {
            options.language = argv[++i];
        } else if (argument == "--style" && hasValue) {
            const std::string style = argv[++i];
            if (style != "clock" && style != "digital") {
                return std::nullopt;
            }
            options.style = style == "clock" ? TimeStyle::Clock : TimeStyle::Digital;
        } else if (argument == "--case" && hasValue) {
            const std::string wordCase = argv[++i];
            if (wordCase != "nominative" && wordCase != "accusative") {
                return std::nullopt;
            }
            options.wordCase = wordCase == "accusative" ? WordCase::Accusative : WordCase::Nominative;
        } else if (argument == "--day-part") {
            options.dayPart = true;
        } else if (argument == "--clips") {
            // Only one time is taken: once it is set, a second plain argument falls through to the
            // refusal. An empty argument gets in here, as its first character reads as '\0', and
            // parseTime then refuses it by its length.
            options.clips = true;
        } else if (!options.time && argument[0] != '-') {
            options.time = parseTime(argument);
            if (!options.time) {
                return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }
    // Exactly one mode must hold. Phrases need a style; the clip list covers both styles and all
    // times itself, so "--clips 07:05" or "--clips --style clock" satisfies neither test and is
    // refused.
    const bool phrases = options.style.has_value() && !options.clips;
    const bool clipList = options.clips && !options.style && !options.time && !options.dayPart;
    if (!phrases && !clipList) {
        return std::nullopt;
    }
    return options;
}

// Relies on parseOptions having let through only options with a style, since the style is read
// without a check.
void printPhrases(const Options& options) {
    for (int hour = 0; hour < 24; ++hour) {
        for (int minute = 0; minute < 60; ++minute) {
            // A single time goes through the same loop as the whole day. parseTime keeps it within
            // 00:00 to 23:59, so exactly one minute matches and one line is printed, without the
            // time column.
            if (options.time && *options.time != std::make_pair(hour, minute)) {
                continue;
            }
            SpokenTime time{hour, minute, *options.style, options.dayPart};
            std::string words = spokenTimeWords(time, options.language, options.wordCase).text;
            if (options.time) {
                std::printf("%s\n", words.c_str());
            } else {
                std::printf("%02d:%02d\t%s\n", hour, minute, words.c_str());
            }
        }
    }
}

// Appends 2 x 24 x 60 = 2,880 phrases for one key, all of the clock style before the digital ones.
// The order counts, because printClips names the first phrase with a piece as its carrier.
void addTimedPhrases(std::vector<std::vector<std::string>>& phrases, const std::string& key,
                     const std::string& language, bool dayPart) {
    for (TimeStyle style : {TimeStyle::Clock, TimeStyle::Digital}) {
        for (int hour = 0; hour < 24; ++hour) {
            for (int minute = 0; minute < 60; ++minute) {
                phrases.push_back(spokenParts(key, language, {hour, minute, style, dayPart}));
            }
        }
    }
}

// Every phrase of the spoken table in the language: those with a time once for each minute and style,
// then again with the part of the day. Those with it come last, so that a piece the phrases without it
// have keeps the phrase it is cut from, and its recording its bytes.
std::vector<std::vector<std::string>> everyPhrase(const std::string& language) {
    std::vector<std::vector<std::string>> phrases;
    for (const SpokenText& text : spokenTextTable()) {
        if (spokenTextTakesTime(text.key)) {
            addTimedPhrases(phrases, text.key, language, false);
        } else {
            phrases.push_back(spokenParts(text.key, language));
        }
    }
    // Texts without a time are left out of this second pass: they have no part of the day to add
    // and are already in the list.
    for (const SpokenText& text : spokenTextTable()) {
        if (spokenTextTakesTime(text.key)) {
            addTimedPhrases(phrases, text.key, language, true);
        }
    }
    return phrases;
}

// Walks the phrases in everyPhrase's order and prints a piece when its place and text first occur
// together. The same text can thus be printed twice, once as lead and once as end.
void printClips(const std::string& language) {
    // Serves as a set: the key is place and text, and the bool is not read.
    std::map<std::pair<std::string, std::string>, bool> seen;
    for (const std::vector<std::string>& parts : everyPhrase(language)) {
        std::string carrier;
        for (const std::string& part : parts) {
            carrier += carrier.empty() ? part : "|" + part;
        }
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // A phrase of three pieces gives lead, lead, end with the indices 0, 1, 2; a phrase of
            // one piece is an end at index 0.
            const char* place = i + 1 == parts.size() ? "end" : "lead";
            // emplace reports true only for a key that was not there yet. The key holds strings,
            // so places are compared by their text and not by pointer.
            if (seen.emplace(std::make_pair(place, parts[i]), true).second) {
                std::printf("%s\t%s\t%zu\t%s\n", place, parts[i].c_str(), i, carrier.c_str());
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before parseOptions, which would refuse --help as an unknown option and end with
    // status 2.
    if (tools::answeredHelp(argc, argv, kUsage)) {
        return 0;
    }
    std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // A well-formed command line with a language the game does not speak gets the list of spoken
    // languages instead of the whole usage, and the same status 2.
    if (!speaksLanguage(options->language)) {
        std::fprintf(stderr, "timewords: --lang needs a language the game speaks: %s\n",
                     spokenLanguages().c_str());
        return 2;
    }
    if (options->clips) {
        printClips(options->language);
    } else {
        printPhrases(*options);
    }
    return 0;
}
