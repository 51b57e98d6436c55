// Helpers shared by the scenery and tree tests: one float tolerance, colour and point matchers, an
// allocation counter, a vertex hash that catches any unintended change of shape, and the bird's data.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Math.h"

namespace meshtest {

inline constexpr float kTolerance = 1e-3f;

// Counts heap allocations made on this thread while it lives.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    [[nodiscard]] long count() const;

private:
    long start_;
};

// FNV-1a over the bit patterns of the points, in order.
std::uint64_t hashPoints(const std::vector<mv::Vec2>& points, std::uint64_t seed = 14695981039346656037ull);

// Loads the bird's skeleton and atlas into the cleared skeleton factory, as the state store does at
// launch.
::testing::AssertionResult loadBird();

::testing::AssertionResult near(mv::Vec2 actual, mv::Vec2 expected, float tolerance = kTolerance);
::testing::AssertionResult near(const mv::Color4F& actual, const mv::Color4F& expected,
                                float tolerance = kTolerance);

// Drains the autorelease pool after each test, as the end of a frame does.
class PoolTest : public ::testing::Test {
protected:
    void TearDown() override { mv::AutoreleasePool::instance().drain(); }
};

}  // namespace meshtest
