// libFuzzer target: loading a state file, and drawing the times of every level it holds as a lesson
// does, must not crash, hang or allocate much, whatever its bytes.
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
#include "engine/Ref.h"
#include "state/FileHelper.h"
#include "state/GameKey.h"
#include "state/StateFile.h"

namespace {

constexpr int kDrawsPerLesson = RandomTime::kSlots - 1;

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    writeFile(data + 1, size - 1, (data[0] & 1) != 0);
    StateFile::ReadResult result = StateFile::read(recordFile(), draftPath());
    if (result.status == StateFile::Status::Loaded && StateFile::invariantProblem(result.data).empty()) {
        play(result.data);
    }
    std::filesystem::remove(draftPath());
    return 0;
}
