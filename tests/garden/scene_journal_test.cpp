// The journal: the star totals, the wipe question on its cloud, cancelling it, and wiping, after which
// the state file is a fresh seed; wiping by keys; the switch scanning option and its settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Announcer.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Focus.h"
#include "engine/FocusOrder.h"
#include "engine/Key.h"
#include "engine/Label.h"
#include "engine/Language.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/HoldButton.h"
#include "garden/DynamicBackground.h"
#include "garden/ScanningOption.h"
#include "garden/Statistics.h"
#include "scene_support.h"
#include "state/DataHolder.h"
#include "state/Languages.h"
#include "state/Settings.h"
#include "state/Texts.h"
#include "state/Voice.h"
#include "support/FullDisk.h"

namespace {

using scene_test::kTolerance;

// Reads in binary, so that files can be compared byte for byte. A file that cannot be opened gives
// an empty string, the same as an empty file, so a test that means "no file was written" has to
// ask the file system instead.
std::string bytesOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Each test starts from a journal with known progress: 6, 0 and 3 stars and a tree aged 120. The
// accessors look their nodes up again on each call, because wiping, cancelling and showing a new
// scene remove or replace nodes; a pointer kept across one of those steps may be stale, and a
// lookup then gives null, which several tests check for.
class JournalSceneTest : public scene_test::SceneTest {
protected:
    // The base SetUp comes first, as the store and the driver are used right after it. The scene
    // is created last, once the stars and the tree's age are in the store, so that it opens on
    // them.
    void SetUp() override {
        SceneTest::SetUp();
        DataHolder* data = DataHolder::getInstance();
        // Block 0: 3 + 2 + 1 stars; block 2: 3 on its first level; block 1 none.
        for (int level = 0; level < 3; ++level) {
            data->completed(0, level, 3 - level);
        }
        data->setBlockLocked(2, false);
        data->completed(2, 0, 3);
        data->growTree(120);
        data->dropGrowedBy();  // shown by the garden already
        driver().show(Statistics::createScene());
    }
    Statistics* journal() { return static_cast<Statistics*>(find("journal")); }
    mv::Button* wipe() { return static_cast<mv::Button*>(find("journal/drop")); }
    mv::Node* tagged(int tag) { return journal()->getChildByTag(tag); }
    int circles() { return countNamed(journal(), "circle_"); }
    std::string count(int block) { return journal()->getStarCount(block)->getString(); }
    // Asks and waits until the question and its buttons have faded in.
    void ask() {
        // At 1.25 seconds the question and OK are fully opaque. Half a second is too early: an
        // answer touched then does not react.
        tap(wipe());
        driver().advance(1.25f);
    }
    // A finger on `button` for `seconds`, then lifted.
    void hold(const mv::Node* button, float seconds) {
        // The place is worked out once, before the touch, so the finger lifts where it came down
        // even if the press has removed the button by then; `button` is not used again after this
        // line. The last step runs a frame with the finger up.
        const mv::Point at = scene_test::worldPosition(button);
        driver().touchDown(at);
        driver().advance(seconds);
        driver().touchUp(at);
        driver().step();
    }
    void holdConfirm(float seconds) { hold(tagged(Statistics::kConfirmTag), seconds); }
    bool showsVoiceOff() {
        return journal()->getVoiceSwitch()->getChildByName(Statistics::kVoiceOffName)->isVisible();
    }
    // The question shows `text`, clear of both answers' tops (OK's ring included) and below the lowest
    // top of the cloud's highest row of puffs.
    void expectQuestionOnTheCloud(const std::string& text) {
        auto* question = static_cast<mv::Label*>(find("journal/qst"));
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->getString(), text);
        const mv::Rect box = question->getBoundingBox();
        auto* ok = static_cast<mv::HoldButton*>(tagged(Statistics::kConfirmTag));
        ASSERT_NE(ok, nullptr);
        // OK's ring reaches further up than its button, so the limit is the ring's outer radius
        // above OK's position. The text must stay 5 units above the higher of that and the cancel
        // button's top.
        const float ringTop = ok->getPositionY() + ok->getRing()->getStyle().outerRadius;
        const mv::Rect cancel = tagged(Statistics::kCancelTag)->getBoundingBox();
        EXPECT_GE(box.minY(), std::max(ringTop, cancel.maxY()) + 5.0f)
            << question->lines().size() << " lines, down to " << box.minY() << "; the ring's top " << ringTop;
        // Puffs from 16 on form the highest row; number 19, for one, stands at y 410. A puff's top
        // is its position plus half its scaled height. The search starts from a huge value and
        // keeps the smallest top, so the text has to fit under the lowest puff of the row and not
        // just the highest.
        float cloudTop = 1e9f;
        for (int i = 16; i < Statistics::kCircleCount; ++i) {
            mv::Node* puff = find("journal/circle_" + std::to_string(i));
            ASSERT_NE(puff, nullptr);
            cloudTop = std::min(
                cloudTop, puff->getPositionY() + puff->getContentSize().height / 2.0f * puff->getScale());
        }
        EXPECT_LE(box.maxY(), cloudTop) << question->lines().size() << " lines, up to " << box.maxY();
    }
    // Reads the texts table directly instead of the strings now loaded, so the expected text does
    // not depend on the code under test having picked the right language. An unknown key records a
    // failure but lets the test run on with an empty string.
    static std::string textIn(const LanguageRow& row, const std::string& key) {
        for (const TextEntry& entry : textTable()) {
            if (entry.key == key) {
                return textInLanguage(entry.texts, row.code, key);
            }
        }
        ADD_FAILURE() << "no text " << key;
        return "";
    }
    // `file` is the content read earlier with bytesOf, not a path. Comparing the file, the labels
    // and the tree together catches a wipe that changed only the disk or only the screen.
    void expectProgressKept(const std::string& file) {
        EXPECT_EQ(bytesOf(DataHolder::getInstance()->statePath()), file);
        EXPECT_EQ(count(0), "6");
        EXPECT_EQ(count(2), "3");
        EXPECT_EQ(journal()->getBackground()->getTree()->getAge(), 120);
    }
};

