// The time in words in both languages and styles: the rules' own examples, the edges of the day and of
// the hour, the turn of noon minute by minute, and the accusative after показывают and покажи.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "state/TimeWords.h"
#include "support/UnspokenLanguage.h"

namespace {

// One expected reading: a time on the 24-hour clock and the exact text it must give. Tables of
// these are run through expectWords for one language, style and word case at a time; the later
// tests sweep whole hours or the whole day instead, and look at the spoken pieces and the part of
// the day as well.
struct Case {
    int hour;
    int minute;
    const char* words;
};

// Names a failing row, as in "ru clock accusative 3:30". The nominative goes unmarked, and minutes
// are not padded, so five past three reads 3:5.
std::string label(const char* language, TimeStyle style, WordCase wordCase, const Case& c) {
    return std::string(language) + (style == TimeStyle::Clock ? " clock " : " digital ") +
           (wordCase == WordCase::Accusative ? "accusative " : "") + std::to_string(c.hour) + ":" +
           std::to_string(c.minute);
}

// Compares only the written text; the pieces for the voice have their own tests below. EXPECT_EQ
// lets the loop go on after a mismatch, so one run reports every wrong row of a table.
void expectWords(const char* language, TimeStyle style, WordCase wordCase, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(timeInWords(c.hour, c.minute, language, style, wordCase).text, c.words)
            << label(language, style, wordCase, c);
    }
}

// Up to the half hour the minutes count past the current hour, after it they count down to the
// next: 3:31 leaves 60 - 31 = 29, "twenty-nine minutes to four". Multiples of five drop the word
// "minutes", as 3:25 and 3:40 show, while 3:23 keeps it. Hours are read on a twelve-hour face, so
// 0:30 is "half past twelve", and 12:59 must wrap to "one".
TEST(TimeWords, EnglishClock) {
    expectWords("en", TimeStyle::Clock, WordCase::Nominative,
                {{3, 0, "three o'clock"},
                 {3, 15, "quarter past three"},
                 {3, 30, "half past three"},
                 {3, 45, "quarter to four"},
                 {3, 1, "one minute past three"},
                 {3, 23, "twenty-three minutes past three"},
                 {3, 25, "twenty-five past three"},
                 {3, 29, "twenty-nine minutes past three"},
                 {3, 31, "twenty-nine minutes to four"},
                 {3, 40, "twenty to four"},
                 {3, 59, "one minute to four"},
                 {0, 0, "twelve o'clock"},
                 {12, 0, "twelve o'clock"},
                 {12, 59, "one minute to one"},
                 {23, 59, "one minute to twelve"},
                 {0, 30, "half past twelve"},
                 {15, 10, "ten past three"},
                 {21, 35, "twenty-five to ten"},
                 {13, 14, "fourteen minutes past one"}});
}

// Digits are read as they stand, hour first, so 8:45 is "eight forty-five" and not a quarter to
// nine. Minutes 1 to 9 take "oh", and a full hour says "o'clock" instead of a zero. The hour still
// folds to twelve: 19:42 begins with "seven" and 0:01 with "twelve".
TEST(TimeWords, EnglishDigital) {
    expectWords("en", TimeStyle::Digital, WordCase::Nominative,
                {{15, 15, "three fifteen"},
                 {12, 5, "twelve oh five"},
                 {19, 42, "seven forty-two"},
                 {3, 0, "three o'clock"},
                 {0, 0, "twelve o'clock"},
                 {0, 1, "twelve oh one"},
                 {9, 9, "nine oh nine"},
                 {10, 10, "ten ten"},
                 {12, 59, "twelve fifty-nine"},
                 {23, 59, "eleven fifty-nine"},
                 {13, 30, "one thirty"},
                 {8, 45, "eight forty-five"}});
}

