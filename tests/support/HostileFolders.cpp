// The hostile folders: crafted state files, FIFOs, links, folders, permissions and limits.
#include "support/HostileFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <ostream>

#include "engine/Files.h"
#include "engine/Ref.h"
#include "state/FileHelper.h"
#include "state/GameKey.h"
#include "state/StateFile.h"

namespace {

namespace fs = std::filesystem;

// Builds damaged data folders and can give up root's rights while a test uses them.
// hostileFolders() is the table of cases; make() applies a case's change to the progress, writes
// an enciphered file, reads its bytes back for later comparison and only then spoils the folder.
// AsOrdinaryUser is a scope object for the cases where permissions must count.
constexpr uid_t kNobody = 65534;

void replaceWithLink(const std::string& path, const char* target) {
    fs::remove(path);
    fs::create_symlink(target, path);
}

void makeFifo(const std::string& path) {
    // mkfifo fails when the name is taken, so the file there has to go first.
    fs::remove(path);
    if (::mkfifo(path.c_str(), 0600) != 0) {
        std::perror(path.c_str());
    }
}

// Read and search for everyone but no write, mode 0555: files in such a folder can be opened, but
// none created, renamed or removed.
const fs::perms kReadOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;

}  // namespace

const std::vector<HostileFolder>& hostileFolders() {
    using Outcome = HostileFolder::Outcome;
    // Built once, on the first call. Entries follow the order of the fields, and one that names no
    // outcome keeps the default KeptAside. The sparse file's 2 << 30 is 2,147,483,648 bytes, one
    // more than a signed 32-bit size can hold.
    static const std::vector<HostileFolder> kFolders = {
        {"HugeSparseFile", nullptr,
         [](const std::string& path) { fs::resize_file(path, std::uintmax_t{2} << 30); }},
        {"Fifo", nullptr, makeFifo},
        {"LinkToDevZero", nullptr, [](const std::string& path) { replaceWithLink(path, "/dev/zero"); }},
        {"LinkToDevFull", nullptr, [](const std::string& path) { replaceWithLink(path, "/dev/full"); }},
        {"FolderInPlaceOfTheFile", nullptr,
         [](const std::string& path) {
             fs::remove(path);
             // The entry inside keeps the folder from being empty, so a plain remove or a rename
             // over it fails.
             fs::create_directories(fs::path(path) / "inside");
         }},
        {"UnreadableFile", nullptr, [](const std::string& path) { fs::permissions(path, fs::perms::none); },
         Outcome::LeftAlone, true},
        {"DraftsThatAreNoFiles", nullptr,
         [](const std::string& path) {
             makeFifo(path + ".part");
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
         [](const std::string& path) { fs::permissions(fs::path(path).parent_path(), kReadOnly); },
         Outcome::SavesNoMore, true},
        // Room for two log lines (a test captures them to a file) but not for a state file's draft: the
        // smallest, of the tests' three blocks of three levels, takes 416 bytes.
        {"FullDisk", nullptr, {}, Outcome::StaysAsItWas, false, 400},
    };
    return kFolders;
}

std::optional<std::string> HostileFolder::make(const std::string& statePath,
                                               const StateData& progress) const {
    StateData saved = progress;
    if (change) {
        change(saved);
    }
    mv::Ref<FileHelper> file = FileHelper::create(true, gameKey());
    std::optional<std::string> bytes;
    if (StateFile::write(*file, statePath, saved, 1)) {
        bytes = mv::Files::read(statePath);
    }
    // Empty when either the write or the reading back failed; the folder is then left unspoiled.
    if (!bytes) {
        std::fprintf(stderr, "cannot write %s\n", statePath.c_str());
        return std::nullopt;
    }
    if (spoil) {
        spoil(statePath);
    }
    return bytes;
}

void PrintTo(const HostileFolder& folder, std::ostream* out) {
    *out << folder.name;
}

AsOrdinaryUser::AsOrdinaryUser(const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        // Done before the switch, since afterwards the process could not change folders it does
        // not own. A mode of 0700 becomes 0705.
        fs::permissions(folder, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    }
    if (::geteuid() == 0) {
        // Group first: once the effective user is no longer root, the process may not take on
        // another group.
        switched_ = ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
    }
}

AsOrdinaryUser::~AsOrdinaryUser() {
    // The user comes back first, as restoring the group needs root's rights.
    if (switched_) {
        (void)::seteuid(0);
        (void)::setegid(0);
    }
}
