// What the lesson says, heard through the engine's audio: the task as a lesson opens and again on the
// speaker button, free play's name and the time on its clocks, praise once the stars' notes have rung
// and "try again" once the wrong sound has, what a wrongly picked clock shows before it drops, nothing
// with the voice off, and silence when the child answers or leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "LessonFixture.h"
#include "clocks/CircleClock.h"
#include "clocks/RandomTime.h"
#include "engine/Announcer.h"
#include "engine/Audio.h"
#include "engine/Key.h"
#include "lesson/LessonMoves.h"
#include "lesson/LessonVoice.h"
#include "state/DataHolder.h"
#include "state/SpokenTexts.h"
#include "state/Voice.h"

namespace lessontest {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// How long the lesson's sounds ring (sound/): the longest note of a landing star, the wrong answer's.
constexpr float kNoteSeconds = 1.18f;
constexpr float kWrongSoundSeconds = 1.08f;

class LessonVoiceTest : public LessonTest {
protected:
    void SetUp() override {
        LessonTest::SetUp();
        startDriver();
    }
    void TearDown() override {
        Voice::instance().setLanguage("en");
        LessonTest::TearDown();
    }

    static mv::Audio& audio() { return mv::Audio::instance(); }

    // A level of `type` whose times all lie in the evening, 18:00 to 19:59.
    LevelDescription eveningLevel(LevelType type) {
        LevelDescription level = *levelOfType(type);
        level.hourFrom = 18;
        level.hourTo = 19;
        return level;
    }
    // The target's hour in English words, on a lesson at 18:xx or 19:xx.
    std::string eveningHour() const { return target().hour == 18 ? "six" : "seven"; }
    // Whether a clock to pick shows the target's twelve-hour time in the other half of the day.
    bool twinAmongChoices() const {
        Time goal = target();
        for (mv::Node* choice : choiceClocks()) {
            Time shows = timeOf(dynamic_cast<Clock*>(choice));
            if (shows.minute == goal.minute && std::abs(shows.hour - goal.hour) == 12) {
                return true;
            }
        }
        return false;
    }

    static std::vector<std::string> clipsOf(const std::string& key, SpokenTime time = {}) {
        std::optional<std::vector<std::string>> clips = Voice::instance().clipsFor(key, time);
        EXPECT_TRUE(clips) << "no recording of " << key;
        return clips.value_or(std::vector<std::string>{});
    }

    // Which of `keys` the last phrase said; empty when none.
    template <typename Keys>
    static std::string lastSaidOf(const Keys& keys) {
        for (const char* key : keys) {
            if (audio().lastPhrase() == clipsOf(key)) {
                return key;
            }
        }
        return "";
    }

    void tapSpeaker() {
        ASSERT_NE(lesson_->getSpeakerButton(), nullptr);
        tap(lesson_->getSpeakerButton()->getPosition());
    }

    // Frames of `seconds`, noting when the last sound was asked for and when the first phrase was:
    // seconds from the start, -1 for none.
    struct Heard {
        float lastSound = -1.0f;
        float firstPhrase = -1.0f;
        int phrases = 0;
    };
    // Frames, each one followed by `check` (given whether a phrase was playing before the frame), until
    // it says it has seen enough. While a phrase plays the frames keep pace with the sound device, which
    // plays it in its own time; the other frames must see it within `seconds` of the game's time.
    template <typename Check>
    void playUntil(float seconds, Check check) {
        // Only keeps a device that never ends its phrase from hanging the test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (float at = 0.0f; at <= seconds && std::chrono::steady_clock::now() < deadline;) {
            bool speaking = Voice::instance().isSpeaking();
            driver_->step();
            if (check(speaking)) {
                return;
            }
            if (speaking) {
                std::this_thread::sleep_for(std::chrono::duration<float>(kFrame));
            } else {
                at += kFrame;
            }
        }
        ADD_FAILURE() << "not seen within " << seconds << " s of the game's time";
    }

