// The whole game as a child meets it: from a fresh data folder, every level in order through real
// touches, the garden every fourth level, the closing screen; then the game starts again and shows all
// that progress. A second run answers wrongly on purpose.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "Child.h"
#include "GameSession.h"
#include "app/LevelMenu.h"
#include "app/MainMenu.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/ui/Button.h"
#include "garden/DynamicBackground.h"
#include "garden/GrowScene.h"
#include "lesson/ClockScene.h"
#include "state/DataHolder.h"
#include "state/LessonBlocks.h"
#include "tree/DynamicTree.h"

namespace e2e {
namespace {

constexpr int kGardens = 18;
constexpr int kFullTree = 1080;

// How a child answers one level: the answers of each lesson, in order, until one is right (or three
// are wrong, and the child replays the level).
using Answers = std::vector<std::vector<bool>>;
using Plan = std::function<Answers(int block, int level)>;

class PlaythroughTest : public ::testing::Test {
protected:
    void SetUp() override { folder_ = freshFolder("mirvaldex-playthrough"); }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Plays every level from the first one on, then checks what the game shows when started again.
    void playWholeGame(const Plan& plan, const std::function<int(int block, int level)>& stars,
                       int windowHeight = 800);
    void playLevel(int block, int level, const Answers& answers);
    void leaveLevel(int block, int level);
    void checkProgressAfterRestart(const std::function<int(int block, int level)>& stars);

