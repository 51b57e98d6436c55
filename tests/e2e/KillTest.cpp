// The game is killed with SIGKILL at random moments, many of them in the middle of saving: the state
// file always loads, is never put aside as unusable, and holds either the progress saved last or the
// progress of the save under way, never less.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "Child.h"
#include "GameSession.h"
#include "engine/AutoreleasePool.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "garden/GrowScene.h"
#include "garden/SceneFlow.h"
#include "lesson/ClockScene.h"
#include "state/DataHolder.h"
#include "support/SaveWatch.h"
#include "support/TestSeed.h"

namespace e2e {
namespace {

// Where a kill lands depends on how busy the machine is: of the kills aimed into saves about half land
// there, more on a loaded machine where saves take longer (timed from the saving touch instead, only 5
// to 11 of 40 did). So the trials go on until enough of them have hit a save, within a bound, and
// never number fewer than kFewestTrials, for the kills at other moments.
constexpr int kKillsMidSaveWanted = 10;
constexpr int kFewestTrials = 40;
constexpr int kMostTrials = 120;
constexpr int kPollMilliseconds = 20000;
constexpr int kFullTree = 1080;

// What a save changes: the stars of all levels and the tree's age.
struct Progress {
    int stars = 0;
    int treeAge = 0;
    bool operator==(const Progress&) const = default;
};

Progress progressOf(const DataHolder& store) {
    Progress progress{0, store.getTreeAge()};
    for (int block = 0; block < store.getBlockCount(); ++block) {
        progress.stars += store.getStars(block);
    }
    return progress;
}

// Messages from the playing game to the test, one a line: "saving" just before a touch that saves,
// "saved STARS AGE" once it has, "done" after the closing screen.
void tell(int pipe, const std::string& line) {
    std::string message = line + "\n";
    if (::write(pipe, message.data(), message.size()) < 0) {
        _exit(3);
    }
}

void tellSaved(int pipe) {
    Progress progress = progressOf(*DataHolder::getInstance());
    tell(pipe, "saved " + std::to_string(progress.stars) + " " + std::to_string(progress.treeAge));
}

// The first level without stars, where the child goes on; null when every level has them.
LevelDescription* nextUnplayed(DataHolder& store) {
    for (int block = 0; block < store.getBlockCount(); ++block) {
        for (int level = 0; level < store.getLevelCount(block); ++level) {
            if (store.getStars(block, level) == 0) {
                return store.getDescription(block, level);
            }
        }
    }
    return nullptr;
}

// Every clock to choose from, or the clock to set and its OK button, has come onto the screen.
bool readyToAnswer(GameSession& game, ClockScene& lesson) {
    if (mv::Node* dial = lesson.getChildByName(ClockScene::kClockToSetName)) {
        return game.onScreen(dial) && lesson.getOkButton() && game.onScreen(lesson.getOkButton());
    }
    int shown = 0;
    for (mv::Node* child : lesson.getChildren()) {
        shown += child->getName().rfind("testclock_", 0) == 0 && game.onScreen(child) ? 1 : 0;
    }
    return shown == 4;
}

// The game process: plays on from the saved progress, right answers only, until it is killed.
[[noreturn]] void playUntilKilled(const std::string& folder, int pipe, std::uint32_t seed) {
    GameSession game(folder, {.seed = seed});
    if (!game.launch()) {
        _exit(2);
    }
    Child child(game);
    DataHolder& store = *DataHolder::getInstance();
    LevelDescription* level = nextUnplayed(store);
    if (!level) {
        tell(pipe, "done");
        _exit(0);
    }
    // Where the level menu would lead with the level's button.
    SceneFlow::toLesson(level);
    for (;;) {
        ClockScene* lesson = game.waitForScene<ClockScene>();
        if (!lesson) {
            _exit(4);
        }
        // The saving touch comes right after the message: first wait for what the answer needs.
        game.waitUntil([&] { return readyToAnswer(game, *lesson); }, 4.0f);
        tell(pipe, "saving");
        if (!child.answer(true)) {
            _exit(5);
        }
        tellSaved(pipe);
        // "next" grows the tree when a garden is due, and saves then.
        game.waitUntil(
            [&] {
                mv::Node* next = lesson->getChildByTag(ClockScene::kNextTag);
                return next && game.onScreen(next);
            },
            4.0f);
        tell(pipe, "saving");
        if (!child.tapEndingButton(ClockScene::kNextTag)) {
            _exit(6);
        }
        tellSaved(pipe);
        game.waitUntil([&] { return game.layer() && game.layer() != lesson; }, 2.0f);
        if (auto* garden = game.layerAs<GrowScene>()) {
            if (!garden->getChildByName("next")->isVisible()) {
                tell(pipe, "done");
                _exit(0);
            }
            child.goOnFromGarden();
        }
    }
}

class KillTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = freshFolder("mirvaldex-kill");
        mv::setLogQuiet(true);
        mv::Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
        mv::Files::setWritablePath(folder_);
    }
    void TearDown() override {
        DataHolder::destroyInstance();
        std::filesystem::remove_all(folder_);
    }

    // What the file holds now, read as the next launch reads it; fails when it cannot be loaded.
    Progress loadSaved() {
        DataHolder::destroyInstance();
        DataHolder* store = DataHolder::getInstance();
        std::string path = store->statePath();
        if (!std::filesystem::exists(path)) {
            DataHolder::destroyInstance();
            mv::AutoreleasePool::instance().drain();
            return {};
        }
        EXPECT_TRUE(store->loadState(path)) << "the state file cannot be loaded after a kill";
        Progress progress = progressOf(*store);
        DataHolder::destroyInstance();
        // No frame runs here to drain the pool that holds the store's record file.
        mv::AutoreleasePool::instance().drain();
        return progress;
    }

