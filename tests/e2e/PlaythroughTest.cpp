// The whole game as a child meets it: from a fresh data folder, every level in order through real
// touches, the garden every fourth level, the closing screen; then the game starts again and shows all
// that progress.
#include <gtest/gtest.h>

#include <filesystem>

#include "Child.h"
#include "GameSession.h"
#include "app/LevelMenu.h"
#include "app/MainMenu.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "engine/ui/Button.h"
#include "garden/DynamicBackground.h"
#include "garden/GrowScene.h"
#include "lesson/ClockScene.h"
#include "state/DataHolder.h"
#include "tree/DynamicTree.h"

namespace e2e {
namespace {

constexpr int kBlocks = 3;
constexpr int kFullTree = 1080;

class PlaythroughTest : public ::testing::Test {
protected:
    void SetUp() override { folder_ = freshFolder("mirvaldex-playthrough"); }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string folder_;
};

// The lesson that follows a finished level, by the rule a child sees: a garden first at every fourth
// level and after each block.
bool gardenComesAfter(int level, int levelsInBlock) {
    return (level + 1) % 4 == 0 || level + 1 == levelsInBlock;
}

int treeAgeShownBy(mv::Node* layer) {
    DynamicBackground* background = nullptr;
    for (mv::Node* child : layer->getChildren()) {
        if ((background = dynamic_cast<DynamicBackground*>(child))) {
            break;
        }
    }
    return background && background->getTree() ? background->getTree()->getAge() : -1;
}

TEST_F(PlaythroughTest, EveryLevelInOrderThenTheGameStartsAgainWithAllOfIt) {
    GameSession game(folder_, {});
    ASSERT_TRUE(game.launch());
    Child child(game);
    DataHolder* store = DataHolder::getInstance();
    ASSERT_EQ(store->getBlockCount(), kBlocks);

    ASSERT_NE(game.waitForScene<MainMenu>(), nullptr);
    ASSERT_NE(child.openLevel(0, 0), nullptr);
    int gardens = 0;
    for (int block = 0; block < kBlocks; ++block) {
        int levels = store->getLevelCount(block);
        for (int level = 0; level < levels; ++level) {
            SCOPED_TRACE("block " + std::to_string(block) + " level " + std::to_string(level));
            ClockScene* lesson = game.waitForScene<ClockScene>();
            ASSERT_NE(lesson, nullptr);
            ASSERT_EQ(lesson->getDescription(), store->getDescription(block, level));
            ASSERT_TRUE(child.answer(true));
            EXPECT_TRUE(lesson->isAnsweredRight());
            EXPECT_EQ(store->getStars(block, level), 3);
            ASSERT_TRUE(child.tapEndingButton(ClockScene::kNextTag));
            if (!gardenComesAfter(level, levels)) {
                continue;
            }
            GrowScene* garden = game.waitForScene<GrowScene>();
            ASSERT_NE(garden, nullptr) << "no garden after this level";
            ++gardens;
            bool last = block + 1 == kBlocks && level + 1 == levels;
            if (last) {
                // The closing screen: the title instead of the way on, and the tree grows to its full age.
                EXPECT_TRUE(garden->getChildByName("title")->isVisible());
                EXPECT_FALSE(garden->getChildByName("next")->isVisible());
                game.waitUntil([&] { return garden->getPendingGrowth() == 0; }, 10.0f);
                EXPECT_EQ(treeAgeShownBy(garden), kFullTree);
            } else {
                ASSERT_TRUE(child.goOnFromGarden());
                EXPECT_EQ(store->growedBy(), 0) << "leaving the garden keeps no growth to show";
            }
        }
    }
    EXPECT_EQ(gardens, 18);
    EXPECT_EQ(store->getTreeAge(), kFullTree);
    RecordProperty("frames", static_cast<int>(game.frames()));

    ASSERT_TRUE(game.relaunch());
    store = DataHolder::getInstance();
    MainMenu* menu = game.waitForScene<MainMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(store->getTreeAge(), kFullTree);
    EXPECT_EQ(treeAgeShownBy(menu), kFullTree);
    for (int block = 0; block < kBlocks; ++block) {
        SCOPED_TRACE("block " + std::to_string(block));
        auto* button = dynamic_cast<mv::Button*>(menu->getChildByName("b_" + std::to_string(block)));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isBright());
        EXPECT_FALSE(menu->getChildByName("l_" + std::to_string(block))->isVisible());
        ASSERT_TRUE(child.tapNamed("b_" + std::to_string(block)));
        LevelMenu* levels = game.waitForScene<LevelMenu>();
        ASSERT_NE(levels, nullptr);
        mv::Texture* filled = mv::TextureCache::instance().get("img/sstar.png");
        for (int level = 0; level < store->getLevelCount(block); ++level) {
            EXPECT_FALSE(findDescendant(levels, "l_" + std::to_string(level))->isVisible());
            for (int star = 1; star <= 3; ++star) {
                auto* sprite = dynamic_cast<mv::Sprite*>(
                    findDescendant(levels, "s_" + std::to_string(level) + "_" + std::to_string(star)));
                ASSERT_NE(sprite, nullptr);
                EXPECT_TRUE(sprite->isVisible());
                EXPECT_EQ(sprite->getTexture(), filled) << "level " << level << " star " << star;
            }
        }
        ASSERT_TRUE(child.tapNamed("back"));
        menu = game.waitForScene<MainMenu>();
        ASSERT_NE(menu, nullptr);
    }
}

}  // namespace
}  // namespace e2e