TEST_F(JournalSceneTest, ClockRunsTenMinutesASecondButTheTreeStays) {
    DynamicBackground* background = journal()->getBackground();
    int age = background->getTree()->getAge();
    EXPECT_EQ(age, 120);
    driver().advance(2.0f);
    // At ten minutes a second, two seconds take the clock from 12:00 to 12:20, which is 740
    // minutes. One minute of slack covers where the last frame falls.
    EXPECT_NEAR(background->getHour() * 60 + background->getMinute(), 12 * 60 + 20, 1);
    EXPECT_EQ(background->getTree()->getAge(), age);
}

TEST_F(JournalSceneTest, ShowsTheStarTotalsOfEachBlock) {
    EXPECT_EQ(count(0), "6");
    EXPECT_EQ(count(1), "0");
    EXPECT_EQ(count(2), "3");
    for (int block = 0; block < 3; ++block) {
        mv::Label* label = journal()->getStarCount(block);
        EXPECT_NEAR(label->getPositionX(), 0.65f * 480.0f, kTolerance);
        // The rows go down by 45 from y 650: 650, 605 and 560 for blocks 0, 1 and 2.
        EXPECT_NEAR(label->getPositionY(), 800.0f - 150.0f - 45.0f * static_cast<float>(block), kTolerance);
    }
    auto* title = static_cast<mv::Label*>(find("journal/title"));
    EXPECT_EQ(title->getString(), "STATISTICS");
    EXPECT_NEAR(title->getPositionY(), 720.0f, kTolerance);
    EXPECT_EQ(wipe()->getTag(), Statistics::kWipeTag);
    EXPECT_EQ(wipe()->getTitleLabel()->getString(), "WIPE");
}

