// The voice: every phrase the game can say has its recordings, each recording is slow enough for a child,
// as loud as the others, free of clicks and long pauses, and the Russian words carry their stress where
// the language has it.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "ResourceCheck.h"
#include "SdlLibraries.h"
#include "engine/Files.h"
#include "state/Languages.h"
#include "state/SpokenTexts.h"
#include "state/VoiceIndex.h"

namespace mv::content {
namespace {
namespace fs = std::filesystem;

constexpr double kSilence = 0.001;  // the game's own threshold for the ends of a clip

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

VoiceIndex indexOf(const std::string& language) {
    return VoiceIndex::parse(readText(resourceRoot() / "voice" / language / VoiceIndex::kFileName),
                             "voice/" + language + "/");
}

// The index's lines: file, place, text.
std::vector<std::vector<std::string>> indexLines(const std::string& language) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(readText(resourceRoot() / "voice" / language / VoiceIndex::kFileName));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');) {
            fields.push_back(field);
        }
        lines.push_back(fields);
    }
    return lines;
}

// A language without a voice in the language table has no recordings: the game plays in it without the
// voice.
TEST(Voice, EveryPhraseTheGameCanSayHasItsRecordings) {
    for (const LanguageRow& row : languageTable()) {
        const std::string language = row.code;
        if (!row.voiced) {
            EXPECT_FALSE(fs::exists(resourceRoot() / "voice" / language))
                << "resources/voice/" << language << "/ holds recordings that the language table gives "
                << language << " no voice for";
            continue;
        }
        const VoiceIndex index = indexOf(language);
        ASSERT_GT(index.size(), 100u)
            << "resources/voice/" << language << "/ holds no recordings: make them with "
            << "tools/content/make_voice.py " << language << " (after a build, with the voice of its row "
            << "in state/languages.json and, where the synthesiser errs, its pronunciations in content/voice/"
            << language
            << ".txt); a language that no synthesiser speaks has \"voice\": null in its row, and the "
            << "game plays in it without the voice";
        int phrases = 0;
        std::set<std::string> used;
        for (const SpokenText& text : spokenTextTable()) {
            std::vector<SpokenTime> times = {SpokenTime{}};
            if (spokenTextTakesTime(text.key)) {
                times.clear();
                // With and without the part of the day that follows the time where the answer turns on
                // the half of the day.
                for (bool dayPart : {false, true}) {
                    for (TimeStyle style : {TimeStyle::Clock, TimeStyle::Digital}) {
                        for (int minute = 0; minute < 24 * 60; ++minute) {
                            times.push_back({minute / 60, minute % 60, style, dayPart});
                        }
                    }
                }
            }
            for (const SpokenTime& time : times) {
                auto clips = index.clipsFor(spokenParts(text.key, language, time));
                ASSERT_TRUE(clips) << language << " " << text.key << " " << time.hour << ":" << time.minute;
                used.insert(clips->begin(), clips->end());
                ++phrases;
            }
        }
        std::cout << language << ": " << phrases << " phrases from " << used.size() << " recordings\n";
        // No recording is left over, and every one the index names is there.
        EXPECT_EQ(used.size(), index.size()) << language;
        std::set<std::string> files;
        for (const auto& entry : fs::directory_iterator(resourceRoot() / "voice" / language)) {
            if (entry.path().extension() == ".mp3") {
                files.insert("voice/" + language + "/" + entry.path().filename().string());
            }
        }
        EXPECT_EQ(files, used) << language;
    }
}

// The syllables of a text: every Russian vowel letter is one; an English word has one for each group of
// vowels, less a silent final e ("five", "minutes").
int syllables(const std::string& text) {
    static const std::string kRussianVowels[] = {"а", "е", "ё", "и", "о", "у", "ы", "э", "ю",
                                                 "я", "А", "Е", "И", "О", "У", "Э", "Я"};
    int count = 0;
    std::istringstream words(text);
    for (std::string word; std::getline(words, word, ' ');) {
        std::string latin;
        int russian = 0;
        for (std::size_t i = 0; i < word.size(); ++i) {
            for (const std::string& v : kRussianVowels) {
                russian += word.compare(i, v.size(), v) == 0 ? 1 : 0;
            }
            char c = static_cast<char>(std::tolower(static_cast<unsigned char>(word[i])));
            latin += (c >= 'a' && c <= 'z') || c == '-' ? c : ' ';
        }
        if (russian > 0) {
            count += russian;
            continue;
        }
        std::istringstream pieces(latin);
        for (std::string piece; pieces >> piece;) {
            for (std::size_t dash; (dash = piece.find('-')) != std::string::npos;) {
                piece[dash] = ' ';
            }
            std::istringstream parts(piece);
            for (std::string part; parts >> part;) {
                if (std::size_t teen = part.find("eteen"); teen != std::string::npos) {
                    part.erase(teen, 1);  // "nineteen"
                }
                if (part.size() > 3 && part.ends_with("es") &&
                    std::string("sxzcg").find(part[part.size() - 3]) == std::string::npos) {
                    part.resize(part.size() - 2);
                } else if (part.size() > 2 && part.ends_with("e") && !part.ends_with("le") &&
                           !part.ends_with("ee")) {
                    part.resize(part.size() - 1);
                }
                int groups = 0;
                bool inVowels = false;
                for (char c : part) {
                    bool vowel = std::string("aeiouy").find(c) != std::string::npos;
                    groups += vowel && !inVowels ? 1 : 0;
                    inVowels = vowel;
                }
                count += std::max(groups, 1);
            }
        }
    }
    return std::max(count, 1);
}

