// The tree's growth schedule: which leaves and which flower it has, where they sit for an age, and the
// closing sequence in which the fruit drops into the branch fork, cracks open and lets a bird out.
#include <algorithm>
#include <array>

#include "engine/Assert.h"
#include "engine/BasicActions.h"
#include "engine/Ease.h"
#include "engine/Sequence.h"
#include "tree/DynamicTree.h"
#include "tree/Smoothed.h"

namespace {

enum class Kind { Leaf, Flower };

struct ChildSetup {
    Kind kind;
    int fromAge;
    bool onBranch;
    int index;  // below 1: counted back from the current tip
    float angle;
    int z;
};

constexpr bool kTrunk = false;
constexpr bool kBranch = true;
constexpr int kFlowerZ = 20;

// In order of creation: 29 leaves that grow with the wood, the flower at the trunk's tip, and five
// leaves that sprout after the flower has turned down.
constexpr std::array<ChildSetup, DynamicTree::kLeafCount + 1> kChildren{{
    {Kind::Leaf, 1, kTrunk, 0, 0.0f, 10},         {Kind::Leaf, 30, kTrunk, -1, 45.0f, -10},
    {Kind::Leaf, 60, kTrunk, -1, -45.0f, -10},    {Kind::Leaf, 60, kTrunk, 40, 70.0f, -10},
    {Kind::Leaf, 90, kTrunk, 40, 115.0f, -10},    {Kind::Leaf, 80, kTrunk, 50, -50.0f, 10},
    {Kind::Leaf, 110, kTrunk, 50, -95.0f, 10},    {Kind::Leaf, 100, kBranch, 0, 0.0f, 10},
    {Kind::Leaf, 120, kBranch, -1, 45.0f, -10},   {Kind::Leaf, 140, kBranch, -1, -45.0f, 10},
    {Kind::Leaf, 150, kBranch, -30, 70.0f, 10},   {Kind::Leaf, 150, kBranch, -30, 135.0f, -10},
    {Kind::Leaf, 160, kBranch, -30, -75.0f, 10},  {Kind::Leaf, 130, kTrunk, 120, 60.0f, 10},
    {Kind::Leaf, 160, kTrunk, 120, 105.0f, 10},   {Kind::Leaf, 150, kTrunk, 140, -60.0f, -10},
    {Kind::Leaf, 160, kTrunk, 140, -105.0f, -10}, {Kind::Leaf, 170, kTrunk, -10, 65.0f, -10},
    {Kind::Leaf, 180, kTrunk, 170, 50.0f, -10},   {Kind::Leaf, 180, kTrunk, 170, 100.0f, -10},
    {Kind::Leaf, 200, kTrunk, 190, -45.0f, 10},   {Kind::Leaf, 200, kTrunk, 190, -125.0f, 10},
    {Kind::Leaf, 195, kTrunk, 190, -90.0f, 10},   {Kind::Leaf, 210, kTrunk, -20, 60.0f, 10},
    {Kind::Leaf, 210, kTrunk, -20, -90.0f, 10},   {Kind::Leaf, 210, kTrunk, -20, 105.0f, 10},
    {Kind::Leaf, 235, kTrunk, 214, 45.0f, -10},   {Kind::Leaf, 240, kTrunk, 212, 90.0f, -10},
    {Kind::Leaf, 245, kTrunk, 210, 135.0f, -10},  {Kind::Flower, 260, kTrunk, 0, 45.0f, kFlowerZ},
    {Kind::Leaf, 601, kBranch, 50, 5.0f, 30},     {Kind::Leaf, 603, kBranch, 35, 25.0f, 30},
    {Kind::Leaf, 605, kBranch, 5, 35.0f, 30},     {Kind::Leaf, 610, kTrunk, 90, -5.0f, 30},
    {Kind::Leaf, 607, kTrunk, 75, -20.0f, 30},
}};

// The flower faces up-left until it turns upright and then hangs down.
constexpr int kFlowerTurnStart = 510;
constexpr int kFlowerUprightAge = 540;
constexpr int kFlowerHangingAge = 600;
constexpr float kFlowerUpAngle = 45.0f;
constexpr float kFlowerDownAngle = -75.0f;

// Below this age no egg exists.
constexpr int kEggsFromAge = 660;
constexpr int kFirstDropAge = 681;
constexpr int kLastDropAge = 719;
// A tree that reaches this age without having dropped its fruit has it in the fork at once.
constexpr int kLateStartAge = 720;
constexpr float kDropSeconds = 2.0f;
// Where the fruit hung in the flower, and where it comes to rest in the fork of the branch.
constexpr mv::Point kFruitInFlower{0.0f, 135.0f};
constexpr mv::Point kFork{-35.0f, 110.0f};

constexpr int kFruitZ = 20;
constexpr int kPieceZ = 21;
constexpr int kHalfZ = 22;
constexpr int kBirdZ = 200;
constexpr const char* kBirdName = "bird";
constexpr mv::Point kBirdOffset{20.0f, 100.0f};
constexpr int kUnfoldAge = 1041;
constexpr int kBirdLastAge = 1079;

constexpr mv::Color4F kYellow{1.0f, 1.0f, 0.0f, 1.0f};
constexpr mv::Color4F kOrange{1.0f, 0.5f, 0.0f, 1.0f};
constexpr mv::Color4F kDarkRed{0.75f, 0.0f, 0.0f, 1.0f};
constexpr float kChickScale = 0.95f;

// The quarter pieces in slot order, with the side each one drifts to as the shell flies apart.
struct PieceSetup {
    bool upperLeft, upperRight, lowerLeft, lowerRight;
    mv::Point direction;
};
constexpr std::array<PieceSetup, 4> kPieces{{
    {true, false, false, false, {-1.0f, 1.0f}},
    {false, true, false, false, {1.0f, 1.0f}},
    {false, false, true, false, {-1.0f, -1.0f}},
    {false, false, false, true, {1.0f, -1.0f}},
}};

// Progress through the `length` units after `start`.
float progress(int age, int start, int length) {
    return static_cast<float>(age - start) / static_cast<float>(length);
}

mv::Point scaledBy(mv::Point direction, float x, float y) {
    return {direction.x * x, direction.y * y};
}

}  // namespace

