// The level definition's reader and printer, and the validator that refuses unplayable levels.
#include <gtest/gtest.h>

#include "LevelDefinition.h"
#include "LevelValidator.h"
#include "state/StateFile.h"
#include "support/LevelRecord.h"

namespace {

// Three blocks of one level each; `level` replaces block 0's level.
std::string definition(const std::string& level) {
    // The given text must be one JSON object, which becomes the only level of block 0. Blocks 1
    // and 2 hold one playable level each, of types 21 and 33, so an error found by a test comes
    // from the record under test. Three blocks are also the least the validator accepts.
    return R"({"treeAge": 5, "blocks": [
        {"locked": false, "levels": [)" +
           level + R"(]},
        {"locked": true, "levels": [{"type": 21, "view": 3, "hours": [8, 11], "minutes": [0, 59], "minuteStep": 15}]},
        {"locked": true, "levels": [{"type": 33, "view": 7, "hours": [0, 23], "minutes": [0, 59], "minuteStep": 1}]}
    ]})";
}

using test_support::level;

// Joins the two stages: a text that does not parse gives the reader's errors, and one that parses
// gives the validator's. An empty list therefore means the text both parsed and holds playable
// levels.
std::vector<std::string> validate(const std::string& text) {
    DefinitionResult result = parseDefinition(text);
    if (!result.data) {
        // The validator needs parsed data, and here there is none to dereference.
        return result.errors;
    }
    return validateLevels(*result.data);
}

}  // namespace

