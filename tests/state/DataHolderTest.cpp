// The store's progression rules and its save points.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "ByteFiles.h"
#include "StoreFixture.h"
#include "engine/Files.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "support/FullDisk.h"
#include "support/TempFolder.h"

namespace {

using DataHolderTest = StoreFixture;

}  // namespace

// The state file has to equal the resource byte for byte, so a seed that was decoded and encoded
// again into different bytes would fail here even with the same values in it. The last check
// matters too: a fresh store has nothing waiting to be saved.
TEST_F(DataHolderTest, FirstLaunchCopiesTheInitialDataUnchanged) {
    EXPECT_EQ(readBytes(holder_->statePath()), readBytes(resourcePath_));
    EXPECT_EQ(holder_->statePath(), data_.file("mirvaldex.dat"));
    EXPECT_EQ(holder_->state(), initialData());
    EXPECT_EQ(holder_->getBlockCount(), 3);
    EXPECT_EQ(holder_->getTreeAge(), kInitialTreeAge);
    EXPECT_FALSE(holder_->isDirty());
}

TEST_F(DataHolderTest, CompletingALevelOpensTheNextOneAndKeepsTheBestStars) {
    // Blocks and levels count from zero: finishing level 0 of block 0 opens level 1 and leaves
    // level 2 shut.
    EXPECT_TRUE(writesFile([](DataHolder& h) { h.completed(0, 0, 2); }));
    EXPECT_EQ(holder_->getStars(0, 0), 2);
    EXPECT_FALSE(holder_->isLocked(0, 1));
    EXPECT_TRUE(holder_->isLocked(0, 2));

    holder_->completed(0, 0, 3);
    // Shuts the level that the first completion opened, so that the poorer result below has
    // something to open. Without this step the one-star call would change nothing and writesFile()
    // would return false.
    holder_->setLocked(0, 1, true);
    EXPECT_TRUE(writesFile([](DataHolder& h) { h.completed(0, 0, 1); }));
    EXPECT_EQ(holder_->getStars(0, 0), 3) << "stars never go down";
    EXPECT_FALSE(holder_->isLocked(0, 1)) << "a poorer result still opens the next level";
    EXPECT_FALSE(holder_->isDirty());
}

TEST_F(DataHolderTest, LastLevelOfABlockOpensTheNextBlockAndItsFirstLevel) {
    // Both starting points must lead to the same result, so an open block must not keep its first
    // level from being opened.
    for (bool blockAlreadyOpen : {false, true}) {
        SCOPED_TRACE(blockAlreadyOpen ? "block 1 already open" : "block 1 locked");
        ASSERT_TRUE(holder_->dropStats());
        // The setter takes "locked", hence the negation: the first pass locks block 1 and the
        // second opens it.
        holder_->setBlockLocked(1, !blockAlreadyOpen);
        holder_->completed(0, kLevelsPerBlock - 1, 1);
        EXPECT_FALSE(holder_->isBlockLocked(1));
        EXPECT_FALSE(holder_->isLocked(1, 0));
        // The opening stops after one level and one block: level 1 of block 1 and the whole of
        // block 2 stay locked.
        EXPECT_TRUE(holder_->isLocked(1, 1));
        EXPECT_TRUE(holder_->isBlockLocked(2));
    }
}

TEST_F(DataHolderTest, NextBlockWithoutLevelsOpensWithNothingMore) {
    StateData data = initialData();
    // Block 1 stays in the data but has no levels, so the usual step of opening its level 0 has no
    // record to work on.
    data.levels[1].clear();
    writeStateFile(holder_->statePath(), data);
    // The edited data must be on disk by now, because the holder returned here gets its state from
    // that file in loadState().
    DataHolder* next = relaunch();
    ASSERT_TRUE(next->loadState());
    // With no level 0 to unlock, completed() may open only the block itself. It must neither throw
    // for the absent record nor move on to block 2.
    next->completed(0, kLevelsPerBlock - 1, 2);
    EXPECT_FALSE(next->isBlockLocked(1));
    EXPECT_EQ(next->getLevelCount(1), 0);
    EXPECT_TRUE(next->isBlockLocked(2));
}