TEST_F(JournalSceneTest, WipeAsksOnACloudOfTwentyPuffs) {
    tap(wipe());
    EXPECT_FALSE(wipe()->isEnabled());
    tap(wipe());  // sliding away, it no longer reacts
    EXPECT_EQ(circles(), Statistics::kCircleCount);
    // A sample of the puffs: some[i] is the place of the puff numbered index[i], so the two arrays
    // must stay in step.
    const mv::Point some[] = {{80, 200}, {40, 270}, {440, 270}, {80, 340}, {360, 410}};
    const int index[] = {0, 5, 10, 11, 19};
    for (int i = 0; i < 5; ++i) {
        mv::Node* circle = find("journal/circle_" + std::to_string(index[i]));
        ASSERT_NE(circle, nullptr);
        EXPECT_NEAR(circle->getPositionX(), some[i].x, kTolerance);
        EXPECT_NEAR(circle->getPositionY(), some[i].y, kTolerance);
    }
    auto* question = static_cast<mv::Label*>(find("journal/qst"));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getString(), DataHolder::getInstance()->getStrVal("ConfirmWipe"));
    // The question and both answers exist from the first moment and only fade in, which is why a
    // test can find them before they can be used.
    EXPECT_EQ(question->getOpacity(), 0);
    ASSERT_NE(tagged(Statistics::kCancelTag), nullptr);
    ASSERT_NE(tagged(Statistics::kConfirmTag), nullptr);

    driver().advance(1.25f);
    // The wipe button has slid out below the screen's bottom edge; after a cancel it returns to y
    // 60.
    EXPECT_NEAR(wipe()->getPositionY(), -60.0f, kTolerance);
    EXPECT_EQ(question->getOpacity(), 255);
    EXPECT_EQ(tagged(Statistics::kConfirmTag)->getOpacity(), 255);
    for (int i = 0; i < Statistics::kCircleCount; ++i) {
        float scale = find("journal/circle_" + std::to_string(i))->getScale();
        EXPECT_GE(scale, 1.6f - kTolerance);
        EXPECT_LE(scale, 2.0f + kTolerance);
    }
}

TEST_F(JournalSceneTest, CancelRemovesTheQuestionAtOnceAndTheCloudShrinksAway) {
    std::string before = bytesOf(DataHolder::getInstance()->statePath());
    ask();
    tap(tagged(Statistics::kCancelTag));
    // No time is advanced between the tap and these checks, so the question and its answers must
    // go at once while all the puffs are still there. The button is back after 0.55 seconds, the
    // cloud gone after 1.25 in all.
    EXPECT_EQ(find("journal/qst"), nullptr);
    EXPECT_EQ(tagged(Statistics::kCancelTag), nullptr);
    EXPECT_EQ(tagged(Statistics::kConfirmTag), nullptr);
    EXPECT_EQ(circles(), Statistics::kCircleCount);
    driver().advance(0.55f);
    EXPECT_NEAR(wipe()->getPositionY(), 60.0f, kTolerance);
    EXPECT_TRUE(wipe()->isEnabled());
    driver().advance(0.7f);
    EXPECT_EQ(circles(), 0);
    EXPECT_EQ(count(0), "6");
    EXPECT_EQ(bytesOf(DataHolder::getInstance()->statePath()), before);
}

TEST_F(JournalSceneTest, AskingAgainWhileTheOldCloudShrinksMakesOneCloud) {
    ask();
    tap(tagged(Statistics::kCancelTag));
    driver().advance(0.55f);
    // At 0.55 seconds the wipe button works again but the old puffs are still shrinking. If they
    // were left in place beside the new ones, the count would be double here, and some could
    // remain after the wipe.
    tap(wipe());
    EXPECT_EQ(circles(), Statistics::kCircleCount);
    driver().advance(1.25f);
    holdConfirm(2.0f);
    EXPECT_EQ(circles(), 0);
}

