// The voice: a spoken text in each language to its recordings, the index that finds them, and a voice
// that is switched off saying nothing.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "state/Languages.h"
#include "state/SpokenTexts.h"
#include "state/Texts.h"
#include "state/Voice.h"
#include "state/VoiceIndex.h"
#include "support/TempFolder.h"
#include "support/UnspokenLanguage.h"

namespace {

// Follows a spoken text from its key to the loudspeaker. spokenParts turns a key, a language and a
// time into phrases, VoiceIndex finds a recording for each phrase, and Voice joins the two and
// plays the clips. The text and index tests need no audio device; the VoiceTest fixture opens one
// on SDL's dummy driver. The voice, the audio engine and the resource root are shared by the whole
// process, so the tests that change them set them back.
TEST(SpokenTexts, ATimeTakesItsPlaceInTheCaseTheSentenceGovernsAndAsTheExerciseReadsIt) {
    struct Case {
        const char* key;
        const char* language;
        // Hour, minute, style and, as an optional fourth value, whether to name the part of the
        // day; {} stands in for texts that take no time.
        SpokenTime time;
        std::vector<std::string> parts;
    };
    // In Clock style Russian counts towards the coming hour: 15:30 is "половину четвёртого", half
    // of the fourth. In Digital style English goes down to twelve hours (19:42 is "seven",
    // "forty", "two"), while Russian keeps twenty-four, and 19:30 names no part of the day there
    // even when asked to.
    const Case cases[] = {
        {"Lesson.FindClock",
         "en",
         {15, 30, TimeStyle::Clock},
         {"Find the clock that shows", "half past", "three"}},
        {"Lesson.FindClock",
         "ru",
         {15, 30, TimeStyle::Clock},
         {"Найди часы, которые показывают", "половину", "четвёртого"}},
        {"Lesson.SetClock", "ru", {0, 1, TimeStyle::Clock}, {"Покажи на часах", "одну минуту", "первого"}},
        {"Lesson.SetClock",
         "en",
         {19, 42, TimeStyle::Digital},
         {"Set the clock to", "seven", "forty", "two"}},
        {"Lesson.ClockShows",
         "ru",
         {21, 1, TimeStyle::Digital},
         {"Эти часы показывают", "двадцать один", "час", "одну минуту"}},
        {"Time.Alone", "ru", {3, 30, TimeStyle::Clock}, {"половина", "четвёртого"}},
        {"Lesson.ShortHand", "en", {}, {"The short hand shows the hours"}},
        {"Praise.WellDone", "ru", {}, {"Молодец!"}},
        // The part of the day, where asked for, closes the time and keeps its case after the accusative.
        {"Lesson.FindClock",
         "ru",
         {19, 30, TimeStyle::Clock, true},
         {"Найди часы, которые показывают", "половину", "восьмого", "вечера"}},
        {"Lesson.SetClock",
         "en",
         {7, 42, TimeStyle::Digital, true},
         {"Set the clock to", "seven", "forty", "two", "in the morning"}},
        {"Lesson.SetClock",
         "ru",
         {19, 30, TimeStyle::Digital, true},
         {"Покажи на часах", "девятнадцать", "часов", "тридцать минут"}},
        {"Lesson.RightAnswer",
         "ru",
         {20, 45, TimeStyle::Clock, true},
         {"Правильный ответ:", "без четверти", "девять", "вечера"}},
        {"Lesson.RightAnswer",
         "en",
         {0, 1, TimeStyle::Clock, true},
         {"The right answer is", "one", "minute past", "twelve", "at night"}},
    };
    for (const Case& c : cases) {
        // The split counts as well as the words, because each part is later looked up as a
        // recording of its own.
        EXPECT_EQ(spokenParts(c.key, c.language, c.time), c.parts) << c.key << " " << c.language;
    }
    // The written sentence, as the live region has it.
    EXPECT_EQ(spokenSentence("Lesson.SetClock", "ru", {7, 30, TimeStyle::Clock, true}),
              "Покажи на часах половину восьмого утра");
    // Written out, the minutes are one hyphenated word, where spokenParts gives "forty" and "two"
    // apart.
    EXPECT_EQ(spokenSentence("Lesson.FindClock", "en", {18, 42, TimeStyle::Digital, true}),
              "Find the clock that shows six forty-two in the evening");
    EXPECT_THROW((void)spokenParts("NoSuchText", "en"), std::out_of_range);
}

// A text that lost its time in one language would leave the time out there (that every text is there
// in every language, TextsTest checks).
TEST(SpokenTexts, EveryLanguageGivesTheTimeAPlaceWhereTheOthersDo) {
    for (const SpokenText& text : spokenTextTable()) {
        for (const LanguageText& said : text.texts) {
            // The search leaves out the closing brace, so a placeholder that merely begins with
            // "{time" counts too. Comparing two booleans catches a missing placeholder as well as
            // a surplus one.
            EXPECT_EQ(said.text.find("{time") != std::string::npos, spokenTextTakesTime(text.key))
                << text.key << " in " << said.language;
        }
    }
}

// The menus' choices are spoken in the words the screen shows them with.

TEST(SpokenTexts, TheMenusChoicesAreSaidAsTheScreenWritesThem) {
    for (const char* key : {"Hour", "Minute", "Time", "Statistics", "Play"}) {
        // at(0) throws, and so fails the test, should a key give no parts.
        std::string spoken = spokenParts(key, "en").at(0);
        for (char& c : spoken) {
            // toupper is undefined for negative values, which a plain char can hold, hence the
            // cast first. The screen's words are in capitals, so the spoken ones are raised to
            // match.
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        for (const TextEntry& text : textTable()) {
            if (text.key == key) {
                EXPECT_EQ(spoken, textInLanguage(text.texts, "en", text.key)) << key;
            }
        }
    }
    for (const auto& group : {spoken::kPraise, spoken::kTryAgain}) {
        for (const char* key : group) {
            // These phrases are said with no time given, so a placeholder in one would have
            // nothing to fill it.
            EXPECT_FALSE(spokenTextTakesTime(key)) << key;
        }
    }
}

// An index line is a file, a role and a phrase, parted by tabs. The last phrase of a sentence
// takes its "end" recording and those before it their "lead" one.
TEST(VoiceIndex, APieceHasOneRecordingToCloseAPhraseAndAnotherToLeadOn) {
    const VoiceIndex index = VoiceIndex::parse(
        "# a comment\n"
        "end-three.mp3\tend\tthree\n"
        "lead-three.mp3\tlead\tthree\n"
        "lead-past.mp3\tlead\ttwenty past\n"
        "broken line\n"
        "x.mp3\tmiddle\tthree\n",
        "voice/en/");
    // Three of the six lines count: the comment, the line without tabs and the unknown role
    // "middle" are passed over without spoiling the rest.
    EXPECT_EQ(index.size(), 3u);
    EXPECT_EQ(index.clipsFor({"twenty past", "three"}),
              (std::vector<std::string>{"voice/en/lead-past.mp3", "voice/en/end-three.mp3"}));
    // The same word twice gives two different files, as the place in the sentence decides and not
    // the word.
    EXPECT_EQ(index.clipsFor({"three", "three"}),
              (std::vector<std::string>{"voice/en/lead-three.mp3", "voice/en/end-three.mp3"}));
    // "twenty past" has no "end" recording, so the whole sentence yields nothing instead of a part
    // of it.
    EXPECT_FALSE(index.clipsFor({"three", "twenty past"}));
}

// An index padded past its cap with comment lines is refused unread, naming the file and the cap; the
// same lines at the cap load.
TEST(VoiceIndex, AnIndexBeyondItsCapIsRefusedUnread) {
    TempFolder resources("mirvaldex-voice-index-");
    const std::string line = "end-three.mp3\tend\tthree\n";
    // Both sides of the limit: a file of exactly the cap must load, and one byte more must not.
    for (std::size_t size : {VoiceIndex::kMaxFileBytes, VoiceIndex::kMaxFileBytes + 1}) {
        SCOPED_TRACE(size);
        std::filesystem::create_directories(resources.file("voice/en"));
        // The 2 stands for '#' and the last newline, so the file comes to exactly `size` bytes: 24
        // for the line, 131046 spaces and 2 make 131072. Binary mode keeps a newline at one byte,
        // and the temporary stream closes at the end of the statement, before the index is read.
        std::ofstream(resources.file("voice/en/clips.txt"), std::ios::binary)
            << line << '#' << std::string(size - line.size() - 2, ' ') << '\n';
        mv::Files::setResourceRoot(resources.path());
        ::testing::internal::CaptureStderr();
        VoiceIndex index = VoiceIndex::load("en");
        std::string log = ::testing::internal::GetCapturedStderr();
        // Put back before the checks, so that later tests find the shipped resources whatever
        // happens here.
        mv::Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
        bool refused = size > VoiceIndex::kMaxFileBytes;
        EXPECT_EQ(index.size(), refused ? 0u : 1u);
        // Checked both ways: the message must be there for the larger file and absent for the one
        // at the cap.
        EXPECT_EQ(log.find("clips.txt: it holds more than the 131072 bytes") != std::string::npos, refused)
            << log;
    }
}

class VoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        mv::setLogQuiet(true);
        mv::Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
        // Must come before open(), as SDL reads the variable when it starts its audio.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // If this fails, GoogleTest skips the test's body but still runs TearDown.
        ASSERT_TRUE(mv::Audio::instance().open());
        Voice::instance().setEnabled(true);
    }
    // The voice outlives the test, so its language and switch go back to what the next test
    // expects.
    void TearDown() override {
        Voice::instance().setLanguage("en");
        Voice::instance().setEnabled(true);
        mv::Audio::instance().close();
    }
};

