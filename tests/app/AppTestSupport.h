// What the shell's tests share: the headless scene fixture over a fresh data folder, with routes that
// note where a scene went.
#pragma once

#include <string>
#include <vector>

#include "support/HeadlessSceneTest.h"

namespace app_test {

using test_support::kTolerance;
using test_support::worldPosition;

class SceneTest : public test_support::HeadlessSceneTest {
protected:
    SceneTest() : HeadlessSceneTest("mirvaldex-app-") {}

    void SetUp() override {
        HeadlessSceneTest::SetUp();
        test_support::recordRoutes(visits_);
    }

    [[nodiscard]] std::string lastVisit() const { return visits_.empty() ? "" : visits_.back(); }

    std::vector<std::string> visits_;
};

}  // namespace app_test
