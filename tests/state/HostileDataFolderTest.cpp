// Data folders as a hostile or broken machine leaves them: every case ends with the child's previous
// progress either still in place or kept aside beside a fresh state, and the game playing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <optional>

#include "ByteFiles.h"
#include "StoreFixture.h"
#include "engine/Ref.h"
#include "state/FileHelper.h"
#include "state/GameKey.h"
#include "state/StateFile.h"
#include "support/FullDisk.h"

namespace {

namespace fs = std::filesystem;

// Root opens any file whatever its mode; permissions only bite for an ordinary user.
class AsOrdinaryUser {
public:
    AsOrdinaryUser() {
        if (::geteuid() == 0) {
            EXPECT_EQ(::setegid(kNobody), 0);
            EXPECT_EQ(::seteuid(kNobody), 0);
            switched_ = true;
        }
    }
    ~AsOrdinaryUser() {
        if (switched_) {
            EXPECT_EQ(::seteuid(0), 0);
            EXPECT_EQ(::setegid(0), 0);
        }
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    bool switched_ = false;
};

StateData withProgress(StateData data) {
    data.levels[0][0].stars = 3;
    data.levels[0][1].locked = false;
    return data;
}

enum class Outcome {
    KeptAside,     // moved to ".bad", one line, a fresh state from the initial data that saves again
    LeftAlone,     // not touched, one line saying this run keeps no progress, the initial data played
    SavesThrough,  // the progress loads, and the next save reaches the file all the same
    StaysAsItWas,  // the progress loads; the save that cannot be made leaves the file as it was
};

struct HostileCase {
    const char* name;
    // Changes the saved progress before it is written, for data that no save of the game makes.
    void (*change)(StateData&) = nullptr;
    // Then spoils the folder around the state file.
    std::function<void(const std::string& statePath)> spoil;
    Outcome outcome = Outcome::KeptAside;
    bool asOrdinaryUser = false;
    // Bytes a file may grow to while the next save runs; 0 for no limit.
    rlim_t diskBytes = 0;
};

void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name;
}

void replaceWithLink(const std::string& path, const char* target) {
    fs::remove(path);
    fs::create_symlink(target, path);
}

const HostileCase kCases[] = {
    {"HugeSparseFile", nullptr,
     [](const std::string& path) { fs::resize_file(path, std::uintmax_t{2} << 30); }},
    {"Fifo", nullptr,
     [](const std::string& path) {
         fs::remove(path);
         ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
     }},
    {"LinkToDevZero", nullptr, [](const std::string& path) { replaceWithLink(path, "/dev/zero"); }},
    {"LinkToDevFull", nullptr, [](const std::string& path) { replaceWithLink(path, "/dev/full"); }},
    {"FolderInPlaceOfTheFile", nullptr,
     [](const std::string& path) {
         fs::remove(path);
         fs::create_directories(fs::path(path) / "inside");
     }},
    {"UnreadableFile", nullptr, [](const std::string& path) { fs::permissions(path, fs::perms::none); },
     Outcome::LeftAlone, true},
    {"DraftsThatAreNoFiles", nullptr,
     [](const std::string& path) {
         ASSERT_EQ(::mkfifo((path + ".part").c_str(), 0600), 0);
         fs::create_symlink("/dev/full", path + ".tmp");
     },
     Outcome::SavesThrough},
    {"TreeAgeOutOfRange", [](StateData& d) { d.treeAge = 1375169024; }, {}},
    {"NegativeTreeAge", [](StateData& d) { d.treeAge = INT_MIN; }, {}},
    {"UnknownLevelType", [](StateData& d) { d.levels[1][0].type = static_cast<LevelType>(34); }, {}},
    {"TooManyLevels",
     [](StateData& d) { d.levels[2].resize(StateFile::kMaxLevels + 1, d.levels[2][0]); },
     {}},
    {"ReadOnlyFolder", nullptr,
     [](const std::string& path) {
         fs::permissions(fs::path(path).parent_path(), fs::perms::owner_read | fs::perms::owner_exec |
                                                           fs::perms::group_read | fs::perms::group_exec |
                                                           fs::perms::others_read | fs::perms::others_exec);
     },
     Outcome::StaysAsItWas, true},
    // Room for the log line (stderr is captured to a file) but not for the 416-byte draft.
    {"FullDisk", nullptr, {}, Outcome::StaysAsItWas, false, 256},
};

class HostileDataFolderTest : public StoreFixture, public ::testing::WithParamInterface<HostileCase> {
protected:
    StateData progress_ = withProgress(initialData());
};

// How often `text` occurs in the log.
int linesWith(const std::string& log, const std::string& text) {
    int count = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) {
        ++count;
    }
    return count;
}

TEST_P(HostileDataFolderTest, EndsWithTheProgressInPlaceOrKeptAside) {
    const HostileCase& c = GetParam();
    StateData saved = progress_;
    if (c.change) {
        c.change(saved);
    }
    const std::string path = holder_->statePath();
    writeStateFile(path, saved);
    const std::string before = readBytes(path);
    if (c.spoil) {
        c.spoil(path);
    }

    if (c.asOrdinaryUser) {
        for (const std::string& folder : {data_.path(), resources_.path(), resources_.file("res")}) {
            fs::permissions(folder, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
        }
    }
    DataHolder* next = relaunch();
    testing::internal::CaptureStderr();
    {
        std::optional<AsOrdinaryUser> user;
        if (c.asOrdinaryUser) {
            user.emplace();
        }
        ASSERT_TRUE(next->loadState());
        std::optional<FullDisk> disk;
        if (c.diskBytes > 0) {
            disk.emplace(c.diskBytes);
        }
        next->completed(0, 1, 2);
    }
    std::string log = testing::internal::GetCapturedStderr();
    fs::permissions(data_.path(), fs::perms::owner_all);

    switch (c.outcome) {
        case Outcome::KeptAside: {
            EXPECT_EQ(linesWith(log, "\n"), 1) << log;
            EXPECT_NE(log.find("kept it as " + path + ".bad"), std::string::npos) << log;
            EXPECT_TRUE(fs::exists(fs::symlink_status(path + ".bad")));
            StateData fresh = initialData();
            fresh.levels[0][1].stars = 2;
            fresh.levels[0][2].locked = false;
            EXPECT_EQ(next->state(), fresh);
            EXPECT_EQ(relaunch()->loadState() ? holder_->state() : StateData{}, fresh) << "and it saves";
            break;
        }
        case Outcome::LeftAlone:
            EXPECT_EQ(linesWith(log, "\n"), 1) << log;
            EXPECT_EQ(linesWith(log, "will not be kept"), 1) << log;
            EXPECT_FALSE(fs::exists(path + ".bad"));
            fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
            EXPECT_EQ(readBytes(path), before);
            break;
        case Outcome::SavesThrough:
            EXPECT_EQ(relaunch()->loadState() ? holder_->getStars(0, 1) : -1, 2) << log;
            EXPECT_EQ(holder_->getStars(0, 0), 3);
            break;
        case Outcome::StaysAsItWas:
            EXPECT_EQ(next->getStars(0, 0), 3) << "the progress loaded";
            EXPECT_TRUE(next->isDirty()) << "the next save tries again";
            EXPECT_EQ(readBytes(path), before);
            EXPECT_EQ(linesWith(log, "the next save tries again"), 1) << log;
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, HostileDataFolderTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& param) { return param.param.name; });

}  // namespace