TEST_F(JournalSceneTest, ConfirmWipesToAFreshSeedAndBurstsTheCloud) {
    DataHolder* data = DataHolder::getInstance();
    ask();
    holdConfirm(2.0f);
    // Comparing with the seed file itself means the wiped state must match a first launch byte for
    // byte, not just read as zero stars.
    EXPECT_EQ(bytesOf(data->statePath()), bytesOf(data->initialDataPath()));
    EXPECT_EQ(data->getTreeAge(), 0);
    EXPECT_EQ(journal()->getBackground()->getTree()->getAge(), 0);
    EXPECT_EQ(count(0), "0");
    EXPECT_EQ(count(1), "0");
    EXPECT_EQ(count(2), "0");
    EXPECT_EQ(wipe(), nullptr);
    EXPECT_EQ(find("journal/qst"), nullptr);
    EXPECT_EQ(tagged(Statistics::kCancelTag), nullptr);
    EXPECT_EQ(circles(), 0);
    // Only direct children of the journal are counted, so a burst has to be added to the journal
    // itself. After two seconds none may be left: a burst must remove itself when it is done.
    int bursts = 0;
    for (mv::Node* child : journal()->getChildren()) {
        bursts += dynamic_cast<mv::ParticleSystem*>(child) ? 1 : 0;
    }
    EXPECT_EQ(bursts, 3);
    driver().advance(2.0f);
    for (mv::Node* child : journal()->getChildren()) {
        EXPECT_EQ(dynamic_cast<mv::ParticleSystem*>(child), nullptr) << "a burst stayed";
    }
}

TEST_F(JournalSceneTest, OkWipesOnlyWhenHeldForTwoSecondsWhileItsRingFills) {
    const std::string before = bytesOf(DataHolder::getInstance()->statePath());
    ask();
    auto* ok = static_cast<mv::HoldButton*>(tagged(Statistics::kConfirmTag));
    // A tap presses and lifts with no long wait between, so it must count as a press too short to
    // wipe.
    tap(ok);
    expectProgressKept(before);

    const mv::Point at = scene_test::worldPosition(ok);
    driver().touchDown(at);
    driver().advance(1.0f);
    EXPECT_NEAR(ok->getRing()->getProgress(), 0.5f, 0.01f) << "half way round";
    // 1.0 + 0.9 = 1.9 seconds is just short of the two that wipe, so lifting here must leave
    // everything as it was and start the ring emptying.
    driver().advance(0.9f);
    driver().touchUp(at);
    driver().step();
    expectProgressKept(before);
    EXPECT_GT(ok->getRing()->getProgress(), 0.0f) << "it empties where the child can see it";
    driver().advance(mv::HoldButton::kEmptySeconds);
    EXPECT_FLOAT_EQ(ok->getRing()->getProgress(), 0.0f);
    ASSERT_NE(find("journal/qst"), nullptr) << "the question still waits";

    holdConfirm(2.0f);
    EXPECT_EQ(count(0), "0");
    EXPECT_EQ(tagged(Statistics::kConfirmTag), nullptr);
}

TEST_F(JournalSceneTest, NeitherAnswerReactsBeforeItHasFadedIn) {
    const std::string before = bytesOf(DataHolder::getInstance()->statePath());
    tap(wipe());
    driver().advance(0.5f);
    tap(tagged(Statistics::kCancelTag));
    EXPECT_NE(find("journal/qst"), nullptr) << "cancel, still invisible, did nothing";
    // A finger already down on OK when it appears is not a hold of OK, however long it stays.
    const mv::Point ok = scene_test::worldPosition(tagged(Statistics::kConfirmTag));
    // The finger comes down half a second after the wipe tap and stays for three. The fade is over
    // by 1.25 seconds, so more than two seconds of the press fall after it: enough to wipe if a
    // press begun during the fade were counted.
    driver().touchDown(ok);
    driver().advance(3.0f);
    driver().touchUp(ok);
    driver().step();
    expectProgressKept(before);
    EXPECT_EQ(tagged(Statistics::kConfirmTag)->getOpacity(), 255);
    tap(tagged(Statistics::kCancelTag));
    EXPECT_EQ(find("journal/qst"), nullptr) << "once faded in, cancel is a plain tap";
}

