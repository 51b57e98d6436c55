// Watches a data folder from outside the game, to aim kills into saves and to tell whether one landed
// in a save. A save writes drafts beside the state file (one after another: the store's draft, then the
// engine's copy of it) and replaces the state file with the last: it is under way from the first
// opening of a file other than the state file until a draft is renamed over the state file. The saves
// watched here never fail, so a draft removed is only a step of its save.
#pragma once

#include <chrono>
#include <string>

class SaveWatch {
public:
    SaveWatch(const std::string& folder, std::string stateFileName);
    ~SaveWatch();
    SaveWatch(const SaveWatch&) = delete;
    SaveWatch& operator=(const SaveWatch&) = delete;

    // To poll beside other sources; readable when something happened in the folder.
    [[nodiscard]] int descriptor() const { return descriptor_; }
    // Takes in what happened so far without waiting.
    void update();
    // Takes in what happens until `saves` saves have begun in all, or `limit` passed; whether they did.
    bool waitForSaves(int saves, std::chrono::milliseconds limit);

    [[nodiscard]] int savesBegun() const { return savesBegun_; }
    // As of the last update(); after one that followed the writer's death, whether it died saving.
    [[nodiscard]] bool saveUnderWay() const { return saving_; }

private:
    int descriptor_ = -1;
    std::string stateFileName_;
    bool saving_ = false;
    int savesBegun_ = 0;
};
