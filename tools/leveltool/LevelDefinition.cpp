// Reading and printing the level definition.
#include "LevelDefinition.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/Log.h"
#include "state/StateFile.h"

using Json = nlohmann::ordered_json;

namespace {

// The names isObject accepts at each depth. A field added to the format has to be listed here as
// well as read, or it is reported as unknown.
const std::set<std::string> kTopFields = {"version", "treeAge", "blocks"};
// A block's "name" is accepted but not read into the state data, so printDefinition cannot give it
// back.
const std::set<std::string> kBlockFields = {"index", "name", "locked", "levels"};
const std::set<std::string> kLevelFields = {"block",   "level",      "type",   "view", "hours",
                                            "minutes", "minuteStep", "locked", "stars"};

// Collects the errors of one place ("block 1 level 7") while its fields are read.
class Reader {
public:
    // Object and error list are held by reference, so both must outlive the reader; only the place
    // is its own copy.
    Reader(const Json& object, std::string place, std::vector<std::string>& errors)
        : object_(object), place_(std::move(place)), errors_(errors) {}

    // False only when there are no fields to read at all. An unknown field is reported but still
    // gives true, so the remaining fields are checked in the same pass.
    bool isObject(const std::set<std::string>& known) {
        if (!object_.is_object()) {
            fail("is not an object");
            return false;
        }
        for (const auto& [name, value] : object_.items()) {
            if (!known.contains(name)) {
                fail("has an unknown field \"" + name + "\"");
            }
        }
        return true;
    }

    // A missing field without a fallback is an error and yields 0. That 0 is only a placeholder:
    // parseDefinition hands out no data once an error is recorded.
    int integer(const char* name, std::optional<int> fallback) {
        if (!object_.contains(name)) {
            if (!fallback) {
                fail(std::string("lacks \"") + name + "\"");
            }
            return fallback.value_or(0);
        }
        const Json& value = object_[name];
        // The second test catches numbers too large for an int: 3000000000 narrows to -1294967296
        // and no longer matches. A value written as 3.0 is stored as a float and fails the first
        // test.
        if (!value.is_number_integer() || value.get<long long>() != value.get<int>()) {
            fail(std::string("\"") + name + "\" is not a whole number");
            return 0;
        }
        return value.get<int>();
    }

    // Strict about the type: 0, 1 or "true" in quotes is an error, not a flag.
    bool flag(const char* name, bool fallback) {
        if (!object_.contains(name)) {
            return fallback;
        }
        if (!object_[name].is_boolean()) {
            fail(std::string("\"") + name + "\" is not true or false");
            return fallback;
        }
        return object_[name].get<bool>();
    }

    // A [from, to] pair; `fallback` when absent.
    std::pair<int, int> range(const char* name, std::optional<std::pair<int, int>> fallback) {
        if (!object_.contains(name)) {
            if (!fallback) {
                fail(std::string("lacks \"") + name + "\"");
            }
            return fallback.value_or(std::pair{0, 0});
        }
        const Json& value = object_[name];
        // The size is tested before the elements are touched. The order of the pair is not
        // checked, since [22, 2] is a valid range that runs past midnight.
        if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
            !value[1].is_number_integer()) {
            fail(std::string("\"") + name + "\" is not a pair [from, to] of whole numbers");
            return {0, 0};
        }
        return {value[0].get<int>(), value[1].get<int>()};
    }

    // An entry's place in its list decides its number; a written number is only a cross-check and
    // may be left out.
    void expect(const char* name, int wanted) {
        if (object_.contains(name) && integer(name, wanted) != wanted) {
            fail(std::string("\"") + name + "\" is " + object_[name].dump() + " but its place is " +
                 std::to_string(wanted));
        }
    }

    void fail(const std::string& what) { errors_.push_back(place_ + " " + what); }

private:
    const Json& object_;
    std::string place_;
    std::vector<std::string>& errors_;
};

// Reads one level, reporting faults without stopping at the first. Type, view and hours must be
// present; the other fields have fallbacks.
LevelDescription readLevel(const Json& json, int block, int level, std::vector<std::string>& errors) {
    LevelDescription description;
    Reader reader(json, "block " + std::to_string(block) + " level " + std::to_string(level), errors);
    if (!reader.isObject(kLevelFields)) {
        return description;
    }
    reader.expect("block", block);
    reader.expect("level", level);
    // Block and level come from the place in the lists, not from the JSON, so they are right even
    // where the fields are absent.
    description.block = block;
    description.level = level;
    // The casts take whole numbers that name no lesson or view; rangeFaults in the validator
    // refuses those.
    description.type = static_cast<LevelType>(reader.integer("type", std::nullopt));
    description.view = static_cast<ClockBodyView>(reader.integer("view", std::nullopt));
    std::tie(description.hourFrom, description.hourTo) = reader.range("hours", std::nullopt);
    // Absent minutes become 0..0, which reachableMinutes takes as the whole hour, not as minute 0
    // alone.
    std::tie(description.minuteFrom, description.minuteTo) = reader.range("minutes", std::pair{0, 0});
    description.minuteStep = reader.integer("minuteStep", 0);
    description.locked = reader.flag("locked", true);
    description.stars = reader.integer("stars", 0);
    return description;
}