struct Measured {
    double seconds = 0;     // between the first and last sounding sample
    double loudnessDb = 0;  // RMS over the 10 ms frames within 30 dB of the loudest
    double peak = 0;
    double longestPause = 0;  // the longest silence inside
    double largestStep = 0;   // the largest change between two samples
};

Measured measure(const Pcm& pcm) {
    Measured m;
    const auto& x = pcm.samples;
    auto level = [&](std::size_t i) { return std::abs(x[i] / 32768.0); };
    std::size_t first = 0;
    while (first < x.size() && level(first) <= kSilence) {
        ++first;
    }
    std::size_t end = x.size();
    while (end > first && level(end - 1) <= kSilence) {
        --end;
    }
    m.seconds = static_cast<double>(end - first) / pcm.rate;
    const std::size_t frame = static_cast<std::size_t>(pcm.rate / 100);
    std::vector<double> energies;
    for (std::size_t at = first; at + frame <= end; at += frame) {
        double energy = 0;
        for (std::size_t i = at; i < at + frame; ++i) {
            energy += level(i) * level(i);
        }
        energies.push_back(energy / static_cast<double>(frame));
    }
    double top = energies.empty() ? 0 : *std::max_element(energies.begin(), energies.end());
    double sum = 0;
    int counted = 0;
    for (double energy : energies) {
        if (energy > top * 1e-3) {
            sum += energy;
            ++counted;
        }
    }
    m.loudnessDb = counted ? 10 * std::log10(sum / counted) : -100;
    std::size_t quiet = 0;
    for (std::size_t i = first; i < end; ++i) {
        m.peak = std::max(m.peak, level(i));
        quiet = level(i) <= kSilence ? quiet + 1 : 0;
        m.longestPause = std::max(m.longestPause, static_cast<double>(quiet) / pcm.rate);
        if (i > first) {
            m.largestStep = std::max(m.largestStep, std::abs(x[i] - x[i - 1]) / 32768.0);
        }
    }
    return m;
}

// Slow enough for a child, yet not drawn out: from about one and a half to five syllables a second. Every one
// as loud as the rest, none near clipping; no click where it starts or stops or inside; no pause a child
// would hear as the end of the sentence, inside a recording or (since the game joins them on the sample
// after their sound) between two.
TEST(Voice, EveryRecordingIsSlowEvenCleanAndWithoutLongPauses) {
    for (const LanguageRow& row : languageTable()) {
        const std::string language = row.code;
        double quietest = 0;
        double loudest = -100;
        for (const std::vector<std::string>& line : indexLines(language)) {
            ASSERT_EQ(line.size(), 3u);
            const fs::path file = resourceRoot() / "voice" / language / line[0];
            std::string fault;
            auto pcm = decodeSound(file, fault);
            ASSERT_TRUE(pcm) << file << ": " << fault;
            const Measured m = measure(*pcm);
            const double perSyllable = m.seconds / syllables(line[2]);
            // The recordings are cut to 3.6 syllables a second at most as Festival counts them, from
            // the first sound to the last; a faint closing consonant can fall below the silence here.
            EXPECT_GT(perSyllable, 0.2) << line[2] << " is spoken too fast for a child";
            EXPECT_LT(perSyllable, 0.75) << line[2] << " is drawn out";
            EXPECT_NEAR(m.loudnessDb, -20.0, 1.0) << line[2];
            EXPECT_LT(m.peak, 0.95) << line[2];
            EXPECT_LT(m.largestStep, 0.3) << line[2] << " clicks";
            EXPECT_LT(m.longestPause, 0.08) << line[2];
            quietest = std::min(quietest, m.loudnessDb);
            loudest = std::max(loudest, m.loudnessDb);
        }
        std::cout << language << ": loudness from " << quietest << " to " << loudest << " dBFS\n";
    }
}

