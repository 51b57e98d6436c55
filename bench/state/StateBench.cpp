// How long the full shipped state (3 blocks of 24 levels) takes to load and to save, and how fast a file
// that claims billions of blocks or levels is refused.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "state/DataHolder.h"
#include "state/FileHelper.h"
#include "state/GameKey.h"
#include "state/StateFile.h"
#include "support/LyingStateFile.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A writable folder of its own, and a store loaded from the shipped levels.
class BenchFolder {
public:
    BenchFolder() {
        mv::setLogQuiet(true);
        mv::Files::setWritablePath(folder_.path());
        mv::Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
        DataHolder::destroyInstance();
        holder_ = DataHolder::getInstance();
        if (!holder_->loadState()) {
            std::abort();
        }
    }
    ~BenchFolder() { DataHolder::destroyInstance(); }

    [[nodiscard]] std::string file(const char* name) const { return folder_.file(name); }
    [[nodiscard]] DataHolder* holder() const { return holder_; }

private:
    TempFolder folder_{"mirvaldex-bench-"};
    DataHolder* holder_ = nullptr;
};

void BM_LayoutSave(benchmark::State& state) {
    BenchFolder folder;
    mv::Ref<FileHelper> file = FileHelper::create(true, gameKey());
    const StateData& data = folder.holder()->state();
    std::string path = folder.file("layout.dat");
    for (auto _ : state) {
        if (!StateFile::write(*file, path, data, 12345)) {
            state.SkipWithError("write failed");
        }
    }
}
BENCHMARK(BM_LayoutSave)->Unit(benchmark::kMicrosecond);

void BM_LayoutLoad(benchmark::State& state) {
    BenchFolder folder;
    mv::Ref<FileHelper> file = FileHelper::create(true, gameKey());
    std::string path = folder.holder()->statePath();
    for (auto _ : state) {
        StateFile::ReadResult result = StateFile::read(*file, path);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_LayoutLoad)->Unit(benchmark::kMicrosecond);

// The store's load: the layout plus the invariant checks.
void BM_StoreLoad(benchmark::State& state) {
    BenchFolder folder;
    DataHolder* holder = folder.holder();
    for (auto _ : state) {
        if (!holder->loadState(holder->statePath())) {
            state.SkipWithError("load failed");
        }
    }
}
BENCHMARK(BM_StoreLoad)->Unit(benchmark::kMicrosecond);

// The store's save as the game runs it: draft, flush to disk, rename over the old file.
void BM_StoreSaveWithDiskFlush(benchmark::State& state) {
    BenchFolder folder;
    DataHolder* holder = folder.holder();
    int stars = 0;
    for (auto _ : state) {
        holder->setStars(0, 0, ++stars);  // only a change is saved
        if (!holder->saveState()) {
            state.SkipWithError("save failed");
        }
    }
}
BENCHMARK(BM_StoreSaveWithDiskFlush)->Unit(benchmark::kMicrosecond);

// A state file of the game's key whose block count, or block 0's level count, is a lie.
void writeLyingStateFile(const std::string& path, std::int32_t blocks, std::int32_t levels) {
    mv::Ref<FileHelper> file = FileHelper::create(true, gameKey());
    if (!file->startWrite(path)) {
        std::abort();
    }
    writeLyingCounts(*file, blocks, levels);
    if (!file->close()) {
        std::abort();
    }
}

// The arguments: the claimed block count and block 0's claimed level count.
void lyingCounts(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"blocks", "levels"});
    benchmark->Args({INT_MAX, 0});
    benchmark->Args({INT_MIN, 0});
    benchmark->Args({3, INT_MAX});
}

void BM_LayoutReadOfALyingFile(benchmark::State& state) {
    BenchFolder folder;
    mv::Ref<FileHelper> file = FileHelper::create(true, gameKey());
    std::string path = folder.file("lying.dat");
    writeLyingStateFile(path, static_cast<std::int32_t>(state.range(0)),
                        static_cast<std::int32_t>(state.range(1)));
    for (auto _ : state) {
        StateFile::ReadResult result = StateFile::read(*file, path);
        if (result.status == StateFile::Status::Loaded) {
            state.SkipWithError("the lie was believed");
        }
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_LayoutReadOfALyingFile)->Apply(lyingCounts)->Unit(benchmark::kMicrosecond);

// Sends standard error to /dev/null while it lives: the fallback's log line, once per iteration, would
// bury the figures (the line is still formatted and written, so its cost is measured).
class MutedErrors {
public:
    MutedErrors() : saved_(::dup(STDERR_FILENO)) {
        int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        ::dup2(sink, STDERR_FILENO);
        ::close(sink);
    }
    ~MutedErrors() {
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    MutedErrors(const MutedErrors&) = delete;
    MutedErrors& operator=(const MutedErrors&) = delete;

private:
    int saved_;
};

// The store's whole way back from such a file at launch: refused, kept aside, seeded from the initial
// data with its disk flush.
void BM_StoreFallbackFromALyingFile(benchmark::State& state) {
    BenchFolder folder;
    DataHolder* holder = folder.holder();
    std::string aside = holder->statePath() + ".bad";
    MutedErrors muted;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(aside);
        writeLyingStateFile(holder->statePath(), static_cast<std::int32_t>(state.range(0)),
                            static_cast<std::int32_t>(state.range(1)));
        state.ResumeTiming();
        if (!holder->loadState() || !fs::exists(aside)) {
            state.SkipWithError("the lying file was not put aside");
        }
    }
}
BENCHMARK(BM_StoreFallbackFromALyingFile)->Apply(lyingCounts)->Unit(benchmark::kMicrosecond);

}  // namespace