// The disk fills up under the engine's draft (the seed takes some 3 KB; the log lines still fit), so
// the seed never reaches the state file. What the store logged, one line each.
std::vector<std::string> failedWipe(const std::function<void()>& hold) {
    // Runs `hold` with the disk limited and returns the log lines. The inner scope ends the limit
    // before the log is read, and a later hold in the same test can write again. The capture has
    // to be closed by GetCapturedStderr, since googletest allows only one open capture of stderr
    // at a time.
    testing::internal::CaptureStderr();
    {
        FullDisk full(1024);
        hold();
    }
    std::istringstream log(testing::internal::GetCapturedStderr());
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST_F(JournalSceneTest, AFailedWipeSaysSoOnTheQuestionWhichStaysForAnotherTry) {
    DataHolder* data = DataHolder::getInstance();
    const std::string before = bytesOf(data->statePath());
    ask();
    const std::vector<std::string> log = failedWipe([this] { holdConfirm(2.0f); });
    ASSERT_EQ(log.size(), 1u) << "the store's line alone";
    EXPECT_NE(log[0].find("cannot wipe"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find(data->statePath()), std::string::npos) << log[0];
    // A failed wipe must not leave the screen and the store apart: the file, the labels and the
    // tree are checked here, then the store's own values in memory.
    expectProgressKept(before);
    EXPECT_EQ(data->getTreeAge(), 120);
    EXPECT_EQ(data->getStars(0, 0), 3);

    auto* question = static_cast<mv::Label*>(find("journal/qst"));
    ASSERT_NE(question, nullptr) << "the question stays";
    EXPECT_EQ(question->getString(), "WIPE FAILED!\nThe device kept the old progress. Try again?");
    EXPECT_NE(tagged(Statistics::kCancelTag), nullptr);
    EXPECT_NE(tagged(Statistics::kConfirmTag), nullptr);
    EXPECT_EQ(circles(), Statistics::kCircleCount);
    EXPECT_FALSE(wipe()->isEnabled()) << "the wipe button stays away while the question is up";

    // Once the disk takes it, the next hold wipes.
    driver().advance(mv::HoldButton::kEmptySeconds);
    // The ring has had time to empty, so this is a full hold from the start, now without the limit
    // on the disk.
    holdConfirm(2.0f);
    EXPECT_EQ(bytesOf(data->statePath()), bytesOf(data->initialDataPath()));
    EXPECT_EQ(count(0), "0");
    EXPECT_EQ(find("journal/qst"), nullptr);
}

TEST_F(JournalSceneTest, AFailedWipeCanBeCancelled) {
    const std::string before = bytesOf(DataHolder::getInstance()->statePath());
    ask();
    (void)failedWipe([this] { holdConfirm(2.0f); });
    // Cancel has to work from the failure text just as from the first question: the wipe button
    // comes back and the old progress still stands.
    tap(tagged(Statistics::kCancelTag));
    EXPECT_EQ(find("journal/qst"), nullptr);
    driver().advance(0.55f);
    EXPECT_TRUE(wipe()->isEnabled());
    expectProgressKept(before);
}

// The question, and what a failed wipe says in its place, stand on the cloud between OK's ring and the
// top of its highest puffs, in every language of the texts table and on a tall phone, the desktop
// window and a landscape screen: a longer translation fails here.
TEST_F(JournalSceneTest, TheQuestionAndAFailedWipeFitAboveTheAnswersInEveryLanguage) {
    const std::pair<int, int> windows[] = {{360, 740}, {480, 800}, {1280, 720}};
    for (const LanguageRow& row : languageTable()) {
        for (auto [width, height] : windows) {
            SCOPED_TRACE(testing::Message() << row.code << " " << width << "x" << height);
            mv::Language::setOverride(row.code);
            // Each pair of language and window gets a new driver and a new journal, with the
            // language set beforehand, so the cloud and the text are laid out afresh. The failure
            // text is measured in the same scene, as it replaces the question there.
            startDriverInWindow(width, height);
            driver().show(Statistics::createScene());
            ask();
            expectQuestionOnTheCloud(textIn(row, "ConfirmWipe"));
            (void)failedWipe([this] { holdConfirm(2.0f); });
            expectQuestionOnTheCloud(textIn(row, "WipeFailed"));
        }
    }
}

TEST_F(JournalSceneTest, SaysItsNameAsItOpens) {
    EXPECT_EQ(mv::Audio::instance().lastPhrase(), std::vector<std::string>{"voice/en/end-statistics.mp3"});
    EXPECT_TRUE(Voice::instance().isSpeaking());
}

// Like the wipe, a setting is a parent's to change: the switch acts only when held.
TEST_F(JournalSceneTest, TheVoiceSwitchIsHeldToChangeAndTheChangeIsKeptAcrossRuns) {
    const std::string file = dataFolder_ + Settings::kFileName;
    const std::string progress = bytesOf(DataHolder::getInstance()->statePath());
    EXPECT_FALSE(showsVoiceOff());
    // One second is half of what the switch needs. The settings file must not exist afterwards
    // either, so a press that is too short does not even write the old value. The later holds last
    // 2.1 seconds to be clearly past the two.
    hold(journal()->getVoiceSwitch(), 1.0f);
    EXPECT_TRUE(Voice::instance().isEnabled()) << "a short press changes nothing";
    EXPECT_FALSE(std::filesystem::exists(file));

    hold(journal()->getVoiceSwitch(), 2.1f);
    EXPECT_FALSE(Voice::instance().isEnabled());
    EXPECT_FALSE(Voice::instance().isSpeaking()) << "switched off, the journal's name is cut";
    EXPECT_TRUE(showsVoiceOff());
    EXPECT_EQ(bytesOf(file), "mirvaldex settings 1\nvoice off\nscanning off 1.5\n");

    // The next run reads the file as the launch does: the journal shows the voice off and says nothing.
    Settings::destroyInstance();
    // Dropping the instance and loading again makes the settings come from the file and not from
    // memory. Voice keeps its own flag, so it has to be set from them before the scene opens.
    Settings::instance().load();
    Voice::instance().setEnabled(Settings::instance().data().voice);
    // Counting requests shows that the new journal asked for no phrase at all; looking at the last
    // phrase would not, since that one may date from the first scene.
    int asked = mv::Audio::instance().phraseRequests();
    driver().show(Statistics::createScene());
    EXPECT_EQ(mv::Audio::instance().phraseRequests(), asked);
    EXPECT_TRUE(showsVoiceOff());

    hold(journal()->getVoiceSwitch(), 2.1f);
    EXPECT_TRUE(Voice::instance().isEnabled());
    EXPECT_FALSE(showsVoiceOff());
    EXPECT_EQ(bytesOf(file), "mirvaldex settings 1\nvoice on\nscanning off 1.5\n");
    EXPECT_EQ(bytesOf(DataHolder::getInstance()->statePath()), progress)
        << "the progress file never holds it";
}

// Top right, where the lesson has its speaker; the column below it has room for more options.
TEST_F(JournalSceneTest, TheVoiceSwitchWithItsRingStandsInTheTopRightCornerClearOfTheTexts) {
    const mv::Rect voice = journal()->getVoiceSwitch()->getBoundingBox();
    EXPECT_GE(voice.minX(), 240.0f);
    EXPECT_LE(voice.maxX(), 480.0f);
    EXPECT_LE(voice.maxY(), 800.0f);
    EXPECT_GE(voice.minY(), 800.0f - 150.0f);
    // Two boxes are apart if one lies wholly to one side of the other on either axis. The
    // comparisons are strict, so boxes that only touch at an edge count as overlapping.
    auto apart = [](const mv::Rect& a, const mv::Rect& b) {
        return a.maxX() < b.minX() || b.maxX() < a.minX() || a.maxY() < b.minY() || b.maxY() < a.minY();
    };
    EXPECT_TRUE(apart(voice, find("journal/title")->getBoundingBox())) << "over the title";
    for (int block = 0; block < kBlockCount; ++block) {
        EXPECT_TRUE(apart(voice, journal()->getStarCount(block)->getBoundingBox())) << "over row " << block;
    }
}

// Enter held on OK fills its ring as a finger does: only the whole two seconds wipe.
TEST_F(JournalSceneTest, OkWipesByKeyOnlyWhenEnterIsHeldForTwoSeconds) {
    ask();
    mv::Focus& focus = driver().director().getFocus();
    EXPECT_EQ(focus.current(), tagged(Statistics::kCancelTag)) << "the question starts on its safe answer";
    // The first Tab only shows the ring and leaves the focus on cancel; the second moves it to OK.
    driver().typeKey(mv::Key::Tab);  // shows the ring
    driver().typeKey(mv::Key::Tab);
    ASSERT_EQ(focus.current(), tagged(Statistics::kConfirmTag));
    driver().pressKey(mv::Key::Enter);
    driver().advance(1.5f);
    driver().releaseKey(mv::Key::Enter);
    driver().step();
    EXPECT_EQ(count(0), "6") << "let go early: nothing";
    driver().pressKey(mv::Key::Enter);
    driver().advance(2.0f);
    driver().releaseKey(mv::Key::Enter);
    driver().step();
    EXPECT_EQ(count(0), "0");
    EXPECT_EQ(tagged(Statistics::kConfirmTag), nullptr);
    EXPECT_TRUE(find("journal/scanning")->isVisible()) << "the option is back once the question has gone";
}

// Like the voice, switch scanning is a parent's to change: each of its buttons acts only when held.
TEST_F(JournalSceneTest, TheScanningOptionIsHeldToTurnScanningOnAndToStepThroughItsStepsKeptInTheSettings) {
    auto* option = dynamic_cast<ScanningOption*>(find("journal/scanning"));
    ASSERT_NE(option, nullptr);
    mv::Focus& focus = driver().director().getFocus();
    auto title = [](mv::HoldButton* button) { return button->getButton()->getTitleLabel()->getString(); };
    EXPECT_EQ(title(option->getSwitch()), "OFF");
    hold(option->getSwitch(), 1.0f);
    EXPECT_FALSE(focus.isScanning()) << "a short press changes nothing";
    hold(option->getSwitch(), 2.1f);
    EXPECT_TRUE(focus.isScanning());
    EXPECT_EQ(focus.scanStepSeconds(), 1.5f);
    EXPECT_EQ(title(option->getSwitch()), "ON");
    const std::string steps[] = {"2.5 s", "1 s", "1.5 s"};
    const float seconds[] = {2.5f, 1.0f, 1.5f};
    // The steps go round in a circle from 1.5: to 2.5, to 1, and back to 1.5. The hold after the
    // loop moves on to 2.5 once more, which is the value the file must then show. The seconds can
    // be compared exactly because 1, 1.5 and 2.5 have no rounding in a float.
    for (int i = 0; i < 3; ++i) {
        hold(option->getStep(), 2.1f);
        EXPECT_EQ(title(option->getStep()), steps[i]);
        EXPECT_EQ(focus.scanStepSeconds(), seconds[i]);
    }
    hold(option->getStep(), 2.1f);
    EXPECT_EQ(bytesOf(dataFolder_ + Settings::kFileName),
              "mirvaldex settings 1\nvoice on\nscanning on 2.5\n");
    hold(option->getSwitch(), 2.1f);
    EXPECT_FALSE(focus.isScanning());

    ask();
    EXPECT_FALSE(option->isVisible()) << "under the question's cloud it takes no touch";
}

// A screen reader hears a held option's new setting with its name, and the focus coming back to it
// says the new setting too; in each language, as the key held or as a finger held on it.
TEST_F(JournalSceneTest, AHeldOptionSaysItsNewSettingAndTheFocusNamesIt) {
    // The option is a function of the journal and not a node, because each round builds a new
    // scene and a node from the round before would no longer be the one shown.
    struct Case {
        const char* name;
        std::function<mv::Node*(Statistics&)> option;
        const char* english;
        const char* russian;
    };
    const Case cases[] = {
        {"voice", [](Statistics& shown) { return shown.getVoiceSwitch(); }, "Voice, off", "Голос, выключено"},
        {"scanning",
         [](Statistics& shown) {
             return dynamic_cast<ScanningOption*>(shown.getChildByName("scanning"))->getSwitch();
         },
         "Switch scanning, on", "Сканирование, включено"},
        {"scan step",
         [](Statistics& shown) {
             return dynamic_cast<ScanningOption*>(shown.getChildByName("scanning"))->getStep();
         },
         "Scanning step, two and a half seconds", "Шаг сканирования, две с половиной секунды"},
    };
    mv::Focus& focus = driver().director().getFocus();
    for (const LanguageRow& row : languageTable()) {
        for (const Case& option : cases) {
            for (const bool byKey : {true, false}) {
                SCOPED_TRACE(std::string(row.code) + " " + option.name + (byKey ? " by key" : " by touch"));
                // Any language other than "ru" is expected in English, so a new row in the
                // languages table needs its own text here. Voice on and scanning off at 1.5 are
                // set again for each round, so that one hold gives "off", "on" and "two and a half
                // seconds".
                const std::string expected = std::string(row.code) == "ru" ? option.russian : option.english;
                (void)Settings::instance().setVoice(true);
                (void)Settings::instance().setScanning(false, 1.5f);
                DataHolder::getInstance()->initStrings(row.code);
                driver().show(Statistics::createScene());
                mv::Node* held = option.option(*journal());
                driver().typeKey(mv::Key::Tab);  // shows the ring
                // The walk is limited to five presses, so an option that Tab does not reach fails
                // the ASSERT below instead of looping for ever.
                for (int i = 0; i < 5 && focus.current() != held; ++i) {
                    driver().typeKey(mv::Key::Tab);
                }
                ASSERT_EQ(focus.current(), held);
                if (byKey) {
                    driver().pressKey(mv::Key::Enter);
                    driver().advance(2.1f);
                    driver().releaseKey(mv::Key::Enter);
                    driver().step();
                } else {
                    hold(held, 2.1f);
                }
                EXPECT_EQ(mv::Announcer::instance().last(), expected);
                // The hint's text begins with "{what}.", which is cut off by its length and
                // replaced by the option's new words. "Voice, off" thus becomes "Voice, off."
                // followed by the rest of the hint in that language.
                EXPECT_EQ(
                    journal()->getFocusOrder()->words(held).arrival,
                    expected + "." + textIn(row, "Focus.HoldToChange").substr(std::string("{what}.").size()));
                // The focus keeps scanning by itself, apart from the stored settings, so it is
                // switched off here before the next round types its keys.
                focus.setScanning(false, 1.5f);
            }
        }
    }
    DataHolder::getInstance()->initStrings("en");
}

TEST_F(JournalSceneTest, BackButtonAndKeyLeadToTheMainMenu) {
    tap(find("journal/back"));
    // The tap on back is only recorded as a visit and the journal stays up, so the question can
    // still be asked. The second "main" shows that the key leads out even with the question open,
    // and that it acts on release.
    ask();
    driver().releaseKey(mv::Key::Back);
    EXPECT_EQ(visits_, (std::vector<std::string>{"main", "main"}));
}

}  // namespace