// The switch to counting down comes at minute 40, not after the half hour as in English: 3:39 is
// still thirty-nine minutes of the fourth hour, while 12:40 is "без двадцати час". Before that the
// hour is the running one, named by the ordinal of the next, so 0:01 belongs to "первого". The
// noun follows the number: 21 takes минута, 22 and 24 минуты, 11 минут. Counting down by 5 or 20
// drops the noun, by 1 or 3 keeps it.
TEST(TimeWords, RussianClock) {
    expectWords("ru", TimeStyle::Clock, WordCase::Nominative,
                {{1, 0, "час"},
                 {13, 0, "час"},
                 {3, 0, "три часа"},
                 {5, 0, "пять часов"},
                 {12, 0, "двенадцать часов"},
                 {0, 0, "двенадцать часов"},
                 {3, 15, "четверть четвёртого"},
                 {3, 30, "половина четвёртого"},
                 {3, 45, "без четверти четыре"},
                 {3, 5, "пять минут четвёртого"},
                 {0, 1, "одна минута первого"},
                 {4, 22, "двадцать две минуты пятого"},
                 {3, 35, "тридцать пять минут четвёртого"},
                 {3, 11, "одиннадцать минут четвёртого"},
                 {3, 21, "двадцать одна минута четвёртого"},
                 {3, 24, "двадцать четыре минуты четвёртого"},
                 {3, 39, "тридцать девять минут четвёртого"},
                 {3, 55, "без пяти четыре"},
                 {12, 40, "без двадцати час"},
                 {3, 59, "без одной минуты четыре"},
                 {12, 57, "без трёх минут час"},
                 {12, 59, "без одной минуты час"},
                 {23, 59, "без одной минуты двенадцать"},
                 {6, 30, "половина седьмого"},
                 {7, 15, "четверть восьмого"},
                 {20, 52, "без восьми минут девять"}});
}

// The hour runs from 0 to 23 and is never folded. Minutes are left out when zero, so 0:00 is just
// "ноль часов", and 1:00 says "один час" where the clock style says a bare "час". Hours are
// masculine and minutes feminine, which is why 21:01 needs both "один" and "одна". The 11:11 row
// guards the teens, which take the plural although they end in 1.
TEST(TimeWords, RussianDigital) {
    expectWords("ru", TimeStyle::Digital, WordCase::Nominative,
                {{0, 5, "ноль часов пять минут"},
                 {21, 1, "двадцать один час одна минута"},
                 {15, 40, "пятнадцать часов сорок минут"},
                 {0, 0, "ноль часов"},
                 {1, 0, "один час"},
                 {12, 0, "двенадцать часов"},
                 {22, 0, "двадцать два часа"},
                 {11, 11, "одиннадцать часов одиннадцать минут"},
                 {14, 52, "четырнадцать часов пятьдесят две минуты"},
                 {23, 59, "двадцать три часа пятьдесят девять минут"},
                 {4, 13, "четыре часа тринадцать минут"}});
}

// After показывают and покажи: половину, одну минуту, двадцать одну минуту; the rest unchanged.
TEST(TimeWords, RussianAccusative) {
    // Only feminine forms that are the object itself change: половина and одна минута. In 3:59
    // "одной минуты" is governed by "без" and must stay in the genitive, so applying the
    // accusative to every phrase with a one in it would break that row.
    expectWords("ru", TimeStyle::Clock, WordCase::Accusative,
                {{3, 30, "половину четвёртого"},
                 {0, 1, "одну минуту первого"},
                 {3, 21, "двадцать одну минуту четвёртого"},
                 {3, 31, "тридцать одну минуту четвёртого"},
                 {3, 15, "четверть четвёртого"},
                 {3, 0, "три часа"},
                 {1, 0, "час"},
                 {3, 5, "пять минут четвёртого"},
                 {4, 22, "двадцать две минуты пятого"},
                 {3, 45, "без четверти четыре"},
                 {3, 59, "без одной минуты четыре"},
                 {3, 55, "без пяти четыре"}});
    // At 21:01 only the minutes change: "один час" is masculine and looks the same in both cases.
    // At 10:22 "две минуты" stays too, so the change belongs to minutes ending in one, apart from
    // eleven.
    expectWords("ru", TimeStyle::Digital, WordCase::Accusative,
                {{21, 1, "двадцать один час одну минуту"},
                 {10, 31, "десять часов тридцать одну минуту"},
                 {10, 51, "десять часов пятьдесят одну минуту"},
                 {10, 22, "десять часов двадцать две минуты"},
                 {0, 0, "ноль часов"}});
}

