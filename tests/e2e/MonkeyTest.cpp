// A monkey plays the game: random taps, drags, holds, the focus's keys (held a while) and back keys,
// some taps aimed at the buttons on screen, some of them while another finger rests or wanders, in every
// scene, for a count of events from a printed seed. Nothing may crash (the sanitizer build runs it too: no
// report, no leak), and the state file must load afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "GameSession.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/ui/Button.h"
#include "garden/SceneFlow.h"
#include "state/DataHolder.h"
#include "state/StateFile.h"
#include "support/TestSeed.h"

namespace e2e {
namespace {

constexpr int kEventsPerSegment = 150;
// Sixteen segments by default; MIRVALDEX_MONKEY_EVENTS=N plays N events for a longer run.
constexpr int kDefaultEvents = 16 * kEventsPerSegment;

int eventCount() {
    const char* asked = std::getenv("MIRVALDEX_MONKEY_EVENTS");
    long count = asked ? std::strtol(asked, nullptr, 10) : kDefaultEvents;
    return count > 0 && count <= INT_MAX ? static_cast<int>(count) : kDefaultEvents;
}

// Where a segment starts: every scene of the game, the garden while it grows and as the closing screen.
const std::vector<std::function<void(DataHolder&)>>& entrances() {
    static const std::vector<std::function<void(DataHolder&)>> kEntrances = {
        [](DataHolder&) { SceneFlow::toMainMenu(); },
        [](DataHolder&) { SceneFlow::toLevelMenu(0); },
        [](DataHolder& store) { SceneFlow::toLevelMenu(store.getBlockCount() - 1); },
        [](DataHolder&) { SceneFlow::toLesson(nullptr); },
        [](DataHolder& store) { SceneFlow::toLesson(store.getDescription(0, 0)); },
        [](DataHolder& store) { SceneFlow::toLesson(store.getDescription(1, 5)); },
        [](DataHolder& store) { SceneFlow::toLesson(store.getDescription(2, 10)); },
        [](DataHolder& store) { SceneFlow::toLesson(store.getDescription(2, 23)); },
        [](DataHolder& store) {
            store.growTree(60);
            SceneFlow::toGarden(false, 0, 4);
        },
        [](DataHolder& store) {
            store.growTree(60);
            SceneFlow::toGarden(true, 0, 0);
        },
        [](DataHolder&) { SceneFlow::toJournal(); },
    };
    return kEntrances;
}

void collectButtons(mv::Node* node, std::vector<mv::Node*>& buttons) {
    for (mv::Node* child : node->getChildren()) {
        if (dynamic_cast<mv::Button*>(child) && child->isVisibleInTree()) {
            buttons.push_back(child);
        }
        collectButtons(child, buttons);
    }
}

class Monkey {
public:
    Monkey(GameSession& game, std::uint32_t seed) : game_(game), random_(seed) {}

    void act() {
        int kind = uniform(0, 99);
        if (kind < 10) {
            withAnotherFingerDown();
        } else if (kind < 95) {
            touch(kind);
        } else {
            game_.driver().releaseKey(mv::Key::Back);
        }
        game_.step(uniform(0, 20));
    }

private:
    // One finger's doing (or a key's): `kind` below 95, as act() draws it.
    void touch(int kind) {
        if (kind < 30) {
            game_.driver().tap(anywhere());
        } else if (kind < 55) {
            tapSomeButton();
        } else if (kind < 75) {
            drag();
        } else if (kind < 85) {
            hold();
        } else {
            pressFocusKey();
        }
    }

    // A palm or a second finger down somewhere while the first plays.
    void withAnotherFingerDown() {
        constexpr int kOtherFinger = 1;
        const mv::Point at = anywhere();
        game_.driver().touchDown(at, kOtherFinger);
        touch(uniform(10, 94));
        const mv::Point off = uniform(0, 1) == 0 ? at : anywhere();
        game_.driver().touchMove(off, kOtherFinger);
        game_.driver().touchUp(off, kOtherFinger);
    }

    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    mv::Point anywhere() {
        mv::Size visible = game_.driver().director().getVisibleSize();
        // A little beyond the edges too, as a finger slides off the screen.
        return {static_cast<float>(uniform(-10, static_cast<int>(visible.width) + 10)),
                static_cast<float>(uniform(-10, static_cast<int>(visible.height) + 10))};
    }

