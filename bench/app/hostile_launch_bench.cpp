// How long the game takes to start, and how much memory it takes at most, in each hostile data folder
// (huge, FIFO, device, folder, unreadable, foreign data, read-only, full): the real program runs as a
// child to its first drawn frame; the time is its whole run, the peak its largest resident size.
// As root the permission cases run as the user nobody. And the level menu of the longest block allowed.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/LevelMenu.h"
#include "engine/Files.h"
#include "engine/HeadlessDriver.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "state/DataHolder.h"
#include "state/FileHelper.h"
#include "state/GameKey.h"
#include "state/StateFile.h"
#include "support/FullDisk.h"
#include "support/HostileFolders.h"
#include "support/TempFolder.h"

namespace {

// The shipped levels with a child's first steps in them.
StateData shippedProgress() {
    mv::Ref<FileHelper> file = FileHelper::create(true, gameKey());
    StateFile::ReadResult shipped = StateFile::read(
        *file, std::string(MIRVALDEX_TEST_RESOURCES) + "/" + DataHolder::kInitialDataResource);
    shipped.data.levels[0][0].stars = 3;
    shipped.data.levels[0][1].locked = false;
    return shipped.data;
}

struct Run {
    double seconds = 0.0;
    double peakMegabytes = 0.0;
    int status = -1;
};

// The per-user data folder that SDL names under XDG_DATA_HOME: the game's default, which it plays
// from even when it cannot be written (a folder given with --data must be writable).
std::string defaultDataFolder(const TempFolder& home) {
    return home.file("Mirvaldex/");
}

// The game as the child sees it: the folder spoiled as `folder` says, its limits and user applied.
Run startGameIn(const TempFolder& home, const HostileFolder& folder) {
    std::string resources = MIRVALDEX_TEST_RESOURCES;
    auto start = std::chrono::steady_clock::now();
    pid_t child = ::fork();
    if (child == 0) {
        int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        // Never undone: the process becomes the game.
        std::optional<AsOrdinaryUser> user;
        if (folder.asOrdinaryUser) {
            user.emplace(std::vector<std::string>{home.path(), defaultDataFolder(home), resources});
        }
        ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
        ::unsetenv("MIRVALDEX_DATA");
        std::optional<FullDisk> disk;
        if (folder.diskBytes > 0) {
            disk.emplace(folder.diskBytes);
        }
        ::execl(MIRVALDEX_GAME, MIRVALDEX_GAME, "--headless", "--frames", "1", "--frame-time", "0.0166667",
                "--resources", resources.c_str(), nullptr);
        ::_exit(127);
    }
    Run run;
    rusage usage{};
    int status = 0;
    if (child > 0 && ::wait4(child, &status, 0, &usage) == child) {
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return run;
}

void startUpIn(benchmark::State& state, const HostileFolder& folder) {
    const StateData progress = shippedProgress();
    Run worst;
    for (auto _ : state) {
        TempFolder home("mirvaldex-hostile-");
        std::filesystem::create_directories(defaultDataFolder(home));
        if (!folder.make(defaultDataFolder(home) + DataHolder::kStateFileName, progress)) {
            state.SkipWithError("cannot make the folder");
            return;
        }
        Run run = startGameIn(home, folder);
        if (run.status != 0) {
            state.SkipWithError(("the game ended with status " + std::to_string(run.status)).c_str());
            return;
        }
        state.SetIterationTime(run.seconds);
        worst.seconds = std::max(worst.seconds, run.seconds);
        worst.peakMegabytes = std::max(worst.peakMegabytes, run.peakMegabytes);
    }
    state.counters["worst_s"] = worst.seconds;
    state.counters["peak_MB"] = worst.peakMegabytes;
}

void registerHostileStartUps() {
    // The same progress in a sound folder, to compare with.
    static const HostileFolder kPlainProgress{"PlainProgress", nullptr, {}};
    std::vector<const HostileFolder*> folders{&kPlainProgress};
    for (const HostileFolder& folder : hostileFolders()) {
        folders.push_back(&folder);
    }
    for (const HostileFolder* folder : folders) {
        std::string name = std::string("BM_LaunchIn/") + folder->name;
        benchmark::RegisterBenchmark(name.c_str(),
                                     [folder](benchmark::State& state) { startUpIn(state, *folder); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
}

const bool kRegistered = (registerHostileStartUps(), true);

// The level menu of the longest block a state file may hold, built and drawn once: what a long level
// set costs the child when the menu opens.
void BM_LevelMenuOfTheLongestBlock(benchmark::State& state) {
    mv::setLogQuiet(true);
    mv::Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
    TempFolder data("mirvaldex-longest-");
    mv::Files::setWritablePath(data.path());
    StateData longest = shippedProgress();
    longest.levels[0].resize(StateFile::kMaxLevels, longest.levels[0][0]);
    for (int level = 0; level < StateFile::kMaxLevels; ++level) {
        longest.levels[0][static_cast<std::size_t>(level)].level = level;
    }
    mv::Ref<FileHelper> file = FileHelper::create(true, gameKey());
    const std::string path = data.file(DataHolder::kStateFileName);
    mv::HeadlessDriver driver;
    DataHolder::destroyInstance();
    if (!driver.ok() || !StateFile::write(*file, path, longest, 1) ||
        !DataHolder::getInstance()->loadState(path)) {
        state.SkipWithError("no GL context or no state");
        return;
    }
    for (auto _ : state) {
        driver.show(LevelMenu::createScene(0));
    }
    DataHolder::destroyInstance();
}
BENCHMARK(BM_LevelMenuOfTheLongestBlock)->Unit(benchmark::kMillisecond);

}  // namespace