void DynamicTree::initLeaves() {
    leaves_.clear();
    flowers_.clear();
    leaves_.reserve(kLeafCount);
    for (const ChildSetup& child : kChildren) {
        if (child.kind == Kind::Leaf) {
            addLeaf(child.fromAge, child.onBranch, child.index, child.angle, child.z);
        } else {
            addFlower(child.fromAge, child.onBranch, child.index, child.angle);
        }
    }
}

void DynamicTree::addLeaf(int fromAge, bool onBranch, int index, float angle, int z) {
    DynamicLeaf* leaf = DynamicLeaf::create();
    MV_ASSERT(leaf, "a leaf could not be made");
    leaf->setBranch(onBranch);
    leaf->setFromAge(fromAge);
    leaf->setIndex(index);
    leaf->setScale(0.1f);
    leaf->setLeafAngle(angle);
    addChild(leaf, z);
    leaves_.emplace_back(leaf);
}

void DynamicTree::addFlower(int fromAge, bool onBranch, int index, float angle) {
    Flower* flower = Flower::create();
    MV_ASSERT(flower, "the flower could not be made");
    flower->setBranch(onBranch);
    flower->setFromAge(fromAge);
    flower->setIndex(index);
    flower->setVisible(false);
    flower->setFlowerAngle(angle);
    addChild(flower, kFlowerZ);
    flowers_.emplace_back(flower);
}

void DynamicTree::setAge(int age) {
    age = std::max(age, 0);
    if (age == age_) {
        return;
    }
    changeAge(age);
}

