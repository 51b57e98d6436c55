// The fixture of the growth tests: a tree planted in a running scene whose actions the headless driver
// steps as the garden does, and what a viewer can see of a tree and of its bird, for comparing two.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/HeadlessDriver.h"
#include "engine/Scene.h"
#include "scenery/Bird2.h"
#include "tree/DynamicTree.h"

namespace growthtest {

inline constexpr mv::Point kFork{-35.0f, 110.0f};
// The garden grows one unit every 0.1 s.
inline constexpr float kSecondsPerUnit = 0.1f;
inline constexpr int kLateLeaves = 5;
// Places written down to three decimals.
inline constexpr float kPlaced = 0.01f;
// Where the fruit hangs from the flower that has turned down: the flower at the trunk's tip
// (-18.023, 281.273) turned to -170, its fruit 135 below it along the flower.
inline constexpr mv::Point kHung{-41.466f, 148.324f};
// The flower's rotation + 180: its narrow end up.
inline constexpr float kFruitRotation = 10.0f;

Bird2* birdOf(const DynamicTree* tree);
int eggChildren(const DynamicTree* tree);

// What a viewer can see of the bird: none, folded (the first frame of "unfold", stopped), unfolding or
// flying, and how far it has faded in.
struct BirdLook {
    bool exists = false;
    mv::Point position{0.0f, 0.0f};
    int opacity = 0;
    std::string animation;
    bool playing = false;

    static BirdLook of(const DynamicTree* tree);
    friend bool operator==(const BirdLook&, const BirdLook&) = default;
};

// Everything a viewer of the tree can see, for comparing two trees.
struct Look {
    std::uint64_t wood = 0;
    std::vector<std::tuple<float, float, float, float>> leaves;  // x, y, rotation, scale
    bool flowerVisible = false;
    mv::Point flowerPosition{0.0f, 0.0f};
    float flowerRotation = 0.0f;
    int flowerAge = 0;
    bool flowerHasFruit = false;
    bool fruit = false;
    bool fruitVisible = false;
    mv::Point fruitPosition{0.0f, 0.0f};
    int eggs = 0;
    BirdLook bird;
    std::size_t children = 0;

    static Look of(const DynamicTree* tree);
    friend bool operator==(const Look&, const Look&) = default;
};

class GrowthTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A tree in the running scene, so that its actions run as the driver steps.
    DynamicTree* plant(int age);
    void growTo(DynamicTree* tree, int age);

    mv::HeadlessDriver driver_{{mv::RendererKind::Recording}};
    mv::Scene* scene_ = nullptr;
};

}  // namespace growthtest