// Each word's stressed vowel, counted from 1, as the language has it; the clitics без and на have none
// of their own.
const std::map<std::string, int> kRussianStress = {
    {"час", 1},           {"часа", 2},         {"часов", 2},      {"часы", 2},         {"часах", 2},
    {"ноль", 1},          {"один", 2},         {"одна", 2},       {"одну", 2},         {"одной", 2},
    {"два", 1},           {"две", 1},          {"двух", 1},       {"три", 1},          {"трёх", 1},
    {"четыре", 2},        {"четырёх", 3},      {"пять", 1},       {"пяти", 2},         {"шесть", 1},
    {"шести", 2},         {"семь", 1},         {"семи", 2},       {"восемь", 1},       {"восьми", 2},
    {"девять", 1},        {"девяти", 3},       {"десять", 1},     {"десяти", 3},       {"одиннадцать", 2},
    {"одиннадцати", 2},   {"двенадцать", 2},   {"двенадцати", 2}, {"тринадцать", 2},   {"тринадцати", 2},
    {"четырнадцать", 2},  {"четырнадцати", 2}, {"пятнадцать", 2}, {"пятнадцати", 2},   {"шестнадцать", 2},
    {"шестнадцати", 2},   {"семнадцать", 2},   {"семнадцати", 2}, {"восемнадцать", 3}, {"восемнадцати", 3},
    {"девятнадцать", 3},  {"девятнадцати", 3}, {"двадцать", 1},   {"двадцати", 3},     {"тридцать", 1},
    {"сорок", 1},         {"пятьдесят", 3},    {"минута", 2},     {"минуту", 2},       {"минуты", 2},
    {"минут", 2},         {"четверть", 1},     {"четверти", 1},   {"половина", 3},     {"половину", 3},
    {"первого", 1},       {"второго", 2},      {"третьего", 1},   {"четвёртого", 2},   {"пятого", 1},
    {"шестого", 2},       {"седьмого", 2},     {"восьмого", 2},   {"девятого", 2},     {"десятого", 2},
    {"одиннадцатого", 2}, {"двенадцатого", 2}, {"найди", 2},      {"которые", 2},      {"показывают", 2},
    {"показывает", 2},    {"покажи", 3},       {"эти", 1},        {"короткая", 2},     {"стрелка", 1},
    {"молодец", 3},       {"правильно", 1},    {"отлично", 2},    {"попробуй", 2},     {"ещё", 2},
    {"раз", 1},           {"посмотри", 3},     {"давай", 2},      {"время", 1},        {"свободная", 2},
    {"игра", 2},          {"журнал", 2},       {"правильный", 1}, {"ответ", 2},        {"утра", 2},
    {"дня", 1},           {"вечера", 1},       {"ночи", 1}};
const std::set<std::string> kClitics = {"без", "на"};

std::string lowered(std::string word) {
    static const std::map<std::string, std::string> kCapitals = {
        {"Н", "н"}, {"П", "п"}, {"М", "м"}, {"О", "о"}, {"Д", "д"}, {"К", "к"},
        {"Э", "э"}, {"Ч", "ч"}, {"В", "в"}, {"Ж", "ж"}, {"С", "с"}};
    for (const auto& [capital, small] : kCapitals) {
        if (word.compare(0, capital.size(), capital) == 0) {
            return small + word.substr(capital.size());
        }
    }
    return word;
}

// The phones Festival spoke each word of each recording with (content/voice/ru-phones.txt, written
// by the run that made the recordings): its stressed vowels are phones of their own (aa ee ii oo uu yy).
TEST(Voice, RussianWordsCarryTheirStress) {
    const std::set<std::string> stressed = {"aa", "ee", "ii", "oo", "uu", "yy"};
    const std::set<std::string> vowels = {"aa", "ee", "ii", "oo", "uu", "yy", "a",
                                          "e",  "i",  "y",  "u",  "ae", "ay", "ur"};
    std::map<std::string, std::vector<std::string>> wordsOfFile;
    std::istringstream record(readText(fs::path(MIRVALDEX_SOURCE_DIR) / "content/voice/ru-phones.txt"));
    int words = 0;
    for (std::string line; std::getline(record, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string file, word, phones;
        std::getline(fields, file, '\t');
        std::getline(fields, word, '\t');
        std::getline(fields, phones);
        wordsOfFile[file].push_back(word);
        word = lowered(word);
        std::istringstream split(phones);
        int vowel = 0;
        std::vector<int> stresses;
        for (std::string phone; split >> phone;) {
            if (vowels.count(phone)) {
                ++vowel;
                if (stressed.count(phone)) {
                    stresses.push_back(vowel);
                }
            }
        }
        ++words;
        if (kClitics.count(word)) {
            continue;
        }
        auto expected = kRussianStress.find(word);
        ASSERT_NE(expected, kRussianStress.end()) << "no stress known for " << word << " in " << file;
        EXPECT_EQ(stresses, std::vector<int>{expected->second}) << word << " in " << file << ": " << phones;
    }
    EXPECT_GT(words, 200);
    // The record covers every word of every Russian recording.
    for (const std::vector<std::string>& line : indexLines("ru")) {
        std::vector<std::string> spokenWords;
        std::istringstream split(line[2]);
        for (std::string word; split >> word;) {
            spokenWords.push_back(word.substr(0, word.find_last_not_of(",.!?:") + 1));
        }
        EXPECT_EQ(wordsOfFile[line[0]], spokenWords) << line[0];
    }
}

}  // namespace
}  // namespace mv::content