    Heard listen(float seconds) {
        Heard heard;
        int sounds = audio().playRequests();
        int phrases = audio().phraseRequests();
        for (float at = kFrame; at <= seconds; at += kFrame) {
            driver_->step();
            if (audio().playRequests() != sounds) {
                sounds = audio().playRequests();
                heard.lastSound = at;
            }
            if (audio().phraseRequests() != phrases) {
                heard.phrases += audio().phraseRequests() - phrases;
                phrases = audio().phraseRequests();
                if (heard.firstPhrase < 0.0f) {
                    heard.firstPhrase = at;
                }
            }
        }
        return heard;
    }
};

TEST_F(LessonVoiceTest, ALessonOpensWithItsTaskReadAsTheClockToWorkWithShowsTheTime) {
    // With the part of the day where the answer turns on the half of the day: where the child sets
    // the hours; among digital clocks only when one shows the target's twelve-hour time in the other
    // half (faces to pick among never share a reading, a minute lesson keeps its hour).
    enum class DayPart { No, Yes, WithATwin };
    struct Case {
        LevelType type;
        const char* key;
        TimeStyle style;
        const char* firstClip;
        DayPart dayPart;
    };
    const Case cases[] = {
        {LevelType::HourPickAnalog, "Lesson.FindClock", TimeStyle::Clock,
         "voice/en/lead-find_the_clock_that_shows.mp3", DayPart::No},
        {LevelType::TimePickAnalog, "Lesson.FindClock", TimeStyle::Clock,
         "voice/en/lead-find_the_clock_that_shows.mp3", DayPart::No},
        {LevelType::TimePickDigital, "Lesson.FindClock", TimeStyle::Digital,
         "voice/en/lead-find_the_clock_that_shows.mp3", DayPart::WithATwin},
        {LevelType::MinuteSetAnalog, "Lesson.SetClock", TimeStyle::Clock,
         "voice/en/lead-set_the_clock_to.mp3", DayPart::No},
        {LevelType::TimeSetDigital, "Lesson.SetClock", TimeStyle::Digital,
         "voice/en/lead-set_the_clock_to.mp3", DayPart::Yes},
    };
    for (const Case& c : cases) {
        int asked = audio().phraseRequests();
        start(levelOfType(c.type));
        Time goal = target();
        bool dayPart = c.dayPart == DayPart::Yes || (c.dayPart == DayPart::WithATwin && twinAmongChoices());
        EXPECT_EQ(audio().phraseRequests(), asked + 1) << static_cast<int>(c.type);
        EXPECT_EQ(audio().lastPhrase(), clipsOf(c.key, {goal.hour, goal.minute, c.style, dayPart}))
            << static_cast<int>(c.type);
        ASSERT_FALSE(audio().lastPhrase().empty());
        EXPECT_EQ(audio().lastPhrase().front(), c.firstClip) << static_cast<int>(c.type);
    }

    // In the game's language: the Russian voice, the time in the accusative that покажи governs.
    Voice::instance().setLanguage("ru");
    start(levelOfType(LevelType::TimeSetAnalog));
    Time goal = target();
    std::vector<std::string> russian =
        clipsOf("Lesson.SetClock", {goal.hour, goal.minute, TimeStyle::Clock, true});
    EXPECT_EQ(audio().lastPhrase(), russian);
    EXPECT_TRUE(std::all_of(russian.begin(), russian.end(),
                            [](const std::string& clip) { return clip.rfind("voice/ru/", 0) == 0; }));
}

