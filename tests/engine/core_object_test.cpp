// Reference counting, the autorelease pool and the Ref holder.
#include <gtest/gtest.h>

#include "engine/AutoreleasePool.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace mv {
namespace {

// Traces the life of Probe objects through the autorelease pool and Ref holders. A Probe sets a
// caller's flag in its destructor, so a test can see the moment of destruction without touching
// the freed object; the flag must outlive the probe. The tests drain the pool by hand, standing in
// for the end of a frame.
class Probe : public Object {
public:
    explicit Probe(bool* destroyed) : destroyed_(destroyed) {}
    ~Probe() override { *destroyed_ = true; }
    static Probe* create(bool* destroyed, bool ok = true) { return adopt(new Probe(destroyed), ok); }

private:
    bool* destroyed_;
};

TEST(Object, CreatedObjectLivesUntilThePoolDrains) {
    bool destroyed = false;
    Probe* probe = Probe::create(&destroyed);
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(AutoreleasePool::instance().contains(probe));
    EXPECT_FALSE(destroyed);
    AutoreleasePool::instance().drain();
    EXPECT_TRUE(destroyed);
}

TEST(Object, FailedSetUpGivesNullAndFreesTheObject) {
    bool destroyed = false;
    EXPECT_EQ(Probe::create(&destroyed, false), nullptr);
    EXPECT_TRUE(destroyed);
    // A failed object must not stay queued in the pool, or a later drain would release it again.
    EXPECT_EQ(AutoreleasePool::instance().size(), 0u);
}

TEST(Object, RefKeepsAnObjectAcrossFramesAndReleasesOnReset) {
    bool destroyed = false;
    Ref<Probe> held = Probe::create(&destroyed);
    Ref<Probe> copy = held;
    AutoreleasePool::instance().drain();
    EXPECT_FALSE(destroyed);
    // One count each for held and copy; the pool's own was dropped by the drain.
    EXPECT_EQ(held->referenceCount(), 2);
    held.reset();
    EXPECT_FALSE(destroyed);
    Ref<Probe> moved = std::move(copy);
    // Moving hands over the reference and empties the source, so clearing moved releases the last
    // one.
    EXPECT_FALSE(copy);
    moved = nullptr;
    EXPECT_TRUE(destroyed);
}

TEST(Object, LiveCountFollowsCreationAndDestruction) {
    int before = Object::liveCount();
    bool destroyed = false;
    Probe::create(&destroyed);
    EXPECT_EQ(Object::liveCount(), before + 1);
    AutoreleasePool::instance().drain();
    EXPECT_EQ(Object::liveCount(), before);
}

}  // namespace
}  // namespace mv
