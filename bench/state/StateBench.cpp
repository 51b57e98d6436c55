// How long the full shipped state (3 blocks of 24 levels) takes to load and to save.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "state/DataHolder.h"
#include "state/FileHelper.h"
#include "state/GameKey.h"
#include "state/StateFile.h"

namespace {

namespace fs = std::filesystem;

// A writable folder of its own, and a store loaded from the shipped levels.
class BenchFolder {
public:
    BenchFolder()
        : path_(fs::temp_directory_path() / ("mirvaldex-bench-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(path_);
        mv::setLogQuiet(true);
        mv::Files::setWritablePath(path_.string());
        mv::Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
        DataHolder::destroyInstance();
        holder_ = DataHolder::getInstance();
        if (!holder_->loadState()) {
            std::abort();
        }
    }
    ~BenchFolder() {
        DataHolder::destroyInstance();
        fs::remove_all(path_);
    }

    [[nodiscard]] std::string file(const char* name) const { return (path_ / name).string(); }
    [[nodiscard]] DataHolder* holder() const { return holder_; }

private:
    fs::path path_;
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

}  // namespace