// The word case is passed for every language, so English has to ignore it. All sixty minutes are
// compared at one hour, which takes in the quarters, the half, the full hour and the turn from
// "past" to "to".
TEST(TimeWords, EnglishHasNoCases) {
    for (int minute = 0; minute < 60; ++minute) {
        for (TimeStyle style : {TimeStyle::Clock, TimeStyle::Digital}) {
            EXPECT_EQ(timeInWords(7, minute, "en", style, WordCase::Accusative).text,
                      timeInWords(7, minute, "en", style, WordCase::Nominative).text);
        }
    }
}

// Every hour's first and last minute: the hour names wrap from twelve to one and the day from 23 to 0.
TEST(TimeWords, TheFirstAndLastMinuteOfEveryHour) {
    // Indexed by hour % 12, so "twelve" comes first and serves both 0 and 12.
    const char* english[] = {"twelve", "one",   "two",   "three", "four", "five",
                             "six",    "seven", "eight", "nine",  "ten",  "eleven"};
    // The ordinal of the hour under way, one ahead of the number on the clock: index 0 is
    // "первого", so 0:01 and 12:01 both fall in the first hour.
    const char* runningRussian[] = {"первого",  "второго",  "третьего",      "четвёртого",
                                    "пятого",   "шестого",  "седьмого",      "восьмого",
                                    "девятого", "десятого", "одиннадцатого", "двенадцатого"};
    // The hour about to strike, again indexed by the current hour. Index 0 is one o'clock, written
    // "час" without a number, and index 11 is "двенадцать", which 11:59 and 23:59 lead to.
    const char* comingRussian[] = {"час",  "два",    "три",    "четыре", "пять",        "шесть",
                                   "семь", "восемь", "девять", "десять", "одиннадцать", "двенадцать"};
    for (int hour = 0; hour < 24; ++hour) {
        std::string face = english[hour % 12];
        // Adding one before taking the remainder makes the wrap: hour 11 gives 12 % 12 = 0,
        // "twelve", and hour 23 gives 24 % 12 = 0, the same word.
        std::string next = english[(hour + 1) % 12];
        EXPECT_EQ(timeInWords(hour, 1, "en", TimeStyle::Clock).text, "one minute past " + face) << hour;
        EXPECT_EQ(timeInWords(hour, 59, "en", TimeStyle::Clock).text, "one minute to " + next) << hour;
        // Digits never name the coming hour, so both digital checks use the current one, even at
        // minute 59.
        EXPECT_EQ(timeInWords(hour, 1, "en", TimeStyle::Digital).text, face + " oh one") << hour;
        EXPECT_EQ(timeInWords(hour, 59, "en", TimeStyle::Digital).text, face + " fifty-nine") << hour;
        EXPECT_EQ(timeInWords(hour, 1, "ru", TimeStyle::Clock).text,
                  std::string("одна минута ") + runningRussian[hour % 12])
            << hour;
        EXPECT_EQ(timeInWords(hour, 59, "ru", TimeStyle::Clock).text,
                  std::string("без одной минуты ") + comingRussian[hour % 12])
            << hour;
    }
}

