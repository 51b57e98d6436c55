// What the garden and journal scene tests share: the headless scene fixture with a recording driver
// already open, routes that note where a scene went, and a count of named children.
#pragma once

#include <string>
#include <vector>

#include "support/HeadlessSceneTest.h"

namespace scene_test {

using test_support::kTolerance;
using test_support::worldPosition;

class SceneTest : public test_support::HeadlessSceneTest {
protected:
    SceneTest() : HeadlessSceneTest("mirvaldex-garden-") {}

    void SetUp() override {
        HeadlessSceneTest::SetUp();
        startDriver();
        test_support::recordRoutes(visits_);
    }

    // Children of `parent` whose names begin with `prefix`.
    static int countNamed(const mv::Node* parent, const std::string& prefix) {
        int count = 0;
        for (const mv::Node* child : parent->getChildren()) {
            count += child->getName().rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return count;
    }

    std::vector<std::string> visits_;
};

}  // namespace scene_test
