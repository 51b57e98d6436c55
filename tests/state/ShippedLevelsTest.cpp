// The levels the game ships: the resource decodes with the build's key into the committed definition,
// three blocks of 24 playable levels that rise in difficulty.
#include <gtest/gtest.h>

#include <algorithm>

#include "ByteFiles.h"
#include "LevelDefinition.h"
#include "LevelValidator.h"
#include "engine/Ref.h"
#include "state/FileHelper.h"
#include "state/GameKey.h"
#include "state/LessonBlocks.h"
#include "state/StateFile.h"

namespace {

constexpr int kLevelsPerBlock = 24;
// Each level adds 15 to the tree's age, so 3 blocks of 24 levels give 72 x 15 = 1080, the full age
// below. Changing one of these numbers means changing the others, which a test checks.
constexpr int kGrowthPerLevel = 15;
constexpr int kFullTreeAge = 1080;

class ShippedLevelsTest : public ::testing::Test {
protected:
    // Every test decodes the resource again. If this fails, GoogleTest skips the test body, so no
    // test runs on empty data.
    void SetUp() override {
        mv::Ref<FileHelper> file = FileHelper::create(true, gameKey());
        StateFile::ReadResult result =
            StateFile::read(*file, std::string(MIRVALDEX_TEST_RESOURCES) + "/res/mirvaldex.ini");
        ASSERT_EQ(result.status, StateFile::Status::Loaded) << result.problem;
        data_ = result.data;
    }

    // A missing block throws here instead of being added as an empty one.
    const std::vector<LevelDescription>& block(int index) const { return data_.levels.at(index); }

    StateData data_;
};

int hourSpan(const LevelDescription& level) {
    return (level.hourTo - level.hourFrom + 24) % 24;
}

}  // namespace

TEST_F(ShippedLevelsTest, ResourceHoldsTheCommittedDefinition) {
    DefinitionResult definition =
        parseDefinition(readBytes(std::string(MIRVALDEX_SOURCE_DIR) + "/content/levels/levels.json"));
    ASSERT_TRUE(definition.data) << testing::PrintToString(definition.errors);
    // All the data are compared, so a changed definition fails here until the resource is made
    // again from it.
    EXPECT_EQ(data_, *definition.data) << "remake the resource: cmake --build build --target level_resource";
}

TEST_F(ShippedLevelsTest, ThreeBlocksOf24PlayableLevels) {
    EXPECT_EQ(validateLevels(data_), std::vector<std::string>{});
    // This stops the test before the loop asks for a block that is not there.
    ASSERT_EQ(data_.blockCount(), kBlockCount);
    for (int b = 0; b < kBlockCount; ++b) {
        SCOPED_TRACE("block " + std::to_string(b));
        ASSERT_EQ(block(b).size(), static_cast<std::size_t>(kLevelsPerBlock));
        for (const LevelDescription& level : block(b)) {
            // The tens digit of a type is its block's number plus one: type 21 belongs to block 1.
            EXPECT_EQ(static_cast<int>(level.type) / 10, b + 1) << "level " << level.level;
        }
    }
    EXPECT_EQ(kBlockCount * kLevelsPerBlock * kGrowthPerLevel, kFullTreeAge);
}

TEST_F(ShippedLevelsTest, OnlyTheFirstLevelIsOpenAndTheTreeIsNew) {
    EXPECT_EQ(data_.blockLocks, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(data_.treeAge, 0);
    for (const auto& [index, levels] : data_.levels) {
        for (const LevelDescription& level : levels) {
            // The right side is false only for level 0 of block 0. Level 1 of block 0 and level 0
            // of block 1 must both be locked.
            EXPECT_EQ(level.locked, index != 0 || level.level != 0) << index << "." << level.level;
            EXPECT_EQ(level.stars, 0);
        }
    }
}

TEST_F(ShippedLevelsTest, EachBlockRisesInDifficulty) {
    auto byDifficulty = [](const FaceLook& a, const FaceLook& b) { return a.difficulty < b.difficulty; };
    // The extremes come from the table of looks, so adding an easier or harder look means giving
    // it to the first or last levels.
    const int easiestLook = std::ranges::min(faceLooks(), byDifficulty).difficulty;
    const int hardestLook = std::ranges::max(faceLooks(), byDifficulty).difficulty;
    for (int b = 0; b < kBlockCount; ++b) {
        SCOPED_TRACE("block " + std::to_string(b));
        const std::vector<LevelDescription>& levels = block(b);
        // The groups are levels 0..7, 8..15 and 16..23. The last digit of the type is the
        // exercise, and each group must hold four different ones.
        for (int start = 0; start < kLevelsPerBlock; start += 8) {
            std::set<int> kinds;
            for (int i = start; i < start + 8; ++i) {
                kinds.insert(static_cast<int>(levels[i].type) % 10);
            }
            EXPECT_EQ(kinds.size(), 4u) << "all four exercises within levels " << start << ".." << start + 7;
        }
        EXPECT_EQ(faceLook(levels.front().view).difficulty, easiestLook) << "the easiest face first";
        EXPECT_EQ(faceLook(levels.back().view).difficulty, hardestLook) << "the hardest face last";
        EXPECT_EQ(hourSpan(levels.back()), 23) << "the last levels span the whole day";
        for (int i = 1; i < kLevelsPerBlock; ++i) {
            // Neighbouring levels may be equally hard; only a drop fails.
            EXPECT_GE(faceLook(levels[i].view).difficulty, faceLook(levels[i - 1].view).difficulty)
                << "level " << i;
            EXPECT_GE(hourSpan(levels[i]), hourSpan(levels[i - 1])) << "level " << i;
            if (b > 0) {
                // Steps 0 and 1 both mean every minute, so they are made equal before comparing.
                // Otherwise a step of 1 after a 0 would look like a coarser one.
                int step = std::max(1, levels[i].minuteStep);
                EXPECT_LE(step, std::max(1, levels[i - 1].minuteStep)) << "level " << i;
            }
        }
        if (b > 0) {
            EXPECT_EQ(levels.front().minuteStep, 15);
            // The step goes from 15 at the first level to 5 at level 12 and to single minutes at
            // the last.
            EXPECT_EQ(levels[kLevelsPerBlock / 2].minuteStep, 5);
            EXPECT_EQ(std::max(1, levels.back().minuteStep), 1);
        }
    }
}