TEST(TimeWords, FromTwentyToTwelveToTwentyPastTwelveMinuteByMinute) {
    // Entry i is the phrase i minutes after 11:40, so index 20 is noon and index 40 is 12:20. Both
    // lists need exactly 41 entries, because the loop below reads each up to index 40.
    const char* english[] = {"twenty to twelve",
                             "nineteen minutes to twelve",
                             "eighteen minutes to twelve",
                             "seventeen minutes to twelve",
                             "sixteen minutes to twelve",
                             "quarter to twelve",
                             "fourteen minutes to twelve",
                             "thirteen minutes to twelve",
                             "twelve minutes to twelve",
                             "eleven minutes to twelve",
                             "ten to twelve",
                             "nine minutes to twelve",
                             "eight minutes to twelve",
                             "seven minutes to twelve",
                             "six minutes to twelve",
                             "five to twelve",
                             "four minutes to twelve",
                             "three minutes to twelve",
                             "two minutes to twelve",
                             "one minute to twelve",
                             "twelve o'clock",
                             "one minute past twelve",
                             "two minutes past twelve",
                             "three minutes past twelve",
                             "four minutes past twelve",
                             "five past twelve",
                             "six minutes past twelve",
                             "seven minutes past twelve",
                             "eight minutes past twelve",
                             "nine minutes past twelve",
                             "ten past twelve",
                             "eleven minutes past twelve",
                             "twelve minutes past twelve",
                             "thirteen minutes past twelve",
                             "fourteen minutes past twelve",
                             "quarter past twelve",
                             "sixteen minutes past twelve",
                             "seventeen minutes past twelve",
                             "eighteen minutes past twelve",
                             "nineteen minutes past twelve",
                             "twenty past twelve"};
    // The two sides of noon are not mirror images: five to twelve is "без пяти двенадцать",
    // without the noun, but five past is "пять минут первого", with it.
    const char* russian[] = {"без двадцати двенадцать",
                             "без девятнадцати минут двенадцать",
                             "без восемнадцати минут двенадцать",
                             "без семнадцати минут двенадцать",
                             "без шестнадцати минут двенадцать",
                             "без четверти двенадцать",
                             "без четырнадцати минут двенадцать",
                             "без тринадцати минут двенадцать",
                             "без двенадцати минут двенадцать",
                             "без одиннадцати минут двенадцать",
                             "без десяти двенадцать",
                             "без девяти минут двенадцать",
                             "без восьми минут двенадцать",
                             "без семи минут двенадцать",
                             "без шести минут двенадцать",
                             "без пяти двенадцать",
                             "без четырёх минут двенадцать",
                             "без трёх минут двенадцать",
                             "без двух минут двенадцать",
                             "без одной минуты двенадцать",
                             "двенадцать часов",
                             "одна минута первого",
                             "две минуты первого",
                             "три минуты первого",
                             "четыре минуты первого",
                             "пять минут первого",
                             "шесть минут первого",
                             "семь минут первого",
                             "восемь минут первого",
                             "девять минут первого",
                             "десять минут первого",
                             "одиннадцать минут первого",
                             "двенадцать минут первого",
                             "тринадцать минут первого",
                             "четырнадцать минут первого",
                             "четверть первого",
                             "шестнадцать минут первого",
                             "семнадцать минут первого",
                             "восемнадцать минут первого",
                             "девятнадцать минут первого",
                             "двадцать минут первого"};
    for (int i = 0; i <= 40; ++i) {
        // Minutes are counted from 11:00, starting at 40. At i = 19 that is 59, so 11:59; at i =
        // 20 it is 60, so the hour becomes 11 + 1 = 12 and the minute 0; at i = 40 it is 80, so
        // 12:20.
        int hour = 11 + (40 + i) / 60;
        int minute = (40 + i) % 60;
        EXPECT_EQ(timeInWords(hour, minute, "en", TimeStyle::Clock).text, english[i])
            << hour << ":" << minute;
        EXPECT_EQ(timeInWords(hour, minute, "ru", TimeStyle::Clock).text, russian[i])
            << hour << ":" << minute;
    }
}

