// A state store over a fresh writable folder and a small initial data resource of our own: three
// blocks of three levels, block 0 and its level 0 open, tree age 100.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ProgressNotice.h"
#include "state/DataHolder.h"
#include "state/StateData.h"
#include "support/TempFolder.h"

class StoreFixture : public ::testing::Test {
protected:
    static constexpr int kLevelsPerBlock = 3;
    static constexpr int kInitialTreeAge = 100;

    void SetUp() override;
    void TearDown() override;

    static StateData initialData();
    // `data` after a child's first steps: three stars on level 0, level 1 opened.
    static StateData withProgress(StateData data);
    // Writes `data` enciphered with the game's key.
    static void writeStateFile(const std::string& path, const StateData& data, std::int32_t randomWord = 1);
    // A store created afresh over the same folders, as at the next launch.
    DataHolder* relaunch();
    // Runs `operation` on a store whose state file was just removed; true when it wrote a new one.
    template <typename Operation>
    bool writesFile(Operation operation) {
        std::filesystem::remove(holder_->statePath());
        operation(*holder_);
        return std::filesystem::exists(holder_->statePath());
    }

    // What the player was told of progress not kept since the fixture began, oldest first.
    [[nodiscard]] std::vector<mv::ProgressNotice::Span> notices() const;

    TempFolder data_;
    TempFolder resources_;
    std::string resourcePath_ = resources_.file(DataHolder::kInitialDataResource);
    DataHolder* holder_ = nullptr;
    std::size_t noticesBefore_ = 0;
};
