// Files, device language and the random generators.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Files.h"
#include "engine/Language.h"
#include "engine/Random.h"
#include "engine/ResourcePath.h"
#include "support/FullDisk.h"
#include "support/TempFolder.h"

namespace mv {
namespace {

namespace fs = std::filesystem;

// Checks the file helpers on a real temporary folder, then resource paths, the choice of language
// and the random generators. A write goes to a draft beside its target and is renamed over it, so
// the tests look both at the content and at the names left in the folder. The writable path, the
// resource root, the language override, the environment and the random seeds are shared by the
// whole process. Tests therefore set what they need first, and put the root, the override and the
// environment back afterwards.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override { Files::setWritablePath(folder_.path()); }

    // The names in the writable folder (or another), to see what a write left behind.
    [[nodiscard]] std::set<std::string> entries(const std::string& folder = "") const {
        // Names alone, without descending into subfolders. As a set they compare in one step with
        // the expected folder, so a stray draft fails the check whatever it is called.
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.empty() ? folder_.path() : folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    // The framework builds a new fixture for each test, so no test sees the files of another.
    TempFolder folder_{"mirvaldex-files-"};
};

TEST_F(FilesTest, WritablePathEndsInSlash) {
    // The temporary folder's path ends in a slash, which is cut off here so that setWritablePath
    // has to add it.
    std::string withoutSlash = folder_.path().substr(0, folder_.path().size() - 1);
    Files::setWritablePath(withoutSlash);
    EXPECT_EQ(Files::writablePath(), withoutSlash + "/");
}

TEST_F(FilesTest, AGivenWritableFolderIsMadeWhenMissing) {
    // Two levels are missing, so the parent has to be made as well as the folder itself.
    fs::path nested = fs::path(folder_.path()) / "new" / "data";
    Files::setWritablePath(nested.string());
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(Files::writeAtomically(Files::writablePath() + "x", "y"));
}

TEST_F(FilesTest, AtomicWriteReplacesContentAndLeavesNoTemporary) {
    std::string path = Files::writablePath() + "state.dat";
    EXPECT_FALSE(Files::exists(path));
    // The explicit length carries the zero byte into the write; a plain literal would stop after
    // "first".
    ASSERT_TRUE(Files::writeAtomically(path, std::string("first\0binary", 12)));
    // Shorter than the first content, 6 bytes against 12, so a write over the old bytes in place
    // would leave a tail behind.
    ASSERT_TRUE(Files::writeAtomically(path, "second"));
    EXPECT_EQ(Files::read(path).value_or(""), "second");
    EXPECT_EQ(entries(), std::set<std::string>{"state.dat"}) << "no draft left";
}

// Writes past a size limit fail as on a full disk.
TEST_F(FilesTest, FailedWriteKeepsThePreviousFile) {
    std::string path = Files::writablePath() + "state.dat";
    ASSERT_TRUE(Files::writeAtomically(path, "kept"));
    // Called on the spot so that the limit covers this one write and is lifted again before
    // anything else, such as the checks below, touches a file.
    bool written = [&] {
        // Two bytes let the write of four begin and then fail, which is the harder case: part of a
        // draft may already exist.
        FullDisk full(2);
        return Files::writeAtomically(path, "lost");
    }();
    EXPECT_FALSE(written);
    EXPECT_EQ(Files::read(path).value_or(""), "kept");
    EXPECT_EQ(entries(), std::set<std::string>{"state.dat"}) << "no draft left";
}

// Whatever a crash or a hand left at the temporary's path, the write goes through and never through a
// link: a FIFO would block it for ever, a folder refuse it, a link send the bytes elsewhere.
TEST_F(FilesTest, AnythingAtTheTemporaryIsClearedAndNeverWrittenThrough) {
    std::string path = Files::writablePath() + "state.dat";
    // Repeats the name that writeAtomically gives its draft. If that name changes, this line has
    // to follow, or the obstacles below would lie where nobody meets them.
    std::string draft = path + ".tmp";
    // The file a link points to: its content shows whether a write went through the link.
    std::string outside = folder_.file("outside");
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a leftover file", [&] { ASSERT_TRUE(Files::writeAtomically(draft, "old")); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(draft.c_str(), 0600), 0); }},
        {"a folder with a file in it", [&] { fs::create_directories(fs::path(draft) / "inner"); }},
        {"a link to a file", [&] { fs::create_symlink(outside, draft); }},
        {"a link to nothing", [&] { fs::create_symlink(folder_.file("nowhere"), draft); }},
        {"a link to /dev/full", [&] { fs::create_symlink("/dev/full", draft); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew before each obstacle, so every case starts from a known content.
        ASSERT_TRUE(Files::writeAtomically(outside, "untouched"));
        c.make();
        EXPECT_TRUE(Files::writeAtomically(path, c.what));
        EXPECT_EQ(Files::read(path).value_or(""), c.what);
        EXPECT_EQ(Files::read(outside).value_or(""), "untouched");
        // Looks at the entry itself without following it. A plain exists would call a link to
        // nothing absent although the link is still there.
        EXPECT_FALSE(fs::exists(fs::symlink_status(draft)));
    }
    // The folder is moved aside to the draft's name plus .bad with its content, since it may hold
    // something the program did not make.
    EXPECT_TRUE(fs::is_directory(fs::path(draft + ".bad") / "inner")) << "a folder is kept, not deleted";
}

// A state file linked into a synced folder keeps receiving the saves; the link stays a link.
TEST_F(FilesTest, AtomicWriteThroughALinkToAFileReplacesThatFileAndKeepsTheLink) {
    const std::string path = Files::writablePath() + "state.dat";
    const std::string synced = folder_.file("synced/state.dat");
    const std::string hop = folder_.file("hop.dat");
    struct Case {
        const char* what;
        std::function<void()> link;
    };
    // A relative target counts from the folder the link lies in, not from the working directory.
    // With a link to a link, the whole chain has to be followed; stopping at the first one would
    // replace the middle link by a file.
    const Case cases[] = {
        {"an absolute link", [&] { fs::create_symlink(synced, path); }},
        {"a relative link", [&] { fs::create_symlink("synced/state.dat", path); }},
        {"a link to a link",
         [&] {
             fs::create_symlink(synced, hop);
             fs::create_symlink(hop, path);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so the listing of this folder below shows what this one write
        // left.
        fs::remove_all(folder_.file("synced"));
        fs::create_directories(folder_.file("synced"));
        // The temporary stream closes at the end of the statement, so the old content is on the
        // disk before the write begins.
        std::ofstream(synced) << "old";
        c.link();
        ASSERT_TRUE(Files::writeAtomically(path, c.what));
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path)));
        EXPECT_EQ(Files::read(synced).value_or(""), c.what);
        // The draft may be made in the target's folder, so that is searched too, besides the place
        // next to the link.
        EXPECT_EQ(entries(folder_.file("synced")), std::set<std::string>{"state.dat"})
            << "no draft left there";
        EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".tmp")));
        // Removes the link and not the file behind it, which leaves the path free for the next
        // case. The hop exists in the last case only, and removing a missing entry is no error.
        fs::remove(path);
        fs::remove(hop);
    }
}