TEST(LevelDefinition, ReadsDefaultsAndPrintsBackToTheSameData) {
    // The record leaves out stars, minutes and the minute step, so the checks below see the zeros
    // the reader fills in. Only this level says "locked"; those of blocks 1 and 2 show the
    // default.
    DefinitionResult result =
        parseDefinition(definition(R"({"type": 10, "view": 0, "hours": [7, 11], "locked": false})"));
    ASSERT_TRUE(result.data) << testing::PrintToString(result.errors);
    const StateData& data = *result.data;
    EXPECT_EQ(data.blockLocks, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(data.treeAge, 5);
    const LevelDescription& first = data.levels.at(0).at(0);
    EXPECT_FALSE(first.locked);
    EXPECT_EQ(first.stars, 0);
    EXPECT_EQ(first.minuteStep, 0);
    EXPECT_EQ(first.minuteFrom, 0);
    EXPECT_TRUE(data.levels.at(1).at(0).locked) << "levels are locked unless said otherwise";
    // The text gives no block number, so the reader takes it from the place in the list: the third
    // entry becomes block 2.
    EXPECT_EQ(data.levels.at(2).at(0).block, 2);
    EXPECT_TRUE(validateLevels(data).empty());

    // The printed text must parse to equal data. Blocks 1 and 2 matter here, because their minute
    // ranges and steps differ from the defaults, so a printer that dropped them would be noticed.
    DefinitionResult again = parseDefinition(printDefinition(data));
    ASSERT_TRUE(again.data) << testing::PrintToString(again.errors);
    EXPECT_EQ(*again.data, data);
}

TEST(LevelDefinition, FormFaultsNameTheirPlace) {
    struct Case {
        const char* level;
        const char* error;
    };
    // Each record has a single fault, since the loop below expects exactly one error. The one with
    // "level" 3 is well formed but stands at place 0, so its number contradicts its position.
    const Case cases[] = {
        {R"({"view": 0, "hours": [7, 11]})", "block 0 level 0 lacks \"type\""},
        {R"({"type": 10, "view": 0, "hours": [7]})", "block 0 level 0 \"hours\" is not a pair"},
        {R"({"type": 10, "view": "0", "hours": [7, 11]})", "block 0 level 0 \"view\" is not a whole number"},
        {R"({"type": 10, "view": 0, "hours": [7, 11], "lockd": true})",
         "block 0 level 0 has an unknown field"},
        {R"({"type": 10, "view": 0, "hours": [7, 11], "level": 3})", "block 0 level 0 \"level\" is 3"},
        {R"({"type": 10, "view": 0, "hours": [7, 11], "locked": 1})", "\"locked\" is not true or false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        std::vector<std::string> errors = validate(definition(c.level));
        ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
    const Case broken[] = {
        {"{not json", "line 1, column 3"},
        {"{\"blocks\": [\n  {\"index\": 0,, \"levels\": []}]}", "line 2, column 15"},
        {"{\"blocks\": [\n", "line 2, column 1"},
        {"", "line 1, column 1"},
    };
    for (const Case& c : broken) {
        SCOPED_TRACE(c.level);
        // The whole list is compared, so broken JSON must give this one message and no further
        // errors about fields.
        EXPECT_EQ(validate(c.level),
                  std::vector<std::string>{
                      std::string("the definition is not valid JSON: reading stops at ") + c.error});
    }
}

TEST(LevelValidator, RefusesLevelsThatCanNeverBePlayed) {
    struct Case {
        std::string level;
        std::string error;  // empty when the level is playable
    };
    // The first number past the face looks' table, and the numbers the table has.
    const std::string pastTheLooks = std::to_string(faceLooks().size());
    const std::string looks = "(0.." + std::to_string(faceLooks().size() - 1) + ")";
    // Both ends of a range count and ranges may wrap. Hours 7..10 give 4 times, just enough for
    // type 10, while 22..3 give six: 22, 23, 0, 1, 2 and 3. For type 20, minutes 0..20 by 15 give
    // only 0 and 15, but 0..59 give 0, 15, 30 and 45. For type 30, hours 11..12 with two minute
    // values make 2 x 2 = 4 times.
    const Case cases[] = {
        {R"({"type": 10, "view": 0, "hours": [7, 10]})", ""},
        {R"({"type": 10, "view": 0, "hours": [3, 4]})", "give 2 distinct times but the lesson draws 4"},
        {R"({"type": 11, "view": 0, "hours": [3, 5]})", "give 3 distinct times"},
        {R"({"type": 12, "view": 0, "hours": [3, 4]})", ""},
        {R"({"type": 13, "view": 0, "hours": [9, 9]})", "give 1 distinct time but the lesson draws 2"},
        // Twelve hours apart look the same on the faces of types 10 and 30 only.
        {R"({"type": 10, "view": 0, "hours": [3, 15]})", ""},
        {R"({"type": 10, "view": 0, "hours": [22, 3]})", ""},
        {R"({"type": 20, "view": 0, "hours": [7, 7], "minutes": [0, 20], "minuteStep": 15})",
         "give 2 distinct"},
        {R"({"type": 20, "view": 0, "hours": [7, 7], "minutes": [0, 59], "minuteStep": 15})", ""},
        {R"({"type": 22, "view": 0, "hours": [7, 7], "minutes": [50, 10], "minuteStep": 30})", ""},
        {R"({"type": 30, "view": 0, "hours": [2, 2], "minutes": [0, 10], "minuteStep": 10})",
         "give 2 distinct"},
        {R"({"type": 30, "view": 0, "hours": [11, 12], "minutes": [0, 10], "minuteStep": 10})", ""},
        {R"({"type": 24, "view": 0, "hours": [7, 11]})", "type 24 is not a lesson"},
        {R"({"type": 0, "view": 0, "hours": [7, 11]})", "type 0 is not a lesson"},
        {R"({"type": 10, "view": )" + pastTheLooks + R"(, "hours": [7, 11]})",
         "view " + pastTheLooks + " is no face look " + looks},
        {R"({"type": 10, "view": -1, "hours": [7, 11]})", "view -1 is no face look " + looks},
        {R"({"type": 10, "view": 0, "hours": [7, 24]})", "hours 7..24 go outside 0..23"},
        {R"({"type": 20, "view": 0, "hours": [7, 7], "minutes": [0, 60]})", "minutes 0..60 go outside 0..59"},
        {R"({"type": 20, "view": 0, "hours": [7, 7], "minuteStep": -5})", "minute step -5 is outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        std::vector<std::string> errors = validate(definition(c.level));
        if (c.error.empty()) {
            EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
            continue;
        }
        // One error only: a range that leaves its bounds, such as hours 7..24, must not also bring
        // a complaint about the number of times.
        ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the level's place.
        EXPECT_EQ(errors[0].rfind("block 0 level 0: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

// Rounding to the step keeps the range's ends inside it, as the lesson's draws do.
TEST(LevelValidator, MinutesAreCountedAfterRoundingToTheStep) {
    EXPECT_EQ(reachableMinutes(level(LevelType::MinutePickAnalog, 7, 7, 0, 59, 5)),
              (std::set<int>{0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55}));
    EXPECT_EQ(reachableMinutes(level(LevelType::MinutePickAnalog, 7, 7, 0, 59, 15)),
              (std::set<int>{0, 15, 30, 45}));
    // The range wraps past the full hour: 50 and 55, then 0, 5 and 10. The set ignores that order.
    EXPECT_EQ(reachableMinutes(level(LevelType::TimeSetAnalog, 7, 7, 50, 10, 5)),
              (std::set<int>{50, 55, 0, 5, 10}));
    // A step of 0 counts every minute, as a step of 1 would.
    EXPECT_EQ(reachableMinutes(level(LevelType::TimeSetAnalog, 7, 7, 58, 2, 0)),
              (std::set<int>{58, 59, 0, 1, 2}));
    // An hour lesson reaches only minute 0, whatever minute range its record holds.
    EXPECT_EQ(reachableMinutes(level(LevelType::HourPickAnalog, 7, 11, 0, 59, 1)), (std::set<int>{0}));
    // 20..4 wraps past midnight: 20 to 23 are four hours and 0 to 4 are five, nine in all.
    EXPECT_EQ(reachableHours(level(LevelType::HourPickDigital, 20, 4)).size(), 9u);
    // Hours 0..0 are not read as a single hour: they give 12 here, while 9..9 in the cases above
    // give one time.
    EXPECT_EQ(reachableHours(level(LevelType::HourPickAnalog, 0, 0)).size(), 12u);
    EXPECT_EQ(reachableHours(level(LevelType::TimePickAnalog, 3, 15)).size(), 12u) << "3 and 15 count once";
    // 3..15 covers 13 hours. The digital lesson tells 3 from 15 and keeps them all, where the
    // analog one above has 12.
    EXPECT_EQ(reachableHours(level(LevelType::TimePickDigital, 3, 15)).size(), 13u);
    // Only the four minutes 0, 15, 30 and 45 count. Multiplying by the 24 hours would give 96 and
    // let through levels with too few times to draw.
    EXPECT_EQ(distinctTimes(level(LevelType::MinutePickDigital, 0, 23, 0, 59, 15)), 4)
        << "minute lessons keep one hour";
}

TEST(LevelValidator, DataThatBreakTheStateInvariantsAreRefused) {
    struct Case {
        const char* definition;
        const char* error;
    };
    // Both texts are well formed, so the reader accepts them and the validator has to refuse them.
    // 7561 is one past the greatest tree age, and the single error shows that empty level lists
    // bring no complaint of their own.
    const Case cases[] = {
        {R"({"blocks": [{"locked": false, "levels": []}]})", "the level data has 1 blocks, fewer than 3"},
        {R"({"treeAge": 7561, "blocks": [{"levels": []}, {"levels": []}, {"levels": []}]})",
         "the level data has tree age 7561, outside the 0..7560 the game can grow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.definition);
        DefinitionResult result = parseDefinition(c.definition);
        ASSERT_TRUE(result.data);
        std::vector<std::string> errors = validateLevels(*result.data);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], c.error);
    }
}