// Set at 6 or at 18, the clock is judged on 24 hours: the task says which, in words and in the live
// region, and where the words count 24 hours (Russian digits) it says nothing more.
TEST_F(LessonVoiceTest, ASetTaskInTheEveningSaysThePartOfTheDay) {
    DataHolder::getInstance()->initStrings("en");
    LevelDescription digital = eveningLevel(LevelType::HourSetDigital);
    start(&digital);
    driver_->step();
    const std::string hour = eveningHour();
    EXPECT_EQ(audio().lastPhrase(), (std::vector<std::string>{"voice/en/lead-set_the_clock_to.mp3",
                                                              "voice/en/lead-" + hour + "_oclock.mp3",
                                                              "voice/en/end-in_the_evening.mp3"}));
    const std::string task = "Set the clock to " + hour + " o'clock in the evening.";
    EXPECT_EQ(mv::Announcer::instance().last().rfind(task, 0), 0u) << mv::Announcer::instance().last();

    Voice::instance().setLanguage("ru");
    DataHolder::getInstance()->initStrings("ru");
    LevelDescription analog = eveningLevel(LevelType::HourSetAnalog);
    start(&analog);
    driver_->step();
    const bool six = target().hour == 18;
    EXPECT_EQ(audio().lastPhrase(), (std::vector<std::string>{"voice/ru/lead-pokazhi_na_chasakh.mp3",
                                                              six ? "voice/ru/lead-shest_chasov.mp3"
                                                                  : "voice/ru/lead-sem_chasov.mp3",
                                                              "voice/ru/end-vechera.mp3"}));
    EXPECT_EQ(mv::Announcer::instance().last().rfind(
                  std::string("Покажи на часах ") + (six ? "шесть" : "семь") + " часов вечера.", 0),
              0u)
        << mv::Announcer::instance().last();

    start(&digital);
    driver_->step();
    std::vector<std::string> said = audio().lastPhrase();
    EXPECT_EQ(std::count(said.begin(), said.end(), "voice/ru/end-vechera.mp3"), 0);
    EXPECT_EQ(mv::Announcer::instance().last().rfind(
                  std::string("Покажи на часах ") + (target().hour == 18 ? "восемнадцать" : "девятнадцать") +
                      " часов.",
                  0),
              0u)
        << mv::Announcer::instance().last();
    DataHolder::getInstance()->initStrings("en");
}

// After the deciding wrong answer the level is over: no "try again", but the right answer, said while
// it is shown, and written in the live region.
TEST_F(LessonVoiceTest, ALostLevelSaysTheRightAnswerWhileItIsShownAndNoTryAgain) {
    DataHolder::getInstance()->initStrings("en");
    LevelDescription evening = eveningLevel(LevelType::HourSetDigital);
    for (LevelDescription* level : {&evening, levelOfType(LevelType::TimePickAnalog)}) {
        start(level);
        SCOPED_TRACE(testing::PrintToString(level->type));
        driver_->advance(kSettled);
        Time goal = target();
        // Set on 24 hours, the evening said; faces picked among never share a reading.
        std::vector<std::string> said =
            clipsOf("Lesson.RightAnswer", {goal.hour, goal.minute, TimeStyle::Clock});
        std::string written = "Not this time. The level is over. The right answer is " +
                              timeInWords(goal.hour, goal.minute, "en", TimeStyle::Clock).text;
        if (level == &evening) {
            said = {"voice/en/lead-the_right_answer_is.mp3", "voice/en/lead-" + eveningHour() + "_oclock.mp3",
                    "voice/en/end-in_the_evening.mp3"};
            written += " in the evening";
        }
        answerWrong();
        answerWrong();
        driver_->advance(kSettled);
        answerWrongNow();
        EXPECT_EQ(mv::Announcer::instance().last(), written);

        int asked = audio().phraseRequests();
        bool shownWhileSaid = false;
        for (float at = 0.0f; at < kLostEnded && audio().phraseRequests() == asked; at += kFrame) {
            driver_->step();
            shownWhileSaid = lesson_->getChildByTag(ClockScene::kReplayTag) == nullptr;
        }
        ASSERT_EQ(audio().phraseRequests(), asked + 1);
        EXPECT_EQ(audio().lastPhrase(), said);
        EXPECT_TRUE(shownWhileSaid) << "said after the showing";
        Heard after = listen(4.0f);
        EXPECT_EQ(after.phrases, 0) << "more than the right answer";
    }
}

