// Russian: "четверть четвёртого", "двадцать две минуты пятого", "без пяти четыре"; read from the digits,
// "пятнадцать часов сорок минут". After показывают and покажи the phrase is in the accusative: only
// половина and the feminine one (одна минута) change. Always ё where the word has it.
#include <array>
#include <vector>

#include "state/TimeWords.h"

namespace {

// How the numbers one and two agree with the noun they count; every other number reads alike.
enum class Agreement { Masculine, Feminine, FeminineAccusative };

constexpr std::array<const char*, 20> kUnits = {
    "ноль",         "один",       "два",         "три",        "четыре",       "пять",        "шесть",
    "семь",         "восемь",     "девять",      "десять",     "одиннадцать",  "двенадцать",  "тринадцать",
    "четырнадцать", "пятнадцать", "шестнадцать", "семнадцать", "восемнадцать", "девятнадцать"};
constexpr std::array<const char*, 4> kTens = {"двадцать", "тридцать", "сорок", "пятьдесят"};
// 1..20 in the genitive, after без.
constexpr std::array<const char*, 21> kGenitive = {
    "",           "одной",       "двух",       "трёх",         "четырёх",
    "пяти",       "шести",       "семи",       "восьми",       "девяти",
    "десяти",     "одиннадцати", "двенадцати", "тринадцати",   "четырнадцати",
    "пятнадцати", "шестнадцати", "семнадцати", "восемнадцати", "девятнадцати",
    "двадцати"};
// The hour that is running, 1..12, in the genitive: "пять минут четвёртого".
constexpr std::array<const char*, 13> kOrdinalGenitive = {
    "",         "первого",  "второго",  "третьего", "четвёртого",    "пятого",      "шестого",
    "седьмого", "восьмого", "девятого", "десятого", "одиннадцатого", "двенадцатого"};

std::string unit(int n, Agreement agreement) {
    if (n == 1 && agreement != Agreement::Masculine) {
        return agreement == Agreement::Feminine ? "одна" : "одну";
    }
    if (n == 2 && agreement != Agreement::Masculine) {
        return "две";
    }
    return kUnits[static_cast<std::size_t>(n)];
}

// 0..59.
std::string number(int n, Agreement agreement) {
    if (n < 20) {
        return unit(n, agreement);
    }
    std::string tens = kTens[static_cast<std::size_t>(n / 10 - 2)];
    return n % 10 == 0 ? tens : tens + " " + unit(n % 10, agreement);
}

// The form of the noun after the number n: one (1, 21), few (2-4, 22-24) or many (5-20, 25...).
const char* plural(int n, const char* one, const char* few, const char* many) {
    if (n % 10 == 1 && n % 100 != 11) {
        return one;
    }
    if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14)) {
        return few;
    }
    return many;
}

int faceHour(int hour) {
    int h = hour % 12;
    return h == 0 ? 12 : h;
}

// "пять минут", "одну минуту" (accusative), "двадцать две минуты"; a number of tens and units is
// spoken as the tens and the units with the noun ("двадцать", "две минуты").
std::vector<std::string> minutes(int m, WordCase wordCase) {
    bool accusative = wordCase == WordCase::Accusative;
    Agreement agreement = accusative ? Agreement::FeminineAccusative : Agreement::Feminine;
    std::string units = number(m < 20 ? m : m % 10, agreement) + " " +
                        plural(m, accusative ? "минуту" : "минута", "минуты", "минут");
    if (m < 20) {
        return {units};
    }
    std::string tens = kTens[static_cast<std::size_t>(m / 10 - 2)];
    if (m % 10 == 0) {
        return {tens + " минут"};
    }
    return {tens, units};
}

TimePhrase joined(std::vector<std::string> first, std::vector<std::string> second) {
    first.insert(first.end(), second.begin(), second.end());
    return TimePhrase::ofParts(std::move(first));
}

std::string hours(int h) {
    return number(h, Agreement::Masculine) + " " + plural(h, "час", "часа", "часов");
}

// The digits' hour is spoken as its number and its noun, which the voice has once for every hour.
std::vector<std::string> digitalHours(int h) {
    return {number(h, Agreement::Masculine), plural(h, "час", "часа", "часов")};
}

// The coming hour as the clock will show it: "без пяти четыре", "без двадцати час".
std::string comingHour(int hour) {
    int h = faceHour(hour + 1);
    return h == 1 ? "час" : number(h, Agreement::Masculine);
}

std::string runningHour(int hour) {
    return kOrdinalGenitive[static_cast<std::size_t>(faceHour(hour + 1))];
}

// "без пяти", "без одной минуты", "без трёх минут".
std::string minutesTo(int k) {
    std::string before = std::string("без ") + kGenitive[static_cast<std::size_t>(k)];
    if (k % 5 == 0) {
        return before;
    }
    return before + (k == 1 ? " минуты" : " минут");
}

TimePhrase clockWords(int hour, int minute, WordCase wordCase) {
    if (minute == 0) {
        return TimePhrase::ofParts({faceHour(hour) == 1 ? "час" : hours(faceHour(hour))});
    }
    if (minute == 15) {
        return TimePhrase::ofParts({"четверть", runningHour(hour)});
    }
    if (minute == 30) {
        return TimePhrase::ofParts(
            {wordCase == WordCase::Accusative ? "половину" : "половина", runningHour(hour)});
    }
    if (minute == 45) {
        return TimePhrase::ofParts({"без четверти", comingHour(hour)});
    }
    if (minute < 40) {
        return joined(minutes(minute, wordCase), {runningHour(hour)});
    }
    return TimePhrase::ofParts({minutesTo(60 - minute), comingHour(hour)});
}

TimePhrase digitalWords(int hour, int minute, WordCase wordCase) {
    if (minute == 0) {
        return TimePhrase::ofParts(digitalHours(hour));
    }
    return joined(digitalHours(hour), minutes(minute, wordCase));
}

}  // namespace

TimePhrase russianTimeWords(int hour, int minute, TimeStyle style, WordCase wordCase) {
    return style == TimeStyle::Clock ? clockWords(hour, minute, wordCase)
                                     : digitalWords(hour, minute, wordCase);
}

const char* russianDayPart(int hour, TimeStyle style) {
    if (style == TimeStyle::Digital) {
        return nullptr;  // "восемнадцать часов" says it already
    }
    // Вечер lasts to midnight, as Russian speech has it: "одиннадцать часов вечера".
    if (hour < 5) {
        return "ночи";
    }
    if (hour < 12) {
        return "утра";
    }
    return hour < 17 ? "дня" : "вечера";
}
