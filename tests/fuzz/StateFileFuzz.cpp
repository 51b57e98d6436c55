// libFuzzer target: loading a state file, drawing the times of every level it holds as a lesson does,
// and growing the garden's tree from the age it holds, must not crash, hang or allocate much, whatever
// its bytes.
// The first byte picks what the rest is: odd, the plain value stream, enciphered here with the game's
// key so that the fuzzer can reach the layout behind the cipher; even, the bytes of the file as they
// stand on disk (cipher text of any length).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "clocks/RandomTime.h"
#include "engine/AutoreleasePool.h"
#include "engine/HeadlessDriver.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "state/FileHelper.h"
#include "state/GameKey.h"
#include "state/StateFile.h"
#include "tree/DynamicTree.h"

namespace {

constexpr int kDrawsPerLesson = RandomTime::kSlots - 1;
// A garden grows the tree one unit a step; a few steps show what growing from that age does.
constexpr int kGardenSteps = 12;

const std::string& draftPath() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("mirvaldex-fuzz-" + std::to_string(getpid()) + ".dat"))
            .string();
    return path;
}

// One record file for every run, as the store keeps one; the pool would hold a new one per run.
FileHelper& recordFile() {
    static mv::Ref<FileHelper> file = [] {
        mv::Ref<FileHelper> created = FileHelper::create(true, gameKey());
        mv::AutoreleasePool::instance().drain();
        return created;
    }();
    return *file;
}

void writeFile(const std::uint8_t* data, std::size_t size, bool encipher) {
    if (encipher) {
        FileHelper* file = &recordFile();
        if (!file->startWrite(draftPath())) {
            std::abort();
        }
        for (std::size_t i = 0; i < size; ++i) {
            file->writeByte(data[i]);
        }
        file->close();
        return;
    }
    std::FILE* file = std::fopen(draftPath().c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        std::abort();
    }
}

// What the menus and lessons do with a state the store accepted: every level is looked up by its
// block and draws the times of a lesson that picks among four clocks (the target, three more, and the
// target again in the fourth slot).
void play(StateData& data) {
    for (int block = 0; block < data.blockCount(); ++block) {
        for (LevelDescription& level : data.levels.at(block)) {
            RandomTime::init(&level);
            int hour = 0;
            int minute = 0;
            for (int draw = 0; draw < kDrawsPerLesson; ++draw) {
                RandomTime::getRandomTime(hour, minute);
            }
            RandomTime::addTime(hour, minute);
        }
    }
    RandomTime::init(nullptr);
}

mv::HeadlessDriver::Settings recordedFrames() {
    mv::setLogQuiet(true);
    mv::HeadlessDriver::Settings settings;
    settings.renderer = mv::RendererKind::Recording;
    return settings;
}

// The garden's tree as the background shows it: built at the loaded age, then grown step by step and
// drawn each step (recorded, so that no GL driver runs inside the fuzzer).
void growTree(int age) {
    static mv::HeadlessDriver driver(recordedFrames());
    mv::Scene* garden = mv::Scene::create();
    DynamicTree* tree = DynamicTree::create();
    tree->setAge(age);
    garden->addChild(tree);
    driver.show(garden);
    for (int step = 0; step < kGardenSteps; ++step) {
        tree->grow(1);
        tree->updateEgg();
        driver.step();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    writeFile(data + 1, size - 1, (data[0] & 1) != 0);
    StateFile::ReadResult result = StateFile::read(recordFile(), draftPath());
    if (result.status == StateFile::Status::Loaded && StateFile::invariantProblem(result.data).empty()) {
        play(result.data);
        growTree(result.data.treeAge);
    }
    std::filesystem::remove(draftPath());
    return 0;
}