void DynamicTree::grow(int amount) {
    if (amount == 0) {
        return;
    }
    changeAge(std::max(age_ + amount, 0));
}

void DynamicTree::changeAge(int age) {
    // The wood below the new height and the children started before it would otherwise keep the
    // look of the older tree: the flower's fruit, once taken, cannot even go back.
    const bool lowered = age < age_;
    if (lowered) {
        resetGrowth();
    }
    // A lowered tree starts over as a new one.
    ageBefore_ = lowered ? 0 : age_;
    age_ = age;
    setTreeHeight(std::min(age, kMaxTreeHeight));
    updateAll();
}

void DynamicTree::resetGrowth() {
    removeEggs();
    for (const auto& leaf : leaves_) {
        removeChild(leaf);
    }
    for (const auto& flower : flowers_) {
        removeChild(flower);
    }
    if (mv::Node* bird = getChildByName(kBirdName)) {
        removeChild(bird);
    }
    initLeaves();
    setBrightness(brightness_);
}

void DynamicTree::removeEggs() {
    const auto remove = [this](mv::Ref<Egg>& egg) {
        if (egg) {
            removeChild(egg);
            egg.reset();
        }
    };
    remove(fruit_);
    std::for_each(shellHalves_.begin(), shellHalves_.end(), remove);
    std::for_each(shellPieces_.begin(), shellPieces_.end(), remove);
}

void DynamicTree::updateAll() {
    for (const auto& leaf : leaves_) {
        if (leaf->getFromAge() < age_) {
            updateLeaf(leaf);
        }
    }
    Flower* flower = flowers_.front();
    flower->setFlowerAngle(firstFlowerAngle());
    if (age_ < kEggsFromAge) {
        removeEggs();
    }
    if (age_ >= kFirstDropAge && age_ <= kLastDropAge && !fruit_) {
        // A tree created at this age has not placed its flower yet; a grown one sits where it is.
        updateFlower(flower);
        const mv::Vec4 hung = flower->getNodeToParentTransform() * mv::Vec4(kFruitInFlower, 0.0f, 1.0f);
        takeFruit({hung.x, hung.y});
        fruit_->runAction(mv::Sequence::create({
            mv::easeBounceOut(mv::MoveTo::create(kDropSeconds, kFork)),
            mv::CallFunc::create([this] { createEggShells(); }),
        }));
    }
    for (const auto& each : flowers_) {
        if (each->getFromAge() < age_) {
            updateFlower(each);
        }
    }
    if (age_ >= kLateStartAge && !fruit_) {
        takeFruit(kFork);
        fruit_->setVisible(true);
        fruit_->setScale(1.0f);
        createEggShells();
    }
    updateEggSequence();
}

int DynamicTree::childLevel(bool onBranch, int index) const {
    if (index >= 1) {
        return index;
    }
    return index + (onBranch ? branchLength_ : treeHeight_);
}

void DynamicTree::fastenToWood(mv::Node& child, const WoodPlacement& placement) const {
    const bool onBranch = placement.isBranch();
    const int level = childLevel(onBranch, placement.getIndex());
    child.setPosition(getTreePosition(onBranch, level));
    child.setRotation(placement.getAngleToWood() + getTreeRotation(onBranch, level));
}

void DynamicTree::updateLeaf(DynamicLeaf* leaf) {
    fastenToWood(*leaf, *leaf);
    leaf->setScale(getLeafScale(leaf->getFromAge()));
}

void DynamicTree::updateFlower(Flower* flower) {
    fastenToWood(*flower, *flower);
    flower->setAge(age_);
}