    void tapSomeButton() {
        std::vector<mv::Node*> buttons;
        if (mv::Node* layer = game_.layer()) {
            collectButtons(layer, buttons);
        }
        if (buttons.empty()) {
            game_.driver().tap(anywhere());
            return;
        }
        game_.tap(buttons[static_cast<std::size_t>(uniform(0, static_cast<int>(buttons.size()) - 1))]);
    }

    void drag() {
        mv::Point from = anywhere();
        mv::Point to = anywhere();
        int moves = uniform(1, 30);
        game_.driver().touchDown(from);
        for (int i = 1; i <= moves; ++i) {
            game_.driver().touchMove(from + (to - from) * (static_cast<float>(i) / moves));
            if (uniform(0, 3) == 0) {
                game_.step();
            }
        }
        game_.driver().touchUp(to);
    }

    // Long enough for a digital clock's button to repeat.
    void hold() {
        mv::Point at = anywhere();
        game_.driver().touchDown(at);
        game_.step(uniform(1, 90));
        game_.driver().touchUp(at);
    }

    // Down for a while (a held digital button repeats), now and then with Shift.
    void pressFocusKey() {
        static constexpr mv::Key kKeys[] = {mv::Key::Tab,   mv::Key::Enter, mv::Key::Space, mv::Key::Left,
                                            mv::Key::Right, mv::Key::Up,    mv::Key::Down};
        mv::Key key = kKeys[uniform(0, static_cast<int>(std::size(kKeys)) - 1)];
        game_.driver().pressKey(key, uniform(0, 3) == 0);
        game_.step(uniform(0, 60));
        game_.driver().releaseKey(key);
    }

    GameSession& game_;
    std::mt19937 random_;
};

TEST(MonkeyTest, RandomTouchesAndKeysInEverySceneBreakNothing) {
    const std::uint32_t seed = seedFrom("MIRVALDEX_MONKEY_SEED");
    const int events = eventCount();
    std::printf("monkey seed %u, %d events (replay with MIRVALDEX_MONKEY_SEED=%u)\n", seed, events, seed);
    std::fflush(stdout);  // a crash must not take the seed with it
    RecordProperty("seed", std::to_string(seed));
    std::string folder = freshFolder("mirvaldex-monkey");
    std::set<std::string> scenesSeen;
    {
        // The draw lists are built either way; MIRVALDEX_MONKEY_GLES=1 also rasterises them, slowly.
        bool gles = std::getenv("MIRVALDEX_MONKEY_GLES") != nullptr;
        GameSession game(
            folder, {.renderer = gles ? mv::RendererKind::Gles : mv::RendererKind::Recording, .seed = seed});
        ASSERT_TRUE(game.launch());
        Monkey monkey(game, seed);
        std::mt19937 choose(seed + 1);
        for (int segment = 0; segment * kEventsPerSegment < events; ++segment) {
            const auto& entrance = entrances()[static_cast<std::size_t>(segment) % entrances().size()];
            entrance(*DataHolder::getInstance());
            auto noteScene = [&] {
                if (mv::Node* layer = game.layer()) {
                    scenesSeen.insert(typeid(*layer).name());
                }
            };
            game.advance(0.6f);
            noteScene();
            for (int event = segment * kEventsPerSegment;
                 event < std::min(events, (segment + 1) * kEventsPerSegment); ++event) {
                monkey.act();
                noteScene();
                // The back key on the main menu ends the game; the child starts it again.
                if (game.driver().director().isEnding()) {
                    ASSERT_TRUE(game.relaunch());
                }
            }
        }
    }
    // Main menu, level menu, lesson, garden and journal.
    EXPECT_EQ(scenesSeen.size(), 5u) << "the monkey missed a kind of scene";

    DataHolder::destroyInstance();
    mv::Files::setWritablePath(folder);
    DataHolder* store = DataHolder::getInstance();
    EXPECT_TRUE(store->loadState(store->statePath())) << "the state file does not load after the monkey";
    EXPECT_EQ(StateFile::invariantProblem(store->state()), "");
    DataHolder::destroyInstance();
    // No frame ran since the store was made: its record file still waits in the pool.
    mv::AutoreleasePool::instance().drain();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace e2e
