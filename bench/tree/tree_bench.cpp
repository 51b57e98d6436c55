// What the garden's tree costs the CPU: one frame's drawing of a full-grown tree with 34 leaves and a
// blooming flower (every vertex moved into world space and copied into its command's buffer), one
// reshape of the trunk at full height, and one age step of the flower while it blooms.
#include <benchmark/benchmark.h>

#include "engine/AutoreleasePool.h"
#include "engine/DrawList.h"
#include "engine/Ref.h"
#include "tree/DynamicLeaf.h"
#include "tree/DynamicTree.h"
#include "tree/Flower.h"

namespace {

constexpr int kLeaves = 34;
constexpr int kFlowerStart = 260;

// A tree at full height dressed as the growth schedule leaves it: leaves spread along trunk and
// branch at full size, the flower at the trunk tip in bloom.
struct GrownTree {
    mv::Ref<DynamicTree> tree = DynamicTree::create();
    mv::Ref<Flower> flower = Flower::create();

    GrownTree() {
        tree->setTreeHeight(DynamicTree::kMaxTreeHeight);
        for (int i = 0; i < kLeaves; ++i) {
            const bool onBranch = i % 3 == 2;
            const int level = onBranch ? 5 + (i * 7) % 115 : 5 + (i * 31) % 265;
            DynamicLeaf* leaf = DynamicLeaf::create();
            leaf->setPosition(tree->getTreePosition(onBranch, level));
            leaf->setRotation(tree->getTreeRotation(onBranch, level) + (i % 2 ? 45.0f : -45.0f));
            tree->addChild(leaf, i % 2 ? 10 : -10);
        }
        flower->setFromAge(kFlowerStart);
        for (int age = kFlowerStart; age <= kFlowerStart + 230; ++age) {
            flower->setAge(age);
        }
        flower->setPosition(tree->getTreePosition(false, DynamicTree::kMaxTreeHeight));
        flower->setRotation(tree->getTreeRotation(false, DynamicTree::kMaxTreeHeight) + 45.0f);
        tree->addChild(flower, 20);
        tree->setPosition(240.0f, 135.0f);
        mv::AutoreleasePool::instance().drain();
    }
};

void drawFullTree(benchmark::State& state) {
    GrownTree grown;
    mv::DrawList list;
    std::size_t commands = 0;
    for (auto _ : state) {
        list.clear();
        grown.tree->visit(list, mv::Mat4(1.0f), 255);
        commands = list.entries().size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(drawFullTree)->Unit(benchmark::kMicrosecond);

// Alternates between 269 and 270, since the same height again is skipped; each is a full reshape.
void setTreeHeightAtFull(benchmark::State& state) {
    mv::Ref<DynamicTree> tree = DynamicTree::create();
    int height = DynamicTree::kMaxTreeHeight;
    for (auto _ : state) {
        height = height == DynamicTree::kMaxTreeHeight ? DynamicTree::kMaxTreeHeight - 1
                                                       : DynamicTree::kMaxTreeHeight;
        tree->setTreeHeight(height);
        benchmark::DoNotOptimize(tree->getTrunkPoints().data());
    }
    mv::AutoreleasePool::instance().drain();
}
BENCHMARK(setTreeHeightAtFull)->Unit(benchmark::kMicrosecond);

// One age unit of the bloom, which reshapes eleven petals.
void flowerBloomStep(benchmark::State& state) {
    mv::Ref<Flower> flower = Flower::create();
    flower->setFromAge(0);
    int age = 161;
    for (auto _ : state) {
        flower->setAge(age);
        age = age == 219 ? 161 : age + 1;
    }
    mv::AutoreleasePool::instance().drain();
}
BENCHMARK(flowerBloomStep)->Unit(benchmark::kMicrosecond);

}  // namespace