    std::string folder_;
    std::unique_ptr<GameSession> game_;
    std::unique_ptr<Child> child_;
    int gardens_ = 0;
};

// A garden comes after every fourth level and after each block's last level.
bool gardenComesAfter(int level, int levelsInBlock) {
    return (level + 1) % 4 == 0 || level + 1 == levelsInBlock;
}

int treeAgeShownBy(mv::Node* layer) {
    for (mv::Node* child : layer->getChildren()) {
        if (auto* background = dynamic_cast<DynamicBackground*>(child); background && background->getTree()) {
            return background->getTree()->getAge();
        }
    }
    return -1;
}

void PlaythroughTest::playWholeGame(const Plan& plan, const std::function<int(int, int)>& stars,
                                    int windowHeight) {
    game_ = std::make_unique<GameSession>(folder_, GameSession::Settings{.windowHeight = windowHeight});
    ASSERT_TRUE(game_->launch());
    child_ = std::make_unique<Child>(*game_);
    DataHolder* store = DataHolder::getInstance();
    ASSERT_EQ(store->getBlockCount(), kBlockCount);
    ASSERT_NE(game_->waitForScene<MainMenu>(), nullptr);
    ASSERT_NE(child_->openLevel(0, 0), nullptr);
    for (int block = 0; block < kBlockCount; ++block) {
        for (int level = 0; level < store->getLevelCount(block); ++level) {
            SCOPED_TRACE("block " + std::to_string(block) + " level " + std::to_string(level));
            ASSERT_NO_FATAL_FAILURE(playLevel(block, level, plan(block, level)));
            EXPECT_EQ(store->getStars(block, level), stars(block, level));
            ASSERT_NO_FATAL_FAILURE(leaveLevel(block, level));
        }
    }
    EXPECT_EQ(gardens_, kGardens);
    EXPECT_EQ(store->getTreeAge(), kFullTree);
    RecordProperty("frames", static_cast<int>(game_->frames()));
    checkProgressAfterRestart(stars);
}

void PlaythroughTest::playLevel(int block, int level, const Answers& answers) {
    DataHolder* store = DataHolder::getInstance();
    for (std::size_t round = 0; round < answers.size(); ++round) {
        ClockScene* lesson = game_->waitForScene<ClockScene>();
        ASSERT_NE(lesson, nullptr);
        ASSERT_EQ(lesson->getDescription(), store->getDescription(block, level));
        for (bool right : answers[round]) {
            ASSERT_TRUE(child_->answer(right));
            ASSERT_EQ(lesson->isAnsweredRight(), right);
        }
        if (lesson->isAnsweredRight()) {
            ASSERT_EQ(round + 1, answers.size()) << "the plan goes on after a right answer";
            return;
        }
        // Three wrong answers leave no record: the next level stays shut and only replay and back come.
        ASSERT_EQ(lesson->getTries(), 3);
        bool lastOfGame = block + 1 == kBlockCount && level + 1 == store->getLevelCount(block);
        if (!lastOfGame) {
            bool nextBlock = level + 1 == store->getLevelCount(block);
            EXPECT_TRUE(nextBlock ? store->isLocked(block + 1, 0) : store->isLocked(block, level + 1));
        }
        EXPECT_EQ(store->getStars(block, level), 0);
        ASSERT_TRUE(child_->tapEndingButton(ClockScene::kReplayTag));
        EXPECT_EQ(lesson->getChildByTag(ClockScene::kNextTag), nullptr);
        game_->waitUntil([&] { return game_->layer() != lesson && game_->layer(); }, 2.0f);
    }
}

void PlaythroughTest::leaveLevel(int block, int level) {
    DataHolder* store = DataHolder::getInstance();
    int levels = store->getLevelCount(block);
    ClockScene* lesson = game_->layerAs<ClockScene>();
    ASSERT_TRUE(child_->tapEndingButton(ClockScene::kNextTag));
    if (!gardenComesAfter(level, levels)) {
        game_->waitUntil([&] { return game_->layer() != lesson && game_->layer(); }, 2.0f);
        return;
    }
    GrowScene* garden = game_->waitForScene<GrowScene>();
    ASSERT_NE(garden, nullptr) << "no garden after this level";
    ++gardens_;
    if (block + 1 == kBlockCount && level + 1 == levels) {
        // The closing screen: a title instead of the way on, and the tree grows to its full age.
        EXPECT_TRUE(garden->getChildByName("title")->isVisible());
        EXPECT_FALSE(garden->getChildByName("next")->isVisible());
        game_->waitUntil([&] { return garden->getPendingGrowth() == 0; }, 10.0f);
        EXPECT_EQ(treeAgeShownBy(garden), kFullTree);
        return;
    }
    EXPECT_GT(garden->getPendingGrowth(), 0);
    ASSERT_TRUE(child_->goOnFromGarden());
    EXPECT_EQ(store->growedBy(), 0) << "leaving the garden keeps no growth to show";
}

void PlaythroughTest::checkProgressAfterRestart(const std::function<int(int, int)>& stars) {
    ASSERT_TRUE(game_->relaunch());
    DataHolder* store = DataHolder::getInstance();
    MainMenu* menu = game_->waitForScene<MainMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(store->getTreeAge(), kFullTree);
    EXPECT_EQ(treeAgeShownBy(menu), kFullTree);
    for (int block = 0; block < kBlockCount; ++block) {
        SCOPED_TRACE("block " + std::to_string(block));
        auto* button = dynamic_cast<mv::Button*>(menu->getChildByName("b_" + std::to_string(block)));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isBright());
        EXPECT_FALSE(menu->getChildByName("l_" + std::to_string(block))->isVisible());
        ASSERT_TRUE(child_->tapNamed("b_" + std::to_string(block)));
        LevelMenu* levels = game_->waitForScene<LevelMenu>();
        ASSERT_NE(levels, nullptr);
        // The cache lets go of images no scene uses, so the filled star is looked up while it shows.
        mv::Texture* filled = mv::TextureCache::instance().get("img/sstar.png");
        for (int level = 0; level < store->getLevelCount(block); ++level) {
            EXPECT_FALSE(findDescendant(levels, "l_" + std::to_string(level))->isVisible());
            for (int star = 1; star <= 3; ++star) {
                auto* sprite = dynamic_cast<mv::Sprite*>(
                    findDescendant(levels, "s_" + std::to_string(level) + "_" + std::to_string(star)));
                ASSERT_NE(sprite, nullptr);
                EXPECT_TRUE(sprite->isVisible());
                EXPECT_EQ(sprite->getTexture() == filled, star <= stars(block, level))
                    << "level " << level << " star " << star;
            }
        }
        ASSERT_TRUE(child_->tapNamed("back"));
        menu = game_->waitForScene<MainMenu>();
        ASSERT_NE(menu, nullptr);
    }
}

TEST_F(PlaythroughTest, EveryLevelRightAtOnceThenTheGameStartsAgainWithAllOfIt) {
    playWholeGame([](int, int) { return Answers{{true}}; }, [](int, int) { return 3; });
}

// A 3:4 screen is only 640 units high: every clock and button must still come within reach.
TEST_F(PlaythroughTest, EveryLevelOnAShortScreen) {
    playWholeGame([](int, int) { return Answers{{true}}; }, [](int, int) { return 3; }, 640);
}

// Every fourth level of each kind in turn: lost with three wrong answers and replayed, right at the
// second answer, right at the third, right at once.
TEST_F(PlaythroughTest, WrongAnswersOnPurposeCostStarsAndALostLevelLeavesNoRecord) {
    static const Answers kPlans[] = {
        {{false, false, false}, {true}},
        {{false, true}},
        {{false, false, true}},
        {{true}},
    };
    static const int kStars[] = {3, 2, 1, 3};
    playWholeGame([](int, int level) { return kPlans[level % 4]; },
                  [](int, int level) { return kStars[level % 4]; });
}

}  // namespace
}  // namespace e2e