// Among clocks to pick, the half of the day matters only when one shows the target's twelve-hour time
// in the other half.
TEST(LessonVoiceHalfOfDay, APickTurnsOnItOnlyWithATwinOfTheTargetAmongTheChoices) {
    LevelDescription level;
    level.type = LevelType::TimePickDigital;
    struct Case {
        std::vector<Time> times;  // the target first
        bool matters;
    };
    const Case cases[] = {
        {{{17, 0}, {8, 0}, {9, 30}, {10, 0}, {11, 0}}, false},
        {{{17, 0}, {8, 0}, {5, 0}, {10, 0}, {11, 0}}, true},
        {{{5, 10}, {8, 0}, {17, 10}, {10, 0}, {11, 0}}, true},
        {{{17, 0}, {5, 30}, {5, 1}, {10, 0}, {11, 0}}, false},
        {{{0, 0}, {12, 0}, {1, 0}, {2, 0}, {3, 0}}, true},
    };
    for (const Case& c : cases) {
        RandomTime::init(&level);
        for (Time time : c.times) {
            RandomTime::addTime(time.hour, time.minute);
        }
        EXPECT_EQ(LessonVoice::halfOfDayMatters(Exercise::of(level.type)), c.matters)
            << testing::PrintToString(c.times.front()) << " among " << testing::PrintToString(c.times);
    }
    RandomTime::clear();
}

TEST_F(LessonVoiceTest, TheSpeakerSaysTheTaskAgainAndInFreePlayTheTimeTheClocksShow) {
    start(levelOfType(LevelType::TimePickDigital));
    std::vector<std::string> task = audio().lastPhrase();
    driver_->advance(kSettled);
    int asked = audio().phraseRequests();
    tapSpeaker();
    EXPECT_EQ(audio().phraseRequests(), asked + 1);
    EXPECT_EQ(audio().lastPhrase(), task);

    start(nullptr);
    EXPECT_EQ(audio().lastPhrase(), std::vector<std::string>{"voice/en/end-free_play.mp3"});
    driver_->advance(kSettled);
    dragMinuteHandBy(30);
    ASSERT_EQ(timeOf(lesson_->getCircleClock()), (Time{12, 30}));
    tapSpeaker();
    EXPECT_EQ(audio().lastPhrase(),
              (std::vector<std::string>{"voice/en/lead-half_past.mp3", "voice/en/end-twelve.mp3"}));
    EXPECT_TRUE(Voice::instance().isSpeaking());
    // What was said of the time no longer holds once the clocks move.
    dragMinuteHandBy(5);
    EXPECT_FALSE(Voice::instance().isSpeaking());
}

// A finger is about 48 CSS px: 64 of the game's 480 units across a 360-px-wide phone.
TEST_F(LessonVoiceTest, TheSpeakerIsLargeForAFingerAndStandsClearOfTheReferenceClockAndTheBackButton) {
    const LevelType types[] = {LevelType::TimePickAnalog, LevelType::TimePickDigital,
                               LevelType::TimeSetAnalog, LevelType::TimeSetDigital, LevelType::FreePlay};
    for (int height : {800, 640}) {
        startDriver(height);
        for (LevelType type : types) {
            start(type == LevelType::FreePlay ? nullptr : levelOfType(type));
            driver_->advance(kSettled);
            mv::Rect speaker = lesson_->getSpeakerButton()->getBoundingBox();
            EXPECT_GE(speaker.size.width, 64.0f);
            EXPECT_GE(speaker.size.height, 64.0f);
            EXPECT_GE(speaker.minX(), 0.0f);
            EXPECT_LE(speaker.maxX(), 480.0f);
            EXPECT_LE(speaker.maxY(), static_cast<float>(height));
            EXPECT_LT(lesson_->getBackButton()->getBoundingBox().maxX(), speaker.minX());

            mv::Node* clock =
                type == LevelType::FreePlay ? lesson_->getCircleClock() : node(ClockScene::kReferenceName);
            ASSERT_NE(clock, nullptr);
            if (auto* face = dynamic_cast<CircleClock*>(clock)) {
                // The face is round: its rim against the button's, both drawn inside their boxes.
                float rim = 210.0f * face->getScale();
                float apart = glm::distance(face->getPosition(), speaker.center());
                EXPECT_GT(apart, rim + speaker.size.width / 2.0f)
                    << static_cast<int>(type) << " at " << height;
            } else {
                mv::Rect box = clock->getBoundingBox();
                EXPECT_LT(box.maxX(), speaker.minX()) << static_cast<int>(type) << " at " << height;
            }
        }
    }
}

