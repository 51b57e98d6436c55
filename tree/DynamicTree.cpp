// The trunk and branch of the garden's tree: two circular arcs for the trunk, one for the branch, and a
// width profile that makes a young tree thinner everywhere, not just shorter.
#include "tree/DynamicTree.h"

#include <cmath>

#include "engine/Assert.h"
#include "engine/Math.h"
#include "scenery/MeshMath.h"

namespace {

constexpr int kFullTrunkHeight = 270;
constexpr int kFullBranchLength = 120;
// The branch starts growing once the trunk is taller than this.
constexpr int kBranchStartHeight = 100;
constexpr int kBranchFullHeight = 220;
// Below this age the tree still colours the fruit it took from the flower.
constexpr int kFruitBrightnessAge = 900;

// Tapers from the foot width to the tip width along a cubic that narrows fastest near the foot; the foot
// itself widens as the part grows towards its full length.
float taperedWidth(int level, int length, int fullLength, float fullFootWidth, float tipWidth) {
    const float foot =
        tipWidth + (static_cast<float>(length) / static_cast<float>(fullLength)) * (fullFootWidth - tipWidth);
    if (length == 0) {
        return foot;
    }
    const float e = static_cast<float>(level) / static_cast<float>(length);
    return foot + (tipWidth - foot) * (2.5f * e - 2.5f * e * e + e * e * e);
}

}  // namespace

DynamicTree::DynamicTree() : MeshNode(2, mv::kBlendPremultiplied) {}

DynamicTree* DynamicTree::create() {
    auto* tree = new DynamicTree();
    return mv::Object::adopt(tree, tree->init());
}

bool DynamicTree::init() {
    // A new tree has height 0, so nothing is shaped until the age first raises it.
    initTrunk();
    initLeaves();
    initGl();
    return true;
}

void DynamicTree::initTrunk() {
    trunkWidth_ = 70.0f;
    tipWidth_ = 4.0f;
    branchWidth_ = 35.0f;
    branchOrigin_ = {-10.0f, 100.0f};
    clearShape();
    for (int i = 0; i < kTrunkSlots * kPointsPerSegment; ++i) {
        appendVertex(kTrunkList, {0.0f, 0.0f}, trunkColor_);
    }
    for (int i = 0; i < kBranchSlots * kPointsPerSegment; ++i) {
        appendVertex(kBranchList, {0.0f, 0.0f}, trunkColor_);
    }
}

void DynamicTree::setTreeHeight(int height) {
    if (height == treeHeight_) {
        return;
    }
    MV_ASSERT(height >= 0 && height <= kMaxTreeHeight, "tree height out of 0..270");
    const int oldHeight = treeHeight_;
    const int oldBranchLength = branchLength_;
    treeHeight_ = height;
    if (height <= kBranchStartHeight) {
        branchLength_ = 0;
    } else if (height < kBranchFullHeight) {
        branchLength_ = height - kBranchStartHeight;
    } else {
        branchLength_ = kFullBranchLength;
    }
    for (int i = 0; i < treeHeight_; ++i) {
        shapeSegment(kTrunkList, i, getTrunkCoords(i, true), getTrunkCoords(i, false),
                     getTrunkCoords(i + 1, true), getTrunkCoords(i + 1, false));
    }
    for (int i = 0; i < branchLength_; ++i) {
        shapeSegment(kBranchList, i, getBranchCoords(i, true), getBranchCoords(i, false),
                     getBranchCoords(i + 1, true), getBranchCoords(i + 1, false));
    }
    // A lowered tree (the journal's wipe) must not keep drawing the wood it no longer has.
    collapseSegments(kTrunkList, treeHeight_, oldHeight);
    collapseSegments(kBranchList, branchLength_, oldBranchLength);
}

void DynamicTree::collapseSegments(int list, int firstSegment, int endSegment) {
    const mv::Vec2 origin{0.0f, 0.0f};
    for (int i = firstSegment; i < endSegment; ++i) {
        shapeSegment(list, i, origin, origin, origin, origin);
    }
}

void DynamicTree::shapeSegment(int list, int segment, mv::Vec2 lowerLeft, mv::Vec2 lowerRight,
                               mv::Vec2 upperLeft, mv::Vec2 upperRight) {
    std::vector<mv::Vec2>& shape = mutablePoints(list);
    const std::size_t first = static_cast<std::size_t>(segment) * kPointsPerSegment;
    shape[first + 0] = lowerLeft;
    shape[first + 1] = upperRight;
    shape[first + 2] = lowerRight;
    shape[first + 3] = lowerLeft;
    shape[first + 4] = upperLeft;
    shape[first + 5] = upperRight;
}

