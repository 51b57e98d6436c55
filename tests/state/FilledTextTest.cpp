// Texts with their places filled: a number, another text, a time in words in either case, as the
// screen reader's sentences and the lesson's task take them, in English and Russian.
#include <gtest/gtest.h>

#include "state/FilledText.h"
#include "state/SpokenTexts.h"

namespace {

TEST(FilledTextTest, EachPlaceTakesWhatItIsGivenInTheLanguageAndCaseItAsks) {
    struct Case {
        const char* text;
        TextPlaces places;
        const char* language;
        const char* filled;
    };
    const Case cases[] = {
        {"Clock {n} shows {time}",
         {.number = "2", .time = SpokenTime{15, 40, TimeStyle::Clock}},
         "en",
         "Clock 2 shows twenty to four"},
        {"Часы {n} показывают {time:accusative}",
         {.number = "2", .time = SpokenTime{15, 30, TimeStyle::Clock}},
         "ru",
         "Часы 2 показывают половину четвёртого"},
        {"Часы {n} показывают {time}",
         {.number = "3", .time = SpokenTime{15, 30, TimeStyle::Clock}},
         "ru",
         "Часы 3 показывают половина четвёртого"},
        {"Level {n}, open, {what}", {.number = "12", .what = "two stars"}, "en", "Level 12, open, two stars"},
        {"Your clock shows {time}",
         {.time = SpokenTime{9, 5, TimeStyle::Digital}},
         "en",
         "Your clock shows nine oh five"},
        {"{what}: {what}", {.what = "twice"}, "en", "twice: twice"},
        // A place it is not given stays as it is.
        {"Clock {n} shows {time}", {.number = "1"}, "en", "Clock 1 shows {time}"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(filledText(test.text, test.places, test.language), test.filled) << test.text;
    }
}

TEST(FilledTextTest, ASpokenTextIsWrittenWithItsTimeInWords) {
    EXPECT_EQ(spokenSentence("Lesson.SetClock", "en", {7, 15, TimeStyle::Clock}),
              "Set the clock to quarter past seven");
    EXPECT_EQ(spokenSentence("Lesson.FindClock", "ru", {7, 30, TimeStyle::Clock}),
              "Найди часы, которые показывают половину восьмого");
    EXPECT_EQ(spokenSentence("Play", "ru"), "Свободная игра");
}

}  // namespace
