// The process-wide game state store: level records, block locks, the tree's age and the texts; loads the
// state file at launch and saves it after each step of progress.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"
#include "state/FileHelper.h"
#include "state/LevelDescription.h"
#include "state/StateData.h"
#include "state/StateFile.h"

class DataHolder {
public:
    static constexpr const char* kStateFileName = "mirvaldex.dat";
    static constexpr const char* kInitialDataResource = "res/mirvaldex.ini";

    // The one instance, created on the first call.
    static DataHolder* getInstance();
    // Forgets the instance so that the next `getInstance` builds a fresh one; the game never does this.
    static void destroyInstance();

    // [SECTION] Persistence
    // Loads the state file, seeding it from the initial data resource when it does not exist. A state
    // file found unusable (damaged, foreign, too large, not a regular file) is kept aside under another
    // name and the state starts afresh from the initial data. One that exists but cannot be opened or
    // read is left alone: the run plays from the initial data and keeps no progress, as it does when
    // the data folder cannot be written. Each case logs one line. False, after one line naming both
    // files, when neither can be read: the game cannot run then.
    [[nodiscard]] bool loadState();
    // Loads one state file; false (logged) leaves the tables as they were.
    [[nodiscard]] bool loadState(const std::string& path);
    // Writes only when something changed. The new file replaces the old one only once it is complete
    // and on disk; on failure (logged) the state stays dirty so that the next save tries again, unless
    // the folder refuses new files: then the run keeps no progress from there on. The player is told
    // (ProgressNotice) once a run keeps nothing, and once per run of refused saves.
    bool saveState(const std::string& path);
    bool saveState();
    // Empties the lock flags and the level records; the block count stays as loaded.
    void clear();
    // Wipes all progress: the state file is seeded again from the initial data. All or nothing: the
    // seed replaces the old file only once it is complete on disk, and on any failure (logged) the old
    // file and the old progress stay as they were and the result is false.
    bool dropStats();

    [[nodiscard]] const std::string& statePath() const { return statePath_; }
    [[nodiscard]] const std::string& initialDataPath() const { return initialDataPath_; }
    [[nodiscard]] bool isDirty() const { return dirty_; }
    // False for a run that must not write its state file; its saves then do nothing.
    [[nodiscard]] bool keepsProgress() const { return keepsProgress_; }

    // [SECTION] Tree
    [[nodiscard]] int getTreeAge() const { return state_.treeAge; }
    void setTreeAge(int age);
    void growTree(int amount);
    [[nodiscard]] int growedBy() const { return grownBy_; }
    void dropGrowedBy() { grownBy_ = 0; }

    // [SECTION] Blocks and levels
    // A block or level that the data lack fails with std::out_of_range.
    [[nodiscard]] int getBlockCount() const { return blockCount_; }
    [[nodiscard]] int getLevelCount(int block) const;
    [[nodiscard]] bool isBlockLocked(int block) const;
    void setBlockLocked(int block, bool locked);
    [[nodiscard]] bool isLocked(int block, int level) const;
    void setLocked(int block, int level, bool locked);
    [[nodiscard]] int getStars(int block, int level) const;
    [[nodiscard]] int getStars(int block) const;
    // Only ever raises the stored stars.
    void setStars(int block, int level, int stars);
    void openLevel(int block, int level);
    // Records the stars, opens the next level (or the next block and its first level), saves.
    void completed(int block, int level, int stars);
    // Valid until the next load rebuilds the tables.
    [[nodiscard]] LevelDescription* getDescription(int block, int level);
    // Builds level data: overwrites the record, locked and without stars; neither dirties nor saves.
    void initLevel(int block, int level, LevelType type, ClockBodyView view, int hourFrom, int minuteFrom,
                   int hourTo, int minuteTo, int minuteStep);
    [[nodiscard]] const StateData& state() const { return state_; }

    // [SECTION] Texts
    // The texts of the language table's row for `language`: the first row's (English) for a language
    // the game does not speak.
    void initStrings(const std::string& language);
    // A key the table lacks fails with std::out_of_range.
    [[nodiscard]] std::string getStrVal(const std::string& key) const;
    // The code of the language the texts are in, a code of the language table.
    [[nodiscard]] const std::string& getLanguage() const { return language_; }

private:
    DataHolder();

    void loadBirdAnimation();
    // Loaded into the tables, or why not (the tables then stay as they were).
    StateFile::ReadResult loadFrom(const std::string& path);
    // Read and checked against the invariants, the tables left alone.
    StateFile::ReadResult readChecked(const std::string& path);
    void adopt(StateData&& data);
    // Empty once the tables and the state file hold the initial data, else why neither changed.
    std::string wipeToInitialData();
    // Empty when seeded, else what is wrong with the initial data.
    std::string seedFromInitialData();
    bool seedOrRefuse(const std::string& stateProblem);
    bool replaceUnusableStateFile(const std::string& problem);
    bool playWithoutSaving(const std::string& problem);
    // Plays from the initial data, keeping nothing this run; `why` starts the one line that says so.
    bool playFromInitialData(const std::string& why);
    // From here on the run keeps nothing, and the player is told.
    void stopKeepingProgress();
    // The writing steps of a save; false (logged) leaves the previous state file as it was.
    bool writeState(const std::string& path);
    // The one line before a false start; `why` says what kept the run from its state file.
    void logCannotStart(const std::string& why, const std::string& seedProblem) const;
    bool replaceStateFile(const std::string& draft, const std::string& path);
    LevelDescription& record(int block, int level);
    [[nodiscard]] const LevelDescription& record(int block, int level) const;

    mv::Ref<FileHelper> recordFile_;
    bool dirty_ = false;
    bool keepsProgress_ = true;
    bool saveRefusalShown_ = false;
    int grownBy_ = 0;
    // As loaded; kept apart from the lock flags so that clear() leaves it.
    int blockCount_ = 0;
    std::unordered_map<std::string, std::string> strings_;
    std::string language_;
    std::string statePath_;
    std::string initialDataPath_;
    StateData state_;
};