// Appends one block to the data. The lock and the level list get their entries before any early
// return, so a malformed block still takes its place in both.
void readBlock(const Json& json, int block, StateData& data, std::vector<std::string>& errors) {
    Reader reader(json, "block " + std::to_string(block), errors);
    data.blockLocks.push_back(true);
    std::vector<LevelDescription>& levels = data.levels[block];
    if (!reader.isObject(kBlockFields)) {
        return;
    }
    reader.expect("index", block);
    // Replaces the provisional lock pushed above; a block that does not mention it stays locked.
    data.blockLocks.back() = reader.flag("locked", true);
    if (!json.contains("levels") || !json["levels"].is_array()) {
        reader.fail("lacks its list of \"levels\"");
        return;
    }
    for (const Json& level : json["levels"]) {
        // The list's size before the push is the new level's number, so levels count from 0 within
        // their block.
        levels.push_back(readLevel(level, block, static_cast<int>(levels.size()), errors));
    }
}

// The fields appear in the order they are set here, because ordered_json keeps insertion order.
Json levelJson(const LevelDescription& level, int block) {
    Json json;
    // The block number is printed only when it contradicts the block the level is stored under. A
    // dump then shows the mismatch, and parseDefinition would report it through expect.
    if (level.block != block) {
        json["block"] = level.block;
    }
    json["level"] = level.level;
    json["type"] = static_cast<int>(level.type);
    json["view"] = static_cast<int>(level.view);
    json["hours"] = {level.hourFrom, level.hourTo};
    json["minutes"] = {level.minuteFrom, level.minuteTo};
    json["minuteStep"] = level.minuteStep;
    json["locked"] = level.locked;
    json["stars"] = level.stars;
    return json;
}

}  // namespace

// Reads top level, blocks and levels in turn, all adding to one error list, so a single run can
// show many faults. Only broken JSON, a top level that is not an object or a missing block list
// ends the reading early.
DefinitionResult parseDefinition(const std::string& text) {
    DefinitionResult result;
    Json json;
    try {
        // A parse error's byte position counts from 1, so the handler steps back by one for an
        // offset; a position of 0 is kept as it is, since subtracting would wrap round.
        json = Json::parse(text);
    } catch (const Json::parse_error& error) {
        // Its message quotes the text it stumbled on; the place is enough to find it in an editor.
        result.errors.push_back("the definition is not valid JSON: reading stops at " +
                                mv::lineAndColumn(text, error.byte == 0 ? 0 : error.byte - 1));
        return result;
    }
    Reader reader(json, "the definition", result.errors);
    if (!reader.isObject(kTopFields)) {
        return result;
    }
    // The version may be absent, but when present it must be the same string; a bare number does
    // not equal it. Reading goes on after a mismatch, so further faults are still listed.
    if (json.contains("version") && json["version"] != StateFile::kVersion) {
        reader.fail(std::string("has version ") + json["version"].dump() + ", not \"" + StateFile::kVersion +
                    "\"");
    }
    StateData data;
    data.treeAge = reader.integer("treeAge", 0);
    if (!json.contains("blocks") || !json["blocks"].is_array()) {
        reader.fail("lacks its list of \"blocks\"");
        return result;
    }
    for (const Json& block : json["blocks"]) {
        readBlock(block, data.blockCount(), data, result.errors);
    }
    // Data and errors exclude each other: the caller gets data only when the list is empty, and
    // each return without data has left at least one error.
    if (result.errors.empty()) {
        result.data = std::move(data);
    }
    return result;
}

// Writes the outer layout by hand and leaves only the levels to the JSON library, whose dump()
// without an indent puts each on one line.
std::string printDefinition(const StateData& data) {
    // The union of the blocks that have a lock and those that have levels, in ascending order, so
    // a block known to only one of the two still gets printed.
    std::set<int> indices;
    for (int block = 0; block < data.blockCount(); ++block) {
        indices.insert(block);
    }
    for (const auto& [block, levels] : data.levels) {
        indices.insert(block);
    }

    std::string out = "{\n  \"version\": \"" + std::string(StateFile::kVersion) +
                      "\",\n  \"treeAge\": " + std::to_string(data.treeAge) + ",\n  \"blocks\": [";
    // A plain line break before the first entry and a comma with a line break before the later
    // ones, so no comma trails at the end. The levels below use the same scheme.
    const char* blockSeparator = "\n";
    for (int block : indices) {
        out += blockSeparator;
        blockSeparator = ",\n";
        out += "    {\n      \"index\": " + std::to_string(block) + ",\n";
        // A block known only from its levels may have a number with no lock behind it. The
        // "locked" line is then left out instead of indexing past the list.
        if (block >= 0 && block < data.blockCount()) {
            out += std::string("      \"locked\": ") + (data.blockLocks[block] ? "true" : "false") + ",\n";
        }
        out += "      \"levels\": [";
        auto entry = data.levels.find(block);
        const char* levelSeparator = "\n";
        if (entry != data.levels.end()) {
            for (const LevelDescription& level : entry->second) {
                out += levelSeparator + std::string("        ") + levelJson(level, block).dump();
                levelSeparator = ",\n";
            }
        }
        // The separator starts with a comma only after a level has been printed. It thus tells
        // whether the closing bracket needs its own line or the list stays "[]".
        out += std::string(*levelSeparator == ',' ? "\n      " : "") + "]\n    }";
    }
    out += "\n  ]\n}\n";
    return out;
}