    std::string folder_;
};

// What a trial reads from the game: the last progress it reported saved, and whether it finished.
struct Report {
    Progress saved;
    bool done = false;
    int savingTouches = 0;

    void take(const std::string& line) {
        Progress progress;
        if (std::sscanf(line.c_str(), "saved %d %d", &progress.stars, &progress.treeAge) == 2) {
            saved = progress;
        } else if (line == "done") {
            done = true;
        } else if (line == "saving") {
            ++savingTouches;
        }
    }
};

// The game's messages as whole lines, read from the pipe without blocking once poll says so.
class Messages {
public:
    explicit Messages(int pipe) : pipe_(pipe) {}
    ~Messages() { ::close(pipe_); }
    Messages(const Messages&) = delete;
    Messages& operator=(const Messages&) = delete;

    [[nodiscard]] int descriptor() const { return pipe_; }
    // Reads what is there, or everything up to the end once the game has gone, into the report.
    void readInto(Report& report, bool untilEnd) {
        char chunk[256];
        for (;;) {
            ssize_t count = ::read(pipe_, chunk, sizeof chunk);
            if (count <= 0) {
                break;
            }
            pending_.append(chunk, static_cast<std::size_t>(count));
            if (!untilEnd) {
                break;
            }
        }
        for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
            report.take(pending_.substr(0, end));
            pending_.erase(0, end + 1);
        }
    }

private:
    int pipe_;
    std::string pending_;
};

TEST_F(KillTest, TheStateFileAlwaysHoldsTheOldOrTheNewProgress) {
    const std::uint32_t seed = testSeed("MIRVALDEX_KILL_SEED", "game kill test");
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);
    int killedMidSave = 0;
    // Kills that came after the file was replaced but before the game could say so.
    int newProgressKept = 0;
    int finishedGames = 0;
    int trial = 0;
    for (; trial < kMostTrials && (trial < kFewestTrials || killedMidSave < kKillsMidSaveWanted); ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        // Only the last report counts as saved; the first launch seeds the file from the levels.
        Report report{loadSaved()};
        SaveWatch watch(folder_, DataHolder::kStateFileName);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        std::fflush(nullptr);
        pid_t game = ::fork();
        ASSERT_GE(game, 0);
        if (game == 0) {
            ::close(fds[0]);
            playUntilKilled(folder_, fds[1], seed + static_cast<std::uint32_t>(trial));
        }
        ::close(fds[1]);
        Messages messages(fds[0]);
        // Most kills are aimed a fraction of a save's time into the n-th save; the others come a while
        // after the n-th saving touch, whatever the game is doing then.
        const int toPass = std::uniform_int_distribution<int>(0, 4)(random);
        const bool intoSave = std::bernoulli_distribution(0.75)(random);
        const auto wait =
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, intoSave ? 1000 : 40000)(random));
        bool ready = false;
        while (!ready && !report.done) {
            pollfd sources[] = {{messages.descriptor(), POLLIN, 0}, {watch.descriptor(), POLLIN, 0}};
            ASSERT_GT(::poll(sources, 2, kPollMilliseconds), 0) << "the game stopped talking";
            watch.update();
            if ((sources[0].revents & POLLIN) != 0) {
                messages.readInto(report, false);
            } else if (sources[0].revents != 0) {
                break;  // the game has gone without a word
            }
            ready = intoSave ? watch.savesBegun() > toPass : report.savingTouches > toPass;
        }
        if (ready) {
            std::this_thread::sleep_for(wait);
        }
        ::kill(game, SIGKILL);
        int status = 0;
        ::waitpid(game, &status, 0);
        watch.update();
        const bool midSave = watch.saveUnderWay();
        // Reports sent before the kill that the loop did not read yet still count.
        messages.readInto(report, true);
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "the game failed on its own, status " << status;

        const Progress saved = report.saved;
        Progress onDisk = loadSaved();
        EXPECT_FALSE(std::filesystem::exists(folder_ + DataHolder::kStateFileName + std::string(".bad")));
        // A save under way adds one level's stars or the growth that is due, never both. The growth
        // may be more than one step when a killed game left a garden unvisited.
        bool old = onDisk == saved;
        bool next =
            (onDisk.treeAge == saved.treeAge && onDisk.stars > saved.stars &&
             onDisk.stars <= saved.stars + 3) ||
            (onDisk.stars == saved.stars && onDisk.treeAge > saved.treeAge && onDisk.treeAge <= kFullTree);
        EXPECT_TRUE(old || next) << "saved " << saved.stars << " stars, age " << saved.treeAge
                                 << "; the file holds " << onDisk.stars << " stars, age " << onDisk.treeAge
                                 << (midSave ? "; killed in the middle of a save" : "");
        killedMidSave += midSave ? 1 : 0;
        newProgressKept += next ? 1 : 0;
        if (report.done) {
            ++finishedGames;
            std::filesystem::remove_all(folder_);
            std::filesystem::create_directories(folder_);
        }
    }
    std::printf(
        "game kill test: %d of %d kills landed in the middle of a save; %d kept progress the game had "
        "not reported yet; games finished before their kill: %d\n",
        killedMidSave, trial, newProgressKept, finishedGames);
    RecordProperty("kills_mid_save", killedMidSave);
    RecordProperty("finished_games", finishedGames);
    RecordProperty("new_progress_kept", newProgressKept);
    EXPECT_GE(killedMidSave, kKillsMidSaveWanted) << "too few kills tested a save";
}

}  // namespace
}  // namespace e2e
