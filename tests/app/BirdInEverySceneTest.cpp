// The hatched bird stays: every scene that shows a fully grown tree shows it flying on the tree.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AppTestSupport.h"
#include "app/LevelMenu.h"
#include "app/MainMenu.h"
#include "engine/Scene.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "garden/GrowScene.h"
#include "garden/Statistics.h"
#include "lesson/ClockScene.h"
#include "scenery/Bird2.h"
#include "state/DataHolder.h"

namespace {

using app_test::SceneTest;

// One driver and one store serve all the scenes. The age is set before the first of them is built,
// so each starts with the bird's tree already at 1080.
TEST_F(SceneTest, EverySceneShowingTheFullGrownTreeShowsItsBirdFlying) {
    startDriver();
    DataHolder* store = DataHolder::getInstance();
    store->setTreeAge(1080);
    const struct {
        const char* scene;
        std::function<mv::Scene*()> create;
    } scenes[] = {
        {"main menu", [] { return MainMenu::createScene(); }},
        {"level menu", [] { return LevelMenu::createScene(1); }},
        {"lesson", [store] { return ClockScene::createScene(store->getDescription(0, 0)); }},
        {"free play", [] { return ClockScene::createScene(nullptr); }},
        {"garden", [] { return GrowScene::createScene(false, 0, 1); }},
        {"closing screen", [] { return GrowScene::createScene(true, 0, 0); }},
        {"journal", [] { return Statistics::createScene(); }},
    };
    for (const auto& each : scenes) {
        SCOPED_TRACE(each.scene);
        // The table holds functions, not scenes, so each scene is built when its turn comes and
        // not while another is still to be shown.
        driver().show(each.create());
        driver().advance(0.5f);
        // The cast gives null both when no node has that name and when the node is of another
        // type. The ASSERT after it ends the whole test, so the scenes later in the table then go
        // unchecked.
        auto* bird = dynamic_cast<Bird2*>(find("bird"));
        ASSERT_NE(bird, nullptr);
        EXPECT_TRUE(bird->isVisibleInTree());
        EXPECT_EQ(bird->getDisplay()->getOpacity(), 255) << "no fade replayed";
        const auto& player = bird->getDisplay()->getArmature().player();
        // The name is read through this pointer on the next line, so a player without an animation
        // has to stop the test here.
        ASSERT_NE(player.animation(), nullptr);
        EXPECT_EQ(player.animation()->name, "flying");
        EXPECT_TRUE(player.isPlaying());
    }
}

}  // namespace
