// Files, device language and the random generators.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Files.h"
#include "engine/Language.h"
#include "engine/Random.h"

namespace mv {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() /
            ("mv_files_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        Files::setWritablePath(folder_.string());
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

TEST_F(FilesTest, WritablePathEndsInSlash) {
    EXPECT_EQ(Files::writablePath(), folder_.string() + "/");
}

TEST_F(FilesTest, AGivenWritableFolderIsMadeWhenMissing) {
    fs::path nested = folder_ / "new" / "data";
    Files::setWritablePath(nested.string());
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(Files::writeAtomically(Files::writablePath() + "x", "y"));
}

TEST_F(FilesTest, AtomicWriteReplacesContentAndLeavesNoTemporary) {
    std::string path = Files::writablePath() + "state.dat";
    EXPECT_FALSE(Files::exists(path));
    ASSERT_TRUE(Files::writeAtomically(path, std::string("first\0binary", 12)));
    ASSERT_TRUE(Files::writeAtomically(path, "second"));
    EXPECT_EQ(Files::read(path).value_or(""), "second");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(FilesTest, FailedWriteKeepsThePreviousFile) {
    std::string path = Files::writablePath() + "state.dat";
    ASSERT_TRUE(Files::writeAtomically(path, "kept"));
    fs::create_directory(path + ".tmp");  // the temporary cannot be opened as a file
    EXPECT_FALSE(Files::writeAtomically(path, "lost"));
    EXPECT_EQ(Files::read(path).value_or(""), "kept");
}

TEST_F(FilesTest, ReadOfMissingFileIsEmptyAndRemoveOfMissingSucceeds) {
    std::string path = Files::writablePath() + "none";
    EXPECT_FALSE(Files::read(path).has_value());
    EXPECT_TRUE(Files::remove(path));
    ASSERT_TRUE(Files::writeAtomically(path, "x"));
    EXPECT_TRUE(Files::remove(path));
    EXPECT_FALSE(Files::exists(path));
}

TEST(FilesPaths, FullPathJoinsTheResourceRootAndKeepsAbsolutePaths) {
    std::string saved = Files::resourceRoot();
    Files::setResourceRoot("/res");
    EXPECT_EQ(Files::fullPath("img/back.png"), "/res/img/back.png");
    EXPECT_EQ(Files::fullPath("/abs/file"), "/abs/file");
    Files::setResourceRoot(saved);
}

TEST(LanguageTest, OverridesComeBeforeTheEnvironment) {
    struct Case {
        const char* overrideValue;
        const char* mirvaldexLang;
        const char* lang;
        const char* expected;
    };
    const Case cases[] = {
        {"ru", "en", "en_US.UTF-8", "ru"}, {"", "ru", "en_US.UTF-8", "ru"}, {"", "", "ru_RU.UTF-8", "ru"},
        {"", "", "de_DE", "de"},           {"RU_ru", "", "", "ru"},
    };
    for (const Case& c : cases) {
        Language::setOverride(c.overrideValue);
        setenv("MIRVALDEX_LANG", c.mirvaldexLang, 1);
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(Language::device(), c.expected)
            << c.overrideValue << "|" << c.mirvaldexLang << "|" << c.lang;
    }
    Language::setOverride("");
    unsetenv("MIRVALDEX_LANG");
    setenv("LANG", "C.UTF-8", 1);
    EXPECT_FALSE(Language::device().empty());  // "C" says nothing: SDL's locales or "en" decide
}

TEST(RandomTest, SeedingRepeatsBothSequences) {
    auto draw = [] {
        std::vector<long> values;
        for (int i = 0; i < 5; ++i) {
            values.push_back(Random::uniformInt(0, 1000));
            values.push_back(static_cast<long>(Random::uniformReal(0.0f, 1.0f) * 1e6f));
            values.push_back(Random::next48());
        }
        return values;
    };
    Random::seed(42);
    Random::seed48(7);
    auto first = draw();
    Random::seed(42);
    Random::seed48(7);
    EXPECT_EQ(draw(), first);
}

TEST(RandomTest, UniformHelpersStayInRange) {
    Random::seed(1);
    for (int i = 0; i < 1000; ++i) {
        int n = Random::uniformInt(3, 5);
        float r = Random::uniformReal(25.0f, 50.0f);
        EXPECT_TRUE(n >= 3 && n <= 5);
        EXPECT_TRUE(r >= 25.0f && r < 50.0f);
    }
}

}  // namespace
}  // namespace mv