TEST_F(FilesTest, FailedRenameReportsFailureKeepsTheOldEntryAndLeavesNoDraft) {
    // The draft writes fine, but nothing, not even root, renames a file over a folder.
    std::string path = folder_.file("state.dat");
    fs::create_directory(path);
    // Something inside makes it visible if the folder were emptied or replaced on the way.
    std::ofstream(path + "/inside") << "old";
    EXPECT_FALSE(Files::writeAtomically(path, "new"));
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(Files::read(path + "/inside").value_or(""), "old");
    // The draft was complete when the rename failed, so it has to be cleaned up on this path as
    // well.
    EXPECT_EQ(entries(), std::set<std::string>{"state.dat"});
}

TEST_F(FilesTest, ReadOfMissingFileIsEmptyAndRemoveOfMissingSucceeds) {
    std::string path = Files::writablePath() + "none";
    // A missing file gives no value at all, which a caller can tell from an empty file.
    EXPECT_FALSE(Files::read(path).has_value());
    // Remove promises that nothing is there afterwards, so a missing file already counts as done.
    EXPECT_TRUE(Files::remove(path));
    ASSERT_TRUE(Files::writeAtomically(path, "x"));
    EXPECT_TRUE(Files::remove(path));
    EXPECT_FALSE(Files::exists(path));
}