TEST_F(VoiceTest, SaysAPromptWithItsTimeInTheVoicesLanguage) {
    Voice& voice = Voice::instance();
    voice.setLanguage("ru");
    // 3:30 is three phrases, hence two "lead" clips and a closing "end" one.
    EXPECT_EQ(voice.clipsFor("Lesson.FindClock", {3, 30, TimeStyle::Clock}),
              (std::vector<std::string>{"voice/ru/lead-naydi_chasy_kotorye_pokazyvayut.mp3",
                                        "voice/ru/lead-polovinu.mp3", "voice/ru/end-chetvyortogo.mp3"}));
    EXPECT_TRUE(voice.say("Lesson.FindClock", {3, 30, TimeStyle::Clock}));
    EXPECT_TRUE(voice.isSpeaking());
    voice.setLanguage(unspokenLanguage());
    // language() reports the voice in use after the fallback, not the code that was asked for.
    EXPECT_EQ(voice.language(), "en");
    EXPECT_EQ(voice.clipsFor("Praise.Great"), (std::vector<std::string>{"voice/en/end-great.mp3"}));
}

TEST_F(VoiceTest, SwitchedOffItSaysNothingAndCutsWhatItWasSaying) {
    Voice& voice = Voice::instance();
    // An assertion that stops the test, since cutting speech short proves nothing unless speech
    // had begun.
    ASSERT_TRUE(voice.say("Lesson.ShortHand"));
    voice.setEnabled(false);
    EXPECT_FALSE(voice.isSpeaking());
    // Counted after the switch-off, so that the comparison below covers the second say() alone.
    int asked = mv::Audio::instance().phraseRequests();
    EXPECT_FALSE(voice.say("Lesson.ShortHand"));
    EXPECT_EQ(mv::Audio::instance().phraseRequests(), asked) << "nothing reaches the device";
}

}  // namespace