TEST_F(LessonVoiceTest, PraiseWaitsUntilTheLastStarsNoteHasRungAndVariesFromAnswerToAnswer) {
    std::vector<std::string> praised;
    for (LevelType type :
         {LevelType::TimePickAnalog, LevelType::TimeSetDigital, LevelType::TimePickDigital}) {
        start(levelOfType(type));
        driver_->advance(kSettled);
        tapSpeaker();
        ASSERT_TRUE(Voice::instance().isSpeaking());
        answerRight();
        ASSERT_TRUE(lesson_->isAnsweredRight());
        EXPECT_FALSE(Voice::instance().isSpeaking()) << "the answer cuts the task";

        Heard heard = listen(6.0f);
        EXPECT_EQ(heard.phrases, 1) << static_cast<int>(type);
        ASSERT_GT(heard.lastSound, 0.0f) << "the stars rang no note";
        EXPECT_GE(heard.firstPhrase - heard.lastSound, kNoteSeconds) << "praise over a note";
        praised.push_back(lastSaidOf(spoken::kPraise));
        EXPECT_FALSE(praised.back().empty()) << "not a praise";
        EXPECT_TRUE(lesson_->getSpeakerButton() == nullptr) << "the speaker leaves with the task";
    }
    EXPECT_NE(praised[0], praised[1]);
    EXPECT_NE(praised[1], praised[2]);
}

TEST_F(LessonVoiceTest, TryAgainFollowsTheWrongSoundAndAnAnswerBeforeItCutsIt) {
    start(levelOfType(LevelType::TimeSetDigital));
    driver_->advance(kSettled);
    std::vector<std::string> tries;
    for (int i = 0; i < 2; ++i) {
        int asked = audio().phraseRequests();
        tapOk();
        Heard heard = listen(2.0f);
        EXPECT_EQ(heard.phrases, 1);
        // The wrong sound began the frame before listening did.
        EXPECT_GE(heard.firstPhrase + kFrame, kWrongSoundSeconds) << "over the wrong sound";
        EXPECT_EQ(audio().phraseRequests(), asked + 1);
        tries.push_back(lastSaidOf(spoken::kTryAgain));
        EXPECT_FALSE(tries.back().empty()) << "not a \"try again\"";
        // The clock to set back in place.
        driver_->advance(1.0f);
    }
    EXPECT_NE(tries[0], tries[1]);

    // The child answers again before "try again" is due: only the praise follows, in its own time.
    start(levelOfType(LevelType::TimePickDigital));
    driver_->advance(kSettled);
    tapChoice(false);
    driver_->advance(0.3f);
    int asked = audio().phraseRequests();
    tapChoice(true);
    ASSERT_TRUE(lesson_->isAnsweredRight());
    Heard heard = listen(5.0f);
    EXPECT_EQ(audio().phraseRequests(), asked + 1);
    EXPECT_EQ(heard.phrases, 1);
    EXPECT_FALSE(lastSaidOf(spoken::kPraise).empty());
}