TEST_F(DataHolderTest, LastLevelOfTheLastBlockChangesOnlyItsStars) {
    // A copy from before the change. Setting the one expected field in it and comparing whole
    // states catches a change in any other field.
    StateData before = holder_->state();
    EXPECT_TRUE(writesFile([](DataHolder& h) { h.completed(2, kLevelsPerBlock - 1, 3); }));
    before.levels[2][kLevelsPerBlock - 1].stars = 3;
    EXPECT_EQ(holder_->state(), before);
    // Two stars do not beat the stored three and no block follows, so there is nothing to save.
    EXPECT_FALSE(writesFile([](DataHolder& h) { h.completed(2, kLevelsPerBlock - 1, 2); }))
        << "nothing changed, nothing written";
}

TEST_F(DataHolderTest, CompletingALevelAgainWithoutMoreStarsWritesNothing) {
    struct Case {
        const char* what;
        int block;
        int level;
    };
    const Case cases[] = {
        {"a level inside a block", 0, 0},
        {"the last level of a block", 0, kLevelsPerBlock - 1},
        {"the last level of the last block", 2, kLevelsPerBlock - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from the initial data, so that its first completion is a real change
        // and has something to write.
        ASSERT_TRUE(holder_->dropStats());
        // The first completion opens what follows; a repeat finds everything already as it would make it.
        ASSERT_TRUE(writesFile([&](DataHolder& h) { h.completed(c.block, c.level, 2); }));
        // An equal and a lower result are both tried against the stored 2. Three stars must come
        // after them, since they raise the stored best.
        for (int stars : {2, 1}) {
            EXPECT_FALSE(writesFile([&](DataHolder& h) { h.completed(c.block, c.level, stars); }))
                << stars << " stars after 2";
        }
        EXPECT_TRUE(writesFile([&](DataHolder& h) { h.completed(c.block, c.level, 3); }))
            << "3 stars after 2";
        EXPECT_EQ(holder_->getStars(c.block, c.level), 3);
    }
}

TEST_F(DataHolderTest, OpeningALevelOpensItsBlockAndSavesOnlyAChange) {
    // The level's block starts out locked, so this one call has to open both the block and the
    // level.
    EXPECT_TRUE(writesFile([](DataHolder& h) { h.openLevel(1, 2); }));
    EXPECT_FALSE(holder_->isBlockLocked(1));
    EXPECT_FALSE(holder_->isLocked(1, 2));
    EXPECT_FALSE(writesFile([](DataHolder& h) { h.openLevel(1, 2); }));
    // Level 0 of block 0 is open in the initial data, so this call is a save point that changes
    // nothing itself. The setter test below uses it for that purpose.
    EXPECT_FALSE(writesFile([](DataHolder& h) { h.openLevel(0, 0); }));
}

TEST_F(DataHolderTest, SettersOnlyMarkTheStateForTheNextSave) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(DataHolder&);
        bool dirties;
    };
    // Each change is measured against the initial data. Level 1 of block 0 starts with no stars,
    // so 2 is a raise, while -1 and 0 leave the record and the dirty flag alone.
    const Case cases[] = {
        {"raise stars", [](DataHolder& h) { h.setStars(0, 1, 2); }, true},
        {"lower stars", [](DataHolder& h) { h.setStars(0, 1, -1); }, false},
        {"the same stars", [](DataHolder& h) { h.setStars(0, 1, 0); }, false},
        {"unlock level", [](DataHolder& h) { h.setLocked(1, 1, false); }, true},
        {"lock a locked level", [](DataHolder& h) { h.setLocked(1, 1, true); }, false},
        {"lock block", [](DataHolder& h) { h.setBlockLocked(0, true); }, true},
        {"unlock an open block", [](DataHolder& h) { h.setBlockLocked(0, false); }, false},
        {"new tree age", [](DataHolder& h) { h.setTreeAge(500); }, true},
        {"same tree age", [](DataHolder& h) { h.setTreeAge(kInitialTreeAge); }, false},
        {"no growth", [](DataHolder& h) { h.growTree(0); }, false},
        {"initial level data",
         [](DataHolder& h) {
             // These values match the record already in the initial data, so rebuilding it must
             // not count as a change.
             h.initLevel(2, 0, LevelType::TimeSetDigital, ClockBodyView::NoHoursSpots, 1, 2, 3, 4, 5);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(holder_->dropStats());
        // A setter alone must leave the file untouched whether or not it changed the state; the
        // difference shows only in isDirty().
        EXPECT_FALSE(writesFile(c.change));
        EXPECT_EQ(holder_->isDirty(), c.dirties);
        // The next save point carries the change to the file.
        EXPECT_EQ(writesFile([](DataHolder& h) { h.openLevel(0, 0); }), c.dirties);
    }
}

TEST_F(DataHolderTest, TreeGrowthIsSavedAndRemembersWhatTheGardenHasToShow) {
    // Unlike setTreeAge(), growTree() is a save point itself. It also adds the growth to the
    // amount that growedBy() reports.
    EXPECT_TRUE(writesFile([](DataHolder& h) { h.growTree(60); }));
    EXPECT_EQ(holder_->getTreeAge(), kInitialTreeAge + 60);
    EXPECT_EQ(holder_->growedBy(), 60);
    // Growing by nothing must not reset the 60 still pending.
    holder_->growTree(0);
    EXPECT_EQ(holder_->growedBy(), 60);
    holder_->setTreeAge(kInitialTreeAge + 60);
    EXPECT_EQ(holder_->growedBy(), 60) << "the same age keeps the pending growth";
    // A different age set directly replaces the tree's history, so the pending growth falls to 0.
    holder_->setTreeAge(1020);
    EXPECT_EQ(holder_->growedBy(), 0);
    // From 1020 this brings the age to 1080 and saves it.
    holder_->growTree(60);
    // Clears only the pending amount. The age stays at 1080, which is what the relaunched store
    // reads below.
    holder_->dropGrowedBy();
    EXPECT_EQ(holder_->growedBy(), 0);

    DataHolder* next = relaunch();
    ASSERT_TRUE(next->loadState());
    EXPECT_EQ(next->getTreeAge(), 1080);
    EXPECT_EQ(next->growedBy(), 0) << "pending growth is not stored";
}

TEST_F(DataHolderTest, ProgressSurvivesARelaunch) {
    holder_->completed(0, 0, 3);
    // Level 1 was opened by the completion just before, so this follows the order of real play.
    holder_->completed(0, 1, 2);
    holder_->growTree(30);
    // Copied before the relaunch, because holder_ stands for the new store afterwards.
    StateData saved = holder_->state();
    DataHolder* next = relaunch();
    ASSERT_TRUE(next->loadState());
    EXPECT_EQ(next->state(), saved);
    // With only a block given, getStars() adds up its levels: 3 + 2 = 5.
    EXPECT_EQ(next->getStars(0), 5);
}

TEST_F(DataHolderTest, WipingProgressSeedsTheInitialDataAgain) {
    holder_->completed(0, 0, 3);
    holder_->growTree(60);
    // The wipe has to reset both the state in memory and the file, so the checks below compare
    // each with the initial data.
    ASSERT_TRUE(holder_->dropStats());
    EXPECT_EQ(holder_->state(), initialData());
    EXPECT_EQ(holder_->getTreeAge(), kInitialTreeAge);
    EXPECT_EQ(readBytes(holder_->statePath()), readBytes(resourcePath_));
}

// A wipe is all or nothing: when the seed cannot be read or written, the memory, the pending
// changes and the file must stay as they were.
TEST_F(DataHolderTest, FailedWipeKeepsTheOldFileAndTheOldProgress) {
    struct Case {
        const char* what;
        void (*spoil)(const std::string& resource, const std::string& statePath);
        // Bytes a file may grow to during the wipe; 0 for no limit.
        rlim_t diskBytes = 0;
    };
    const Case cases[] = {
        {"initial data missing",
         [](const std::string& resource, const std::string&) { std::filesystem::remove(resource); }},
        {"initial data damaged",
         [](const std::string& resource, const std::string&) { writeBytes(resource, "not a state file"); }},
        // The disk fills up under the engine's draft (416 bytes of seed; the log's two lines still fit),
        // so the seed never reaches the state file.
        {"seed cannot be written", [](const std::string&, const std::string&) {}, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataHolder* holder = relaunch();
        ASSERT_TRUE(holder->loadState());
        holder->completed(0, 0, 3);
        // The state file carries over from one case to the next, so the tree gets older on each
        // pass. That is why the expected values are taken afresh inside the loop.
        holder->growTree(60);
        holder->setStars(0, 1, 2);  // not saved yet: the wipe must keep it pending too
        // The three copies must be made before spoil() runs. The state includes the unsaved stars,
        // while the file does not have them yet.
        const StateData before = holder->state();
        const std::string fileBefore = readBytes(holder->statePath());
        const std::string resourceBefore = readBytes(resourcePath_);
        c.spoil(resourcePath_, holder->statePath());

        testing::internal::CaptureStderr();
        {
            // The optional keeps the limit to this scope. It is set only for a case that asks for
            // it and ends at the closing brace, so putting the resource back further down is not
            // limited.
            std::optional<FullDisk> disk;
            if (c.diskBytes > 0) {
                disk.emplace(c.diskBytes);
            }
            EXPECT_FALSE(holder->dropStats());
        }
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("cannot wipe"), std::string::npos) << log;
        EXPECT_EQ(holder->state(), before);
        EXPECT_EQ(holder->getBlockCount(), 3);
        // The growth not yet shown in the garden has to survive as well, though it is never stored
        // in the file.
        EXPECT_EQ(holder->growedBy(), 60);
        EXPECT_TRUE(holder->isDirty());
        EXPECT_EQ(readBytes(holder->statePath()), fileBefore) << "the only copy stays on disk";

        // The next case needs good initial data again; this also recreates the file if the case
        // removed it.
        writeBytes(resourcePath_, resourceBefore);
    }
}

TEST_F(DataHolderTest, FailedWipeOfMissingOrDamagedInitialDataLogsOneLine) {
    for (const char* damage : {"", "not a state file"}) {
        SCOPED_TRACE(*damage ? "damaged" : "missing");
        // One case deletes the resource and the other writes it anew, so no restoring is needed
        // between the passes.
        if (*damage) {
            writeBytes(resourcePath_, damage);
        } else {
            std::filesystem::remove(resourcePath_);
        }
        testing::internal::CaptureStderr();
        EXPECT_FALSE(holder_->dropStats());
        std::string log = testing::internal::GetCapturedStderr();
        // Counting line ends over the whole log makes sure that the failure is not reported once
        // while reading and again by the wipe.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find(holder_->initialDataPath()), std::string::npos) << log;
    }
}

TEST_F(DataHolderTest, ClearEmptiesTheTablesButKeepsTheBlockCount) {
    holder_->clear();
    EXPECT_EQ(holder_->getBlockCount(), 3);
    // The block count still says 3 while the tables are empty, so a caller looping up to
    // getBlockCount() after clear() would run into this exception.
    EXPECT_THROW((void)holder_->isBlockLocked(0), std::out_of_range);
    EXPECT_THROW((void)holder_->getLevelCount(0), std::out_of_range);
    EXPECT_EQ(holder_->getTreeAge(), kInitialTreeAge);
    // clear() works on memory only, so the file is still there to fill the tables again.
    ASSERT_TRUE(holder_->loadState());
    EXPECT_EQ(holder_->state(), initialData());
}

TEST_F(DataHolderTest, RecordsAreHandedOutByAddressAndRebuiltByInitLevel) {
    // The address leads to the store's own record, not to a copy: stars set through the holder
    // show up in it.
    LevelDescription* description = holder_->getDescription(1, 2);
    EXPECT_EQ(description, holder_->getDescription(1, 2));
    EXPECT_EQ(description->type, LevelType::MinuteSetAnalog);
    holder_->setStars(1, 2, 1);
    EXPECT_EQ(description->stars, 1);

    // Rebuilds the record in place, so the pointer taken earlier sees the new values. The star set
    // above is lost and the level is locked again.
    holder_->initLevel(1, 2, LevelType::HourPickDigital, ClockBodyView::QuarterHoursSpots, 3, 4, 5, 6, 15);
    // The trailing arguments arrive in this order: from 3:04, to 5:06, in steps of 15 minutes.
    EXPECT_EQ(*description, (LevelDescription{.locked = true,
                                              .stars = 0,
                                              .block = 1,
                                              .level = 2,
                                              .type = LevelType::HourPickDigital,
                                              .minuteStep = 15,
                                              .hourFrom = 3,
                                              .minuteFrom = 4,
                                              .hourTo = 5,
                                              .minuteTo = 6,
                                              .view = ClockBodyView::QuarterHoursSpots}));
}

TEST_F(DataHolderTest, MissingBlocksAndLevelsAreOutOfRange) {
    // Valid blocks are 0 to 2, so 3 is the first one past the end. The negative index must throw
    // as well and not reach memory before the table.
    EXPECT_THROW((void)holder_->getLevelCount(3), std::out_of_range);
    EXPECT_THROW((void)holder_->isBlockLocked(-1), std::out_of_range);
    EXPECT_THROW((void)holder_->isLocked(0, kLevelsPerBlock), std::out_of_range);
    EXPECT_THROW((void)holder_->getStars(5), std::out_of_range);
    EXPECT_THROW(holder_->completed(4, 0, 3), std::out_of_range);
}

// The shipped levels: a full block of three stars each totals 72.
TEST_F(DataHolderTest, FullBlockOfThreeStarsTotals72) {
    // The root must change and the old state file must go before the relaunch; otherwise the store
    // would load the small test data instead of seeding itself from the shipped levels.
    mv::Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
    std::filesystem::remove(holder_->statePath());
    DataHolder* shipped = relaunch();
    ASSERT_TRUE(shipped->loadState());
    // Fatal on purpose, since the loop below relies on all 24 levels being there.
    ASSERT_EQ(shipped->getLevelCount(0), 24);
    for (int level = 0; level < 24; ++level) {
        shipped->completed(0, level, 3);
    }
    // 24 levels times 3 stars make 72.
    EXPECT_EQ(shipped->getStars(0), 72);
    EXPECT_FALSE(shipped->isBlockLocked(1));
    EXPECT_EQ(shipped->getStars(1), 0);
}

// Runs without the store fixture because creating the holder is what is tested, so the test sets
// its own folders.
TEST(DataHolderCreationTest, LoadsTheBirdIntoTheSharedFactory) {
    // The factory is shared by the whole process and may still have the bird from an earlier test.
    // Clearing it ties the checks below to this creation.
    mv::skeleton::SkeletonFactory::getInstance().clear();
    TempFolder data;
    mv::Files::setWritablePath(data.path());
    mv::Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
    // An instance left from before would be handed out again, and its creation, which loads the
    // bird, would not run.
    DataHolder::destroyInstance();
    DataHolder::getInstance();
    EXPECT_NE(mv::skeleton::SkeletonFactory::getInstance().getSkeletonData("BIRD"), nullptr);
    EXPECT_NE(mv::skeleton::SkeletonFactory::getInstance().getTextureAtlas("BIRD"), nullptr);
    // Done while the temporary folder still exists, so no holder outlives the path it was given.
    DataHolder::destroyInstance();
}