// A limit holds whatever lies at the path: a file one byte over it, or a device that never ends, is
// refused with a line naming it and the limit, having held no more than the limit.
TEST_F(FilesTest, AReadStopsAtItsLimit) {
    // The limit itself is still allowed: 100000 bytes are read and 100001 are refused.
    constexpr std::size_t kLimit = 100000;
    const std::string atLimit = folder_.file("at-limit");
    const std::string overLimit = folder_.file("over-limit");
    ASSERT_TRUE(Files::writeAtomically(atLimit, std::string(kLimit, 'a')));
    ASSERT_TRUE(Files::writeAtomically(overLimit, std::string(kLimit + 1, 'a')));
    struct Case {
        std::string path;
        bool read;
    };
    // The device has no end and no useful size to ask for beforehand, so the limit has to be kept
    // while the bytes come in.
    const Case cases[] = {{atLimit, true}, {overLimit, false}, {"/dev/zero", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ::testing::internal::CaptureStderr();
        std::optional<std::string> bytes = Files::read(c.path, kLimit);
        std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(bytes.has_value(), c.read);
        EXPECT_EQ(bytes.value_or("").size(), c.read ? kLimit : 0u);
        // The log is silent exactly when the read succeeds, so a refusal cannot pass unnoticed.
        EXPECT_EQ(log.empty(), c.read) << log;
        // For a successful read the text looked for is empty, which is found in any string, so the
        // check bites only on a refusal.
        EXPECT_NE(log.find(c.read ? "" : c.path + ": it holds more than the 100000 bytes"), std::string::npos)
            << log;
    }
}

TEST(FilesPaths, FullPathJoinsTheResourceRootAndKeepsAbsolutePaths) {
    // The root is shared by the whole process, so the old one is put back for the tests that
    // follow.
    std::string saved = Files::resourceRoot();
    Files::setResourceRoot("/res");
    EXPECT_EQ(Files::fullPath("img/back.png"), "/res/img/back.png");
    EXPECT_EQ(Files::fullPath("/abs/file"), "/abs/file");
    Files::setResourceRoot(saved);
}

TEST(ResourcePaths, ReferencesStayInsideTheFolderOfTheFileThatNamesThem) {
    struct Case {
        const char* file;
        const char* reference;
        const char* resolved;  // null: refused
    };
    // Beside a relative file a reference may climb up to the resource root but not past it: from
    // anim/, ../img/egg.png gives img/egg.png, while ../.. goes one step too far. Beside an
    // absolute file even one step up is refused. Steps that stay inside are folded away, so
    // ./parts/../wing.png becomes anim/wing.png. Absolute and empty references are refused.
    const Case cases[] = {
        {"anim/BIRD_tex.json", "BIRD_tex.png", "anim/BIRD_tex.png"},
        {"anim/BIRD_tex.json", "../img/egg.png", "img/egg.png"},
        {"anim/BIRD_tex.json", "./parts/../wing.png", "anim/wing.png"},
        {"atlas.json", "atlas.png", "atlas.png"},
        {"/tool/input/a_tex.json", "a_tex.png", "/tool/input/a_tex.png"},
        {"anim/BIRD_tex.json", "../../../../etc/hostname", nullptr},
        {"anim/BIRD_tex.json", "../..", nullptr},
        {"anim/BIRD_tex.json", "/etc/hostname", nullptr},
        {"anim/BIRD_tex.json", "", nullptr},
        {"/tool/input/a_tex.json", "../secret.png", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " names " + c.reference);
        ::testing::internal::CaptureStderr();
        std::optional<std::string> resolved = ResourcePath::beside(c.file, c.reference);
        std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(resolved.value_or("(refused)"), c.resolved ? c.resolved : "(refused)");
        // A refusal is logged and a resolved path is not.
        EXPECT_EQ(log.empty(), c.resolved != nullptr) << log;
    }
}

// Each case sets every variable the language may come from; the ones found are put back afterwards.
class LanguageTest : public ::testing::Test {
protected:
    // The tests set all of these, so a variable that Language begins to read has to be added here
    // and to the cases, or the machine's own setting leaks in.
    static constexpr const char* kVariables[] = {"MIRVALDEX_LANG", "LC_ALL", "LC_MESSAGES", "LANG",
                                                 "LANGUAGE"};

    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // The text is copied because the pointer from getenv may not survive a later setenv.
            // No value stands for a variable that was not set, which is different from one set to
            // nothing.
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        // An empty override means none, so the language comes from the environment again.
        Language::setOverride("");
        for (const auto& [name, value] : saved_) {
            put(name, value ? value->c_str() : nullptr);
        }
    }
    // nullptr unsets the variable.
    static void put(const char* name, const char* value) {
        if (value) {
            // The last argument lets the new value replace an existing one.
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(LanguageTest, OverridesThenTheLocaleVariablesInTheirOrder) {
    struct Case {
        // By default there is no override and no variable is set. A null variable is unset, while
        // an empty text is set to nothing, and the cases use both.
        const char* overrideValue = "";
        const char* mirvaldexLang = nullptr;
        const char* lcAll = nullptr;
        const char* lcMessages = nullptr;
        const char* lang = nullptr;
        const char* language = nullptr;
        const char* expected = nullptr;
    };
    // The first source that names a language wins: the override, MIRVALDEX_LANG, LC_ALL,
    // LC_MESSAGES, LANG and last LANGUAGE. Empty values, C and POSIX name none and are passed
    // over, so C.UTF-8 and POSIX before ru_RU.UTF-8 give ru. What remains is cut to its language
    // part in small letters: RU_ru becomes ru.
    const Case cases[] = {
        {.overrideValue = "ru", .mirvaldexLang = "en", .lcAll = "en_US.UTF-8", .expected = "ru"},
        {.overrideValue = "RU_ru", .expected = "ru"},
        {.mirvaldexLang = "ru", .lcAll = "en_US.UTF-8", .lang = "en_US.UTF-8", .expected = "ru"},
        {.mirvaldexLang = "", .lang = "ru_RU.UTF-8", .expected = "ru"},
        {.lcAll = "ru_RU.UTF-8", .lcMessages = "en_US.UTF-8", .lang = "en_US.UTF-8", .expected = "ru"},
        {.lcMessages = "ru_RU.UTF-8", .lang = "en_US.UTF-8", .expected = "ru"},
        {.lcAll = "en_GB.UTF-8", .lang = "ru_RU.UTF-8", .expected = "en"},
        {.lcAll = "", .lcMessages = "", .lang = "ru_RU.UTF-8", .expected = "ru"},
        {.lcAll = "C.UTF-8", .lcMessages = "POSIX", .lang = "ru_RU.UTF-8", .expected = "ru"},
        {.lcAll = "C", .lang = "de_DE", .expected = "de"},
        {.lang = "en_US.UTF-8", .language = "ru:en", .expected = "en"},
        // The variables silent: the desktop's preferred locale, which SDL takes from LANGUAGE.
        {.language = "ru_RU:en", .expected = "ru"},
        // Nothing names a language: English.
        {.lang = "C.UTF-8", .expected = "en"},
    };
    for (const Case& c : cases) {
        Language::setOverride(c.overrideValue);
        put("MIRVALDEX_LANG", c.mirvaldexLang);
        put("LC_ALL", c.lcAll);
        put("LC_MESSAGES", c.lcMessages);
        put("LANG", c.lang);
        put("LANGUAGE", c.language);
        // Streaming a null pointer as text is undefined, so an unset variable is shown as a dash,
        // which also tells it from an empty one.
        auto shown = [](const char* value) { return value ? value : "-"; };
        // Asked again in the same process after each change, so the answer may not be remembered
        // from an earlier call.
        EXPECT_EQ(Language::device(), c.expected)
            << c.overrideValue << "|" << shown(c.mirvaldexLang) << "|" << shown(c.lcAll) << "|"
            << shown(c.lcMessages) << "|" << shown(c.lang) << "|" << shown(c.language);
    }
}

TEST(RandomTest, SeedingRepeatsBothSequences) {
    // Draws from the generators in turn, so the comparison also notices if drawing from one
    // disturbs the other.
    auto draw = [] {
        std::vector<long> values;
        for (int i = 0; i < 5; ++i) {
            values.push_back(Random::uniformInt(0, 1000));
            // Scaled to a whole number so that it fits among the other values: 0.25 becomes
            // 250000.
            values.push_back(static_cast<long>(Random::uniformReal(0.0f, 1.0f) * 1e6f));
            values.push_back(Random::next48());
        }
        return values;
    };
    Random::seed(42);
    Random::seed48(7);
    auto first = draw();
    // Both seeds are set again, as the two generators keep separate states; leaving one out would
    // let its numbers run on.
    Random::seed(42);
    Random::seed48(7);
    EXPECT_EQ(draw(), first);
}

TEST(RandomTest, UniformHelpersStayInRange) {
    // A fixed seed makes a failure repeatable.
    Random::seed(1);
    for (int i = 0; i < 1000; ++i) {
        int n = Random::uniformInt(3, 5);
        float r = Random::uniformReal(25.0f, 50.0f);
        // Both ends of the whole numbers can come up, 3 and 5 included, while the upper end of the
        // real range is left out: 25 may be drawn, 50 may not.
        EXPECT_TRUE(n >= 3 && n <= 5);
        EXPECT_TRUE(r >= 25.0f && r < 50.0f);
    }
}

}  // namespace
}  // namespace mv