// The voice joins recordings where a phrase's parts meet: the minutes, then the hour.
TEST(TimeWords, APhraseIsSpokenInItsParts) {
    struct PartsCase {
        const char* language;
        TimeStyle style;
        WordCase wordCase;
        int hour;
        int minute;
        // In speaking order. Equality of the vectors checks where the phrase is cut as well as its
        // words.
        std::vector<std::string> parts;
    };
    // The cuts differ by phrase. "twenty-five past" is one piece, but 3:23 splits the number from
    // "minutes past". Digital 19:42 parts the tens from the units, 19:40 has no units piece, and
    // "oh five" stays whole. In Russian the last number word stays with its noun, as in "две
    // минуты", so its gender and ending are settled within one piece, while a "без" phrase with
    // its minutes is not cut at all.
    const PartsCase cases[] = {
        {"en", TimeStyle::Clock, WordCase::Nominative, 3, 25, {"twenty-five past", "three"}},
        {"en", TimeStyle::Clock, WordCase::Nominative, 3, 0, {"three o'clock"}},
        {"en", TimeStyle::Clock, WordCase::Nominative, 3, 23, {"twenty-three", "minutes past", "three"}},
        {"en", TimeStyle::Clock, WordCase::Nominative, 3, 59, {"one", "minute to", "four"}},
        {"en", TimeStyle::Digital, WordCase::Nominative, 19, 42, {"seven", "forty", "two"}},
        {"en", TimeStyle::Digital, WordCase::Nominative, 19, 40, {"seven", "forty"}},
        {"en", TimeStyle::Digital, WordCase::Nominative, 19, 5, {"seven", "oh five"}},
        {"ru", TimeStyle::Clock, WordCase::Accusative, 3, 30, {"половину", "четвёртого"}},
        {"ru", TimeStyle::Clock, WordCase::Nominative, 3, 57, {"без трёх минут", "четыре"}},
        {"ru", TimeStyle::Digital, WordCase::Nominative, 21, 1, {"двадцать один", "час", "одна минута"}},
        {"ru",
         TimeStyle::Digital,
         WordCase::Nominative,
         21,
         52,
         {"двадцать один", "час", "пятьдесят", "две минуты"}},
        {"ru", TimeStyle::Clock, WordCase::Accusative, 3, 21, {"двадцать", "одну минуту", "четвёртого"}},
        {"ru", TimeStyle::Clock, WordCase::Nominative, 3, 30, {"половина", "четвёртого"}},
    };
    for (const PartsCase& c : cases) {
        EXPECT_EQ(timeInWords(c.hour, c.minute, c.language, c.style, c.wordCase).parts, c.parts)
            << c.language << " " << c.hour << ":" << c.minute;
    }
}

// No two times that a face tells apart share their words, and the pieces say the text's words.
TEST(TimeWords, EveryTimeOfTheDayHasWordsOfItsOwn) {
    struct Count {
        const char* language;
        TimeStyle style;
        // 12 * 60 = 720 where 3:15 and 15:15 share their words, 24 * 60 = 1440 where they do not.
        std::size_t distinct;  // the analog face and the English digits read a twelve-hour day
    };
    for (const Count& count : {Count{"en", TimeStyle::Clock, 720}, Count{"en", TimeStyle::Digital, 720},
                               Count{"ru", TimeStyle::Clock, 720}, Count{"ru", TimeStyle::Digital, 1440}}) {
        for (WordCase wordCase : {WordCase::Nominative, WordCase::Accusative}) {
            // Begun anew for each word case, so the accusative has to keep the times apart by
            // itself and phrases of the two cases are not counted together.
            std::set<std::string> phrases;
            for (int hour = 0; hour < 24; ++hour) {
                for (int minute = 0; minute < 60; ++minute) {
                    TimePhrase phrase = timeInWords(hour, minute, count.language, count.style, wordCase);
                    std::string spoken;
                    for (const std::string& part : phrase.parts) {
                        // Pieces carry no blank at either end, because the join below puts exactly
                        // one space between them; a stray one would double it and hide which piece
                        // was at fault.
                        EXPECT_FALSE(part.empty() || part.front() == ' ' || part.back() == ' ')
                            << count.language << " " << hour << ":" << minute;
                        spoken += spoken.empty() ? part : " " + part;
                    }
                    std::string written = phrase.text;
                    // Hyphens become spaces on both sides. The text has "forty-two" where the
                    // pieces are "forty" and "two", yet a piece such as "twenty-five past" keeps
                    // its hyphen, so changing only one side would make equal words differ.
                    std::replace(written.begin(), written.end(), '-', ' ');
                    std::replace(spoken.begin(), spoken.end(), '-', ' ');
                    EXPECT_EQ(spoken, written) << "the pieces say the words of the text";
                    phrases.insert(phrase.text);
                }
            }
            // Too few means that two times a listener must tell apart sound the same; too many
            // means that times twelve hours apart differ where the style should read them alike.
            EXPECT_EQ(phrases.size(), count.distinct) << count.language;
        }
    }
}

