// The fixture of the growth tests.
#include "GrowthTest.h"

#include "MeshTestSupport.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/skeleton/SkeletonFactory.h"

namespace growthtest {

// Grows trees on a headless driver and takes snapshots of them. plant() puts a tree into the scene
// at an age, growTo() lets it grow from there, and Look::of reads wood, leaves, flower, fruit,
// eggs and bird into plain values that can be compared later. SetUp loads the bird's skeleton
// before a test plants a tree.
Bird2* birdOf(const DynamicTree* tree) {
    return dynamic_cast<Bird2*>(tree->getChildByName("bird"));
}

// Eggs are told by their type, not by a name as the bird is.
int eggChildren(const DynamicTree* tree) {
    int eggs = 0;
    for (const mv::Node* child : tree->getChildren()) {
        eggs += dynamic_cast<const Egg*>(child) != nullptr ? 1 : 0;
    }
    return eggs;
}

BirdLook BirdLook::of(const DynamicTree* tree) {
    BirdLook look;
    const Bird2* bird = birdOf(tree);
    if (!bird) {
        // Without a bird the other fields keep their defaults.
        return look;
    }
    look.exists = true;
    look.position = bird->getPosition();
    look.opacity = bird->getDisplay()->getDisplayedOpacity();
    const auto& player = bird->getDisplay()->getArmature().player();
    look.animation = player.animation() ? player.animation()->name : "";
    look.playing = player.isPlaying();
    return look;
}

Look Look::of(const DynamicTree* tree) {
    Look look;
    // The trunk's hash is passed into the branches' hash, so one number covers both.
    look.wood = meshtest::hashPoints(tree->getBranchPoints(), meshtest::hashPoints(tree->getTrunkPoints()));
    for (const auto& leaf : tree->getLeaves()) {
        look.leaves.emplace_back(leaf->getPositionX(), leaf->getPositionY(), leaf->getRotation(),
                                 leaf->getScale());
    }
    // Needs a tree with at least one flower; the first stands for the rest.
    const Flower* flower = tree->getFlowers().front();
    look.flowerVisible = flower->isVisible();
    look.flowerPosition = flower->getPosition();
    look.flowerRotation = flower->getRotation();
    look.flowerAge = flower->getAge();
    look.flowerHasFruit = flower->getFruit() != nullptr;
    look.fruit = tree->getFruit() != nullptr;
    if (look.fruit) {
        look.fruitVisible = tree->getFruit()->isVisible();
        look.fruitPosition = tree->getFruit()->getPosition();
    }
    look.eggs = eggChildren(tree);
    look.bird = BirdLook::of(tree);
    look.children = tree->getChildrenCount();
    return look;
}

void GrowthTest::SetUp() {
    mv::setLogQuiet(true);
    mv::Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
    ASSERT_TRUE(driver_.ok());
    // The same seed before each test, so its random draws repeat from run to run.
    mv::Random::seed48(20261223);
    ASSERT_TRUE(meshtest::loadBird());
    scene_ = mv::Scene::create();
    driver_.show(scene_);
}

void GrowthTest::TearDown() {
    // The factory is shared, so the next SetUp loads the bird afresh.
    mv::skeleton::SkeletonFactory::getInstance().clear();
}

DynamicTree* GrowthTest::plant(int age) {
    DynamicTree* tree = DynamicTree::create();
    // Not an ASSERT, which cannot be used in a method that returns a value.
    EXPECT_NE(tree, nullptr);
    scene_->addChild(tree);
    tree->setAge(age);
    return tree;
}

// Grows one unit at a time and lets that unit's seconds pass before the next. A tree already at
// `age` or older is left alone.
void GrowthTest::growTo(DynamicTree* tree, int age) {
    while (tree->getAge() < age) {
        tree->grow(1);
        driver_.advance(kSecondsPerUnit);
    }
}

}  // namespace growthtest