float DynamicTree::getTrunkWidth(int level) const {
    return taperedWidth(level, treeHeight_, kFullTrunkHeight, trunkWidth_, tipWidth_);
}

float DynamicTree::getBranchWidth(int level) const {
    return taperedWidth(level, branchLength_, kFullBranchLength, branchWidth_, tipWidth_);
}

mv::Vec2 DynamicTree::getTrunkCoords(int level, bool left) const {
    using MeshMath::rotateAround;
    const float halfWidth = getTrunkWidth(level) / 2.0f;
    if (level <= 109) {
        // The lower arc bends left, one degree per level about a centre to the right of the foot.
        mv::Vec2 edge{left ? -halfWidth : halfWidth, 0.0f};
        edge = rotateAround(edge, {0.0f, 0.0f}, 0.7853982f);
        return rotateAround(edge, {56.568542f, 56.568542f}, static_cast<float>(mv::degreesToRadians(-level)));
    }
    // The upper arc starts where the lower one ends at level 110 and curls back over to the left.
    mv::Vec2 edge{left ? halfWidth : -halfWidth, 0.0f};
    edge = rotateAround(edge, {0.0f, 0.0f}, 2.0071287f);
    edge += mv::Vec2{22.759079f, 129.07317f};
    return rotateAround(edge, {-11.050385f, 201.57779f},
                        static_cast<float>(mv::degreesToRadians(level - 110)));
}

mv::Vec2 DynamicTree::getBranchCoords(int level, bool left) const {
    using MeshMath::rotateAround;
    const float halfWidth = getBranchWidth(level) / 2.0f;
    const mv::Vec2 origin = branchOrigin_;
    mv::Vec2 edge{origin.x, left ? origin.y - halfWidth : origin.y + halfWidth};
    edge = rotateAround(edge, origin, -0.08726646f);
    // The branch curves upward through 60 degrees over its full length.
    const double turn = -(level * 60.0 / kFullBranchLength);
    return rotateAround(edge, {origin.x + 8.715573f, origin.y + 99.61947f},
                        static_cast<float>(mv::degreesToRadians(turn)));
}

std::pair<mv::Vec2, mv::Vec2> DynamicTree::levelEdges(bool onBranch, int level) const {
    const std::vector<mv::Vec2>& shape = points(onBranch ? kBranchList : kTrunkList);
    MV_ASSERT(level >= 1 && level * kPointsPerSegment <= static_cast<int>(shape.size()),
              "tree level outside the segment slots");
    // The end of segment level - 1: its fifth point is the left edge, its sixth the right edge.
    const std::size_t right = static_cast<std::size_t>(level) * kPointsPerSegment - 1;
    return {shape[right - 1], shape[right]};
}

mv::Vec2 DynamicTree::getTreePosition(bool onBranch, int level) const {
    const auto [left, right] = levelEdges(onBranch, level);
    return {(left.x + right.x) / 2.0f, (left.y + right.y) / 2.0f};
}

float DynamicTree::getTreeRotation(bool onBranch, int level) const {
    const auto [left, right] = levelEdges(onBranch, level);
    // A float product, then the quotient in double: the placement hashes hold the angles this rounds to.
    const float degrees = std::atan2(right.y - left.y, right.x - left.x) * -180.0f;
    return static_cast<float>(degrees / mv::kPi);
}

float DynamicTree::getLeafScale(int fromAge) const {
    if (age_ < fromAge) {
        return 0.0f;
    }
    if (age_ > fromAge + 50) {
        return 1.0f;
    }
    return static_cast<float>(age_ - fromAge) * 0.9f / 50.0f + 0.1f;
}

void DynamicTree::setBrightness(float brightness) {
    brightness_ = brightness;
    const mv::Color4F wood = MeshMath::scaledRgb(trunkColor_, brightness);
    for (int list : {kTrunkList, kBranchList}) {
        // All the wood has one colour: when the first point has it, nothing is to be redone.
        if (colors(list).empty() || colors(list).front() == wood) {
            continue;
        }
        for (mv::Color4F& color : mutableColors(list)) {
            color = wood;
        }
    }
    for (const auto& leaf : leaves_) {
        leaf->setBrightness(brightness);
    }
    for (const auto& flower : flowers_) {
        flower->setBrightness(brightness);
    }
    if (fruit_ && age_ < kFruitBrightnessAge) {
        fruit_->setBrightness(brightness);
    }
    for (const auto& half : shellHalves_) {
        if (half) {
            half->setBrightness(brightness);
        }
    }
}
