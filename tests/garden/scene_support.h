// What the garden and journal scene tests share: a recording headless driver, a state store over a
// fresh data folder seeded from the shipped levels, routes that note where a scene went, and taps.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/HeadlessDriver.h"
#include "engine/Language.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "garden/SceneFlow.h"
#include "state/DataHolder.h"

namespace scene_test {

inline constexpr float kTolerance = 1e-3f;

inline mv::Point worldPosition(const mv::Node* node) {
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                             : node->getPosition();
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        mv::setLogQuiet(true);
        auto folder = std::filesystem::temp_directory_path() /
                      ("mirvaldex_scene_tests_" +
                       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        dataFolder_ = folder.string() + "/";
        mv::Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
        mv::Files::setWritablePath(dataFolder_);
        mv::Language::setOverride("en");
        driver_ =
            std::make_unique<mv::HeadlessDriver>(mv::HeadlessDriver::Settings{mv::RendererKind::Recording});
        ASSERT_TRUE(driver_->ok());
        DataHolder::destroyInstance();
        ASSERT_TRUE(DataHolder::getInstance()->loadState());
        SceneFlow::install({
            .mainMenu = [this] { visits_.push_back("main"); },
            .levelMenu = [this](int block) { visits_.push_back("levels " + std::to_string(block)); },
            .lesson =
                [this](LevelDescription* description) {
                    visits_.push_back(description ? "lesson " + std::to_string(description->block) + " " +
                                                        std::to_string(description->level)
                                                  : "lesson free");
                },
            .garden = [this](bool, int, int) { visits_.push_back("garden"); },
            .journal = [this] { visits_.push_back("journal"); },
            .endGame = [this] { visits_.push_back("end"); },
        });
    }

    void TearDown() override {
        driver_.reset();
        DataHolder::destroyInstance();
        mv::Language::setOverride("");
        std::filesystem::remove_all(dataFolder_);
    }

    mv::HeadlessDriver& driver() { return *driver_; }
    [[nodiscard]] mv::Node* find(const std::string& path) const { return driver_->find(path); }
    void tap(const mv::Node* node) {
        ASSERT_NE(node, nullptr);
        driver_->tap(worldPosition(node));
    }
    // Children of `parent` whose names begin with `prefix`.
    static int countNamed(const mv::Node* parent, const std::string& prefix) {
        int count = 0;
        for (const mv::Node* child : parent->getChildren()) {
            count += child->getName().rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return count;
    }

    std::string dataFolder_;
    std::unique_ptr<mv::HeadlessDriver> driver_;
    std::vector<std::string> visits_;
};

}  // namespace scene_test
