// The application's run: options, the data folder kept from other processes, launch, the loop to its
// frame limit, the screenshot, exit status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Language.h"
#include "engine/Scene.h"
#include "engine_test_support.h"

namespace mv {
namespace {

class CountingApplication : public Application {
public:
    explicit CountingApplication(bool launches, bool needsDataFolderAlone = false)
        : launches_(launches), needsDataFolderAlone_(needsDataFolderAlone) {}
    bool applicationDidFinishLaunching() override {
        launched_ = true;
        Director::getInstance()->runWithScene(Scene::create());
        return launches_;
    }
    [[nodiscard]] bool needsDataFolderAlone() const override { return needsDataFolderAlone_; }
    [[nodiscard]] std::string anotherCopyNotice(const std::string& language) const override {
        noticeLanguages_.push_back(language);
        return "open elsewhere";
    }
    bool launches_;
    bool needsDataFolderAlone_;
    bool launched_ = false;
    mutable std::vector<std::string> noticeLanguages_;
};

// Another process holding a write lock on `file`, as a first copy of a program holds its data folder,
// until this object ends.
class LockedElsewhere {
public:
    explicit LockedElsewhere(const std::string& file) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        EXPECT_EQ(::pipe(release_), 0);
        child_ = ::fork();
        if (child_ == 0) {
            ::close(release_[1]);
            int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT, 0644);
            struct flock whole {};
            whole.l_type = F_WRLCK;
            whole.l_whence = SEEK_SET;
            char locked = ::fcntl(descriptor, F_SETLK, &whole) == 0 ? 1 : 0;
            (void)::write(ready[1], &locked, 1);
            (void)::read(release_[0], &locked, 1);  // until the parent closes its end
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release_[0]);
        char locked = 0;
        EXPECT_EQ(::read(ready[0], &locked, 1), 1);
        EXPECT_EQ(locked, 1) << "the other process could not lock " << file;
        ::close(ready[0]);
    }
    ~LockedElsewhere() {
        ::close(release_[1]);
        ::waitpid(child_, nullptr, 0);
    }
    LockedElsewhere(const LockedElsewhere&) = delete;
    LockedElsewhere& operator=(const LockedElsewhere&) = delete;

private:
    int release_[2] = {-1, -1};
    pid_t child_ = -1;
};

TEST(ApplicationTest, RunsTheFramesAskedForAndSavesTheScreenshot) {
    setLogQuiet(true);
    std::string shot = engine_test::scratchFolder() + "application.png";
    std::filesystem::remove(shot);
    const char* argv[] = {"app",          "--headless", "--frames",     "3",
                          "--frame-time", "0.02",       "--screenshot", shot.c_str()};
    CountingApplication app(true);
    EXPECT_EQ(app.run(static_cast<int>(std::size(argv)), argv), 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_FALSE(Director::getInstance()->isInitialised());
}

TEST(ApplicationTest, ExitStatusTellsABadOptionAndAFailedLaunch) {
    setLogQuiet(true);
    const char* bad[] = {"app", "--frames"};
    EXPECT_EQ(CountingApplication(true).run(2, bad), 2);
    const char* good[] = {"app", "--headless", "--frames", "1"};
    EXPECT_EQ(CountingApplication(false).run(4, good), 1);
}

// A program that keeps its saves whole starts neither window nor launch while another process holds
// its data folder, and plays once that process has ended; a program without saves is never held up.
TEST(ApplicationTest, ADataFolderHeldElsewhereStopsOnlyAProgramThatNeedsItAlone) {
    setLogQuiet(true);
    TempFolder data("mirvaldex-held-");
    const char* argv[] = {"app", "--headless", "--frames", "1", "--data", data.path().c_str()};
    constexpr int argc = static_cast<int>(std::size(argv));
    {
        LockedElsewhere first(data.file("mirvaldex.lock"));
        CountingApplication second(true, true);
        EXPECT_EQ(second.run(argc, argv), 3);
        EXPECT_FALSE(second.launched_);
        EXPECT_FALSE(Director::getInstance()->isInitialised());
        CountingApplication withoutSaves(true);
        EXPECT_EQ(withoutSaves.run(argc, argv), 0);
    }
    CountingApplication afterTheFirst(true, true);
    EXPECT_EQ(afterTheFirst.run(argc, argv), 0);
    EXPECT_TRUE(afterTheFirst.launched_);
    EXPECT_TRUE(afterTheFirst.noticeLanguages_.empty()) << "only a copy held up says so";
}

// With no director to set it, a second copy still heeds --lang: the program is asked for its box's
// words in that language, once, and only by the copy that is held up.
TEST(ApplicationTest, ASecondCopyAsksForItsBoxInTheLanguageAskedFor) {
    setLogQuiet(true);
    TempFolder data("mirvaldex-held-");
    const char* argv[] = {"app", "--headless", "--lang", "ru", "--data", data.path().c_str()};
    LockedElsewhere first(data.file("mirvaldex.lock"));
    CountingApplication second(true, true);
    EXPECT_EQ(second.run(static_cast<int>(std::size(argv)), argv), 3);
    EXPECT_EQ(Language::device(), "ru");
    EXPECT_EQ(second.noticeLanguages_, std::vector<std::string>{"ru"});
    Language::setOverride("");
}

}  // namespace
}  // namespace mv
