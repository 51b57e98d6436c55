// Data folders as a hostile or broken machine leaves them: every case ends with the child's previous
// progress either still in place or kept aside beside a fresh state, and the game playing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "ByteFiles.h"
#include "StoreFixture.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/HeadlessDriver.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "support/FullDisk.h"
#include "support/HostileFolders.h"

namespace {

namespace fs = std::filesystem;
using Outcome = HostileFolder::Outcome;

class HostileDataFolderTest : public StoreFixture, public ::testing::WithParamInterface<HostileFolder> {
protected:
    // Loads the spoilt folder and completes two levels in it, as the machine spoils it; the log.
    std::string playTwoLevels(const HostileFolder& c, DataHolder& next) {
        testing::internal::CaptureStderr();
        {
            std::optional<AsOrdinaryUser> user;
            if (c.asOrdinaryUser) {
                user.emplace(
                    std::vector<std::string>{data_.path(), resources_.path(), resources_.file("res")});
            }
            EXPECT_TRUE(next.loadState());
            std::optional<FullDisk> disk;
            if (c.diskBytes > 0) {
                disk.emplace(c.diskBytes);
            }
            next.completed(0, 1, 2);
            next.completed(0, 1, 3);
        }
        fs::permissions(data_.path(), fs::perms::owner_all);
        return testing::internal::GetCapturedStderr();
    }

    StateData progress_ = withProgress(initialData());
};

// The words of the notice the last frame drew, or nothing.
std::string wordsOnScreen(const mv::Director& director) {
    const mv::Node* notice = director.getNotice();
    const std::vector<mv::DrawList::Entry>& drawn = director.getDrawList().entries();
    bool shown = notice && std::any_of(drawn.begin(), drawn.end(), [](const mv::DrawList::Entry& entry) {
                     return entry.owner && entry.owner->getName() == "notice";
                 });
    return shown ? static_cast<const mv::Label*>(notice->getChildren().front())->getString() : "";
}

// How often `text` occurs in the log.
int linesWith(const std::string& log, const std::string& text) {
    int count = 0;
    // Steps on by one character after each hit, so two hits in one line count twice. Searching for
    // a line end gives the number of lines.
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) {
        ++count;
    }
    return count;
}

TEST_P(HostileDataFolderTest, EndsWithTheProgressInPlaceOrKeptAside) {
    const HostileFolder& c = GetParam();
    const std::string path = holder_->statePath();
    std::optional<std::string> made = c.make(path, progress_);
    ASSERT_TRUE(made);
    const std::string before = *made;
    DataHolder* next = relaunch();
    std::string log = playTwoLevels(c, *next);
    // What the player was told: once, whether saves are refused for now or for the rest of the run.
    using Span = mv::ProgressNotice::Span;
    std::vector<Span> expected;
    if (c.outcome == Outcome::StaysAsItWas) {
        expected = {Span::ForNow};
    } else if (c.outcome == Outcome::LeftAlone || c.outcome == Outcome::SavesNoMore) {
        expected = {Span::ForThisRun};
    }
    EXPECT_EQ(notices(), expected);

    switch (c.outcome) {
        case Outcome::KeptAside: {
            EXPECT_EQ(linesWith(log, "\n"), 1) << log;
            EXPECT_NE(log.find("kept it as " + path + ".bad"), std::string::npos) << log;
            EXPECT_TRUE(fs::exists(fs::symlink_status(path + ".bad")));
            StateData fresh = initialData();
            fresh.levels[0][1].stars = 3;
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
            EXPECT_EQ(relaunch()->loadState() ? holder_->getStars(0, 1) : -1, 3) << log;
            EXPECT_EQ(holder_->getStars(0, 0), 3);
            break;
        case Outcome::StaysAsItWas:
        case Outcome::SavesNoMore:
            EXPECT_EQ(next->getStars(0, 0), 3) << "the progress loaded";
            EXPECT_TRUE(next->isDirty());
            EXPECT_EQ(readBytes(path), before);
            if (c.outcome == Outcome::StaysAsItWas) {
                EXPECT_EQ(linesWith(log, "the next save tries again"), 2) << log;
            } else {
                EXPECT_EQ(linesWith(log, "\n"), 1) << log;
                EXPECT_EQ(linesWith(log, "will not be kept"), 1) << log;
            }
            break;
    }
}

// On the desktop the game's window says it, in the words of the texts table: at the foot of the
// screen, over the scene, for a few seconds, as the browser's page shows its notice.
TEST_P(HostileDataFolderTest, TheWindowShowsWhatTheStoreSaid) {
    const HostileFolder& c = GetParam();
    ASSERT_TRUE(c.make(holder_->statePath(), progress_));
    DataHolder* next = relaunch();
    mv::HeadlessDriver driver({.renderer = mv::RendererKind::Recording});
    ASSERT_TRUE(driver.ok());
    driver.show(mv::Scene::create());
    (void)playTwoLevels(c, *next);
    // The words' font, which the fixture's own resources lack.
    mv::Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
    driver.step();

    std::string expected;
    if (c.outcome == Outcome::StaysAsItWas) {
        expected = next->getStrVal("NotSavedNow");
    } else if (c.outcome == Outcome::LeftAlone || c.outcome == Outcome::SavesNoMore) {
        expected = next->getStrVal("NotKeptThisRun");
    }
    ASSERT_EQ(wordsOnScreen(driver.director()), expected);
    if (expected.empty()) {
        return;
    }
    const mv::Rect box = driver.director().getNotice()->getBoundingBox();
    const mv::Size visible = driver.director().getVisibleSize();
    EXPECT_GT(box.minY(), 0.0f) << "off the bottom edge";
    EXPECT_LT(box.maxY(), visible.height / 4.0f) << "at the foot";
    EXPECT_LT(box.size.width, visible.width) << "inside the screen";
    driver.advance(5.0f);
    EXPECT_EQ(wordsOnScreen(driver.director()), expected) << "long enough to read";
    driver.advance(1.5f);
    EXPECT_EQ(wordsOnScreen(driver.director()), "") << "and then out of the way";
}

INSTANTIATE_TEST_SUITE_P(Folders, HostileDataFolderTest, ::testing::ValuesIn(hostileFolders()),
                         [](const ::testing::TestParamInfo<HostileFolder>& param) {
                             // Names each test after its case; GoogleTest needs these names to be
                             // unique.
                             return param.param.name;
                         });

}  // namespace