float DynamicTree::firstFlowerAngle() const {
    if (age_ <= kFlowerTurnStart) {
        return kFlowerUpAngle;
    }
    if (age_ <= kFlowerUprightAge) {
        const int length = kFlowerUprightAge - kFlowerTurnStart;
        return kFlowerUpAngle - kFlowerUpAngle * smoothed(progress(age_, kFlowerTurnStart, length));
    }
    if (age_ <= kFlowerHangingAge) {
        const int length = kFlowerHangingAge - kFlowerUprightAge;
        return kFlowerDownAngle * smoothed(progress(age_, kFlowerUprightAge, length));
    }
    return kFlowerDownAngle;
}

void DynamicTree::takeFruit(mv::Point position) {
    Flower* flower = flowers_.front();
    fruit_ = flower->detachFruit();
    fruit_->setPosition(position);
    // The fruit hung narrow end down; in the fork it stands narrow end up.
    fruit_->setRotation(flower->getRotation() + 180.0f);
    addChild(fruit_, kFruitZ);
}

void DynamicTree::createEggShells() {
    const auto layOverFruit = [this](Egg* egg, int z) {
        egg->setPosition(fruit_->getPosition());
        egg->setRotation(fruit_->getRotation());
        addChild(egg, z);
    };
    shellHalves_[0] = Egg::create(true, false, true, false);
    shellHalves_[1] = Egg::create(false, true, false, true);
    for (const auto& half : shellHalves_) {
        MV_ASSERT(half, "a half shell could not be made");
        half->setColors(EggColorMode::CrossGradient, kYellow, kOrange);
        layOverFruit(half, kHalfZ);
    }
    // From now on the fruit stands for the chick inside.
    fruit_->setColors(EggColorMode::Solid, kYellow, kYellow);
    fruit_->setScale(kChickScale);
    for (std::size_t i = 0; i < kPieces.size(); ++i) {
        const PieceSetup& setup = kPieces[i];
        shellPieces_[i] = Egg::create(setup.upperLeft, setup.upperRight, setup.lowerLeft, setup.lowerRight);
        Egg* piece = shellPieces_[i];
        MV_ASSERT(piece, "a shell piece could not be made");
        piece->setColors(EggColorMode::Solid, mv::kBlack4F, mv::kBlack4F);
        piece->setScale(fruit_->getScale());
        layOverFruit(piece, kPieceZ);
    }
}

void DynamicTree::updateEgg() {
    if (!shellPieces_[0]) {
        return;
    }
    for (const auto& piece : shellPieces_) {
        piece->updateAge();
    }
}

void DynamicTree::prepareHatching() {
    if (!hatchling_) {
        hatchling_ = Bird2::create();
    }
}

void DynamicTree::updateEggSequence() {
    if (!fruit_) {
        return;
    }
    // Halves and pieces follow their own lines of the sequence; neither reads the other.
    updateShellHalves();
    updateShellPieces();
    updateBird();
}

void DynamicTree::updateShellHalves() {
    if (!shellHalves_[0]) {
        return;
    }
    Egg* left = shellHalves_[0];
    Egg* right = shellHalves_[1];
    const mv::Point fruit = fruit_->getPosition();
    const float turn = fruit_->getRotation();
    const mv::Point crack{0.5f, 0.0f};
    if (age_ == 740 || age_ >= 780) {
        left->setPosition(fruit - crack);
        right->setPosition(fruit + crack);
    }
    if (age_ == 800) {
        left->runAction(mv::RotateTo::create(2.0f, turn - 2.0f));
        right->runAction(mv::RotateTo::create(2.0f, turn + 2.0f));
    }
    if (age_ == 840) {
        left->setPosition(kFork - crack);
        right->setPosition(kFork + crack);
        left->setRotation(turn - 2.0f);
        right->setRotation(turn + 2.0f);
    }
    if (age_ > 840 && age_ < 900) {
        // The halves tilt apart and fade, uncovering the mosaic pieces.
        const float t = progress(age_, 840, 60);
        left->setPosition(kFork - crack);
        right->setPosition(kFork + crack);
        left->setRotation(turn - 2.0f - 40.0f * t);
        right->setRotation(turn + 2.0f + 40.0f * t);
        const mv::Color4F yellow{1.0f, 1.0f, 0.0f, 1.0f - t};
        const mv::Color4F orange{1.0f, 0.5f, 0.0f, 1.0f - t};
        left->setColors(EggColorMode::CrossGradient, yellow, orange);
        right->setColors(EggColorMode::CrossGradient, yellow, orange);
    }
    if (age_ >= 900) {
        left->setVisible(false);
        right->setVisible(false);
    }
}