// "That clock shows twenty to four" while the picked clock waits, grown, in view and no longer one to
// pick; it drops once that has been heard, and "try again" follows. The phrases play out in real time.
TEST_F(LessonVoiceTest, AWrongPickSaysWhatThePickedClockShowsThenItDrops) {
    struct Case {
        LevelType type;
        TimeStyle style;
    };
    for (const Case& c : {Case{LevelType::TimePickAnalog, TimeStyle::Clock},
                          Case{LevelType::TimePickDigital, TimeStyle::Digital}}) {
        SCOPED_TRACE(testing::PrintToString(c.type));
        start(levelOfType(c.type));
        driver_->advance(kSettled);
        mv::Node* picked = choiceClock(false);
        ASSERT_NE(picked, nullptr);
        const Time shows = timeOf(dynamic_cast<Clock*>(picked));
        const bool dayPart = twinAmongChoices();
        const std::size_t choices = choiceClocks().size();
        const int asked = audio().phraseRequests();
        tap(picked->getPosition());
        driver_->advance(LessonMoves::kTapGrow);
        auto waiting = [this] { return node(ClockScene::kPickedWrongName); };
        EXPECT_EQ(waiting(), picked);
        EXPECT_EQ(choiceClocks().size(), choices - 1) << "no longer one to pick";

        driver_->advance(kWrongSoundSeconds - LessonMoves::kTapGrow);
        EXPECT_EQ(audio().phraseRequests(), asked) << "over the wrong sound";
        driver_->advance(0.2f);
        ASSERT_EQ(audio().phraseRequests(), asked + 1);
        EXPECT_EQ(audio().lastPhrase(),
                  clipsOf("Lesson.ClockShows", {shows.hour, shows.minute, c.style, dayPart}));
        EXPECT_EQ(waiting(), picked) << "in view while its time is said";
        EXPECT_GT(picked->getScale(), 1.1f * choiceClock(true)->getScale()) << "grown";

        bool droppedWhileSpeaking = false;
        playUntil(1.0f, [&](bool) {
            if (waiting()) {
                return false;
            }
            droppedWhileSpeaking = Voice::instance().isSpeaking();
            return true;
        });
        EXPECT_FALSE(droppedWhileSpeaking);
        EXPECT_EQ(audio().phraseRequests(), asked + 1);
        bool overlapped = true;
        playUntil(2.0f, [&](bool speaking) {
            overlapped = speaking;
            return audio().phraseRequests() == asked + 2;
        });
        EXPECT_FALSE(overlapped);
        EXPECT_FALSE(lastSaidOf(spoken::kTryAgain).empty());
    }

    // With nothing to hear, the clock drops as soon as it has grown.
    Voice::instance().setEnabled(false);
    start(levelOfType(LevelType::TimePickAnalog));
    driver_->advance(kSettled);
    tapChoice(false);
    driver_->advance(0.25f);
    EXPECT_EQ(node(ClockScene::kPickedWrongName), nullptr);
}

TEST_F(LessonVoiceTest, WithTheVoiceOffNothingIsSaid) {
    Voice::instance().setEnabled(false);
    int asked = audio().phraseRequests();
    start(levelOfType(LevelType::TimePickAnalog));
    driver_->advance(kSettled);
    tapSpeaker();
    answerWrong();
    answerRight();
    driver_->advance(5.0f);
    start(nullptr);
    driver_->advance(kSettled);
    tapSpeaker();
    EXPECT_EQ(audio().phraseRequests(), asked);
}

TEST_F(LessonVoiceTest, LeavingCutsWhatIsSaidAndWhatWasStillToBeSaid) {
    start(levelOfType(LevelType::HourSetDigital));
    driver_->advance(kSettled);
    tapSpeaker();
    ASSERT_TRUE(Voice::instance().isSpeaking());
    driver_->releaseKey(mv::Key::Back);
    driver_->step();
    ASSERT_EQ(visits_.size(), 1u);
    EXPECT_FALSE(Voice::instance().isSpeaking());

    start(levelOfType(LevelType::HourPickDigital));
    driver_->advance(kSettled);
    answerRight();
    driver_->advance(1.6f);
    int asked = audio().phraseRequests();
    tapButton(ClockScene::kNextTag);
    ASSERT_EQ(visits_.size(), 2u);
    driver_->advance(5.0f);
    EXPECT_EQ(audio().phraseRequests(), asked) << "praise after the child had gone on";
}

}  // namespace
}  // namespace lessontest