// The part of the day at its boundaries, which keep to the sky: the night's dark ends at 5:00, when the
// dawn begins. Russian digits count 24 hours and need none.
TEST(TimeWords, ThePartOfTheDayAtItsBoundaries) {
    struct DayPartCase {
        int hour;
        const char* english;
        const char* russian;
    };
    // Most rows come in pairs around a change: 4 and 5, 11 and 12, 16 and 17, 20 and 21. The
    // languages part at 21, where English turns to "at night" while Russian keeps "вечера" through
    // 23 and says "ночи" from 0.
    const DayPartCase cases[] = {
        {0, "at night", "ночи"},          {4, "at night", "ночи"},          {5, "in the morning", "утра"},
        {11, "in the morning", "утра"},   {12, "in the afternoon", "дня"},  {16, "in the afternoon", "дня"},
        {17, "in the evening", "вечера"}, {20, "in the evening", "вечера"}, {21, "at night", "вечера"},
        {23, "at night", "вечера"},
    };
    for (const DayPartCase& c : cases) {
        // English folds the hour to twelve in both styles, so both need the same words for the
        // part of the day.
        for (TimeStyle style : {TimeStyle::Clock, TimeStyle::Digital}) {
            EXPECT_EQ(dayPartWords(c.hour, "en", style), c.english) << c.hour;
        }
        EXPECT_EQ(dayPartWords(c.hour, "ru", TimeStyle::Clock), c.russian) << c.hour;
        // An absent value, not an empty string: the hour spoken, such as "двадцать один час",
        // already tells evening from morning.
        EXPECT_EQ(dayPartWords(c.hour, "ru", TimeStyle::Digital), std::nullopt) << c.hour;
    }
    // Twelve hours apart, a twelve-hour reading is told apart by its part of the day.
    for (const char* language : {"en", "ru"}) {
        for (int hour = 0; hour < 12; ++hour) {
            // Nine and 21 share a face but must read "in the morning" and "at night". Two absent
            // values would compare equal, so this also fails if a language gives no part of the
            // day in the clock style.
            EXPECT_NE(dayPartWords(hour, language, TimeStyle::Clock),
                      dayPartWords(hour + 12, language, TimeStyle::Clock))
                << language << " " << hour;
        }
    }
}

// Each row of the language table brings its own rules; a language the table lacks hears English.
TEST(TimeWords, EachLanguageOfTheTableTellsTheTimeByItsOwnRules) {
    // The same time is asked of every language here, so the rules show as well as the words:
    // Russian counts down with "без", English with "to".
    EXPECT_EQ(timeInWords(15, 45, "ru", TimeStyle::Clock).text, "без четверти четыре");
    // The empty code stands beside an unknown one, since both have to fall back to English and
    // neither may fail.
    for (const std::string& code : {std::string("en"), unspokenLanguage(), std::string()}) {
        EXPECT_EQ(timeInWords(15, 45, code, TimeStyle::Clock).text, "quarter to four") << code;
    }
}

}  // namespace
