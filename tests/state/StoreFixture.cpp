// The store fixture: folders pointed at, resource written, store created and loaded.
#include "StoreFixture.h"

#include <filesystem>

#include "engine/Files.h"
#include "engine/Language.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "state/FileHelper.h"
#include "state/GameKey.h"
#include "state/StateFile.h"

// Gives each test a store of its own, loaded from a small known state. The order matters: the
// resource file must exist and both folders must be set before the store is created and loaded,
// since loading is where they are used. The store is a single shared instance, so relaunching
// destroys the old one before asking for the next, and TearDown destroys the last and puts the
// resource root and language override back. Notices are counted from a mark taken before loading.
void StoreFixture::SetUp() {
    std::filesystem::create_directories(std::filesystem::path(resourcePath_).parent_path());
    writeStateFile(resourcePath_, initialData());
    mv::Files::setWritablePath(data_.path());
    mv::Files::setResourceRoot(resources_.path());
    mv::Language::setOverride("en");
    mv::setLogQuiet(true);
    noticesBefore_ = mv::ProgressNotice::shown().size();
    holder_ = relaunch();
    ASSERT_TRUE(holder_->loadState());
}

void StoreFixture::TearDown() {
    DataHolder::destroyInstance();
    mv::Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
    mv::Language::setOverride("");
}

std::vector<mv::ProgressNotice::Span> StoreFixture::notices() const {
    const std::vector<mv::ProgressNotice::Span>& shown = mv::ProgressNotice::shown();
    // The list of shown notices outlives a single test, so the ones counted at set-up are skipped:
    // with 2 before and 5 now, the last 3 are returned.
    return {shown.begin() + static_cast<std::ptrdiff_t>(noticesBefore_), shown.end()};
}

StateData StoreFixture::initialData() {
    StateData data;
    for (int block = 0; block < 3; ++block) {
        data.blockLocks.push_back(block != 0);
        for (int level = 0; level < kLevelsPerBlock; ++level) {
            LevelDescription description;
            description.locked = true;
            description.block = block;
            description.level = level;
            // Gives every level a type of its own: block 0 has 10 to 12, block 2 has 30 to 32.
            description.type = static_cast<LevelType>(10 * (block + 1) + level);
            description.hourFrom = 7;
            description.hourTo = 11;
            description.minuteTo = 59;
            description.minuteStep = 5;
            data.levels[block].push_back(description);
        }
    }
    data.levels[0][0].locked = false;
    data.treeAge = kInitialTreeAge;
    return data;
}

StateData StoreFixture::withProgress(StateData data) {
    data.levels[0][0].stars = 3;
    data.levels[0][1].locked = false;
    return data;
}

void StoreFixture::writeStateFile(const std::string& path, const StateData& data, std::int32_t randomWord) {
    mv::Ref<FileHelper> file = FileHelper::create(true, gameKey());
    ASSERT_TRUE(StateFile::write(*file, path, data, randomWord)) << path;
}

DataHolder* StoreFixture::relaunch() {
    DataHolder::destroyInstance();
    holder_ = DataHolder::getInstance();
    return holder_;
}