void DynamicTree::updateShellPieces() {
    if (!shellPieces_[0]) {
        return;
    }
    const auto colorPieces = [this](EggColorMode mode, const mv::Color4F& first, const mv::Color4F& second) {
        for (const auto& piece : shellPieces_) {
            piece->setColors(mode, first, second);
        }
    };
    const auto placePieces = [this](float x, float y) {
        for (std::size_t i = 0; i < kPieces.size(); ++i) {
            shellPieces_[i]->setPosition(fruit_->getPosition() + scaledBy(kPieces[i].direction, x, y));
        }
    };
    if (age_ >= 721 && age_ <= 780) {
        colorPieces(EggColorMode::Solid, mv::kBlack4F, mv::kBlack4F);
    }
    if (age_ >= 781 && age_ <= 839) {
        colorPieces(EggColorMode::Mosaic, kYellow, kDarkRed);
    }
    if (age_ >= 840 && shellPieces_[0]->getColorMode() != EggColorMode::Mosaic) {
        // A tree that starts here never went through the mosaic's first colours.
        for (const auto& piece : shellPieces_) {
            piece->setColors(EggColorMode::Mosaic, kYellow, kDarkRed);
            piece->generateFutureColors();
        }
    }
    if (age_ >= 920) {
        placePieces(0.0f, 1.5f);
    }
    if (age_ >= 980) {
        placePieces(1.0f, 1.5f);
    }
    if (age_ >= 1021 && age_ <= 1079) {
        // The shell flies apart and the chick inside fades.
        const float t = progress(age_, 1020, 60);
        for (const auto& piece : shellPieces_) {
            piece->setAlpha(1.0f - t);
        }
        fruit_->setAlpha(std::max(0.0f, 1.0f - 2.0f * t));
        placePieces(1.0f + 20.0f * t, 1.5f + 20.0f * t);
    }
    if (age_ >= kFullAge) {
        for (auto& piece : shellPieces_) {
            removeChild(piece);
            piece.reset();
        }
        fruit_->setVisible(false);
    }
}

void DynamicTree::updateBird() {
    if (age_ < kHatchAge) {
        return;
    }
    // Grown unit by unit, the bird fades in as it hatches and spreads its wings twenty units later. A
    // tree that comes to these ages at one go (created old, or grown by many units) shows the bird as
    // that would have left it, with nothing replayed.
    const bool grewOneUnit = ageBefore_ == age_ - 1;
    auto* bird = dynamic_cast<Bird2*>(getChildByName(kBirdName));
    if (!bird) {
        bird = hatch();
        if (grewOneUnit) {
            bird->appear();
        }
    }
    if (ageBefore_ < kUnfoldAge && age_ >= kUnfoldAge) {
        if (grewOneUnit) {
            bird->unfold();
        } else {
            bird->fly();
        }
    }
    if (age_ == kBirdLastAge) {
        bird->disappear();
    }
}

Bird2* DynamicTree::hatch() {
    mv::Ref<Bird2> bird = hatchling_ ? std::move(hatchling_) : mv::Ref<Bird2>(Bird2::create());
    hatchling_.reset();
    MV_ASSERT(bird, "the bird could not be made");
    bird->setName(kBirdName);
    bird->setPosition(fruit_->getPosition() + kBirdOffset);
    addChild(bird, kBirdZ);
    return bird.get();
}
