// The shared test helpers; the counting operator new replaces the global one for the whole test binary.
#include "MeshTestSupport.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/skeleton/SkeletonFactory.h"

namespace {

// One count per thread, so allocations on other threads do not disturb a measurement and no lock
// is needed. The constant initial value lets operator new use it even during static
// initialisation.
thread_local long gAllocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    ++gAllocations;
    // malloc(0) may return null, which would look like a failure here, while operator new must
    // return a real pointer even for size 0; hence at least one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

// The non-throwing form too, so that every pointer reaches a matching delete (the standard library's
// temporary buffers use it).
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    ++gAllocations;
    return std::malloc(size == 0 ? 1 : size);
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}
// Called by the language only when a constructor throws inside a `new (std::nothrow)` expression.
void operator delete(void* memory, const std::nothrow_t& /*tag*/) noexcept {
    std::free(memory);
}

namespace meshtest {

AllocationCounter::AllocationCounter() : start_(gAllocations) {}
AllocationCounter::~AllocationCounter() = default;
long AllocationCounter::count() const {
    // A difference from the starting count, so counters can nest: started at 10 and read at 13, it
    // gives 3. Frees do not lower it.
    return gAllocations - start_;
}

std::uint64_t hashPoints(const std::vector<mv::Vec2>& points, std::uint64_t seed) {
    std::uint64_t hash = seed;
    for (const mv::Vec2& point : points) {
        for (float value : {point.x, point.y}) {
            std::uint32_t bits = 0;
            // Copies the exact bits, so even 0.0 and -0.0 hash differently.
            std::memcpy(&bits, &value, sizeof bits);
            for (int i = 0; i < 4; ++i) {
                // Bytes are taken from the lowest up by shifting, so the hash does not depend on
                // the machine's byte order: 1.0f, 0x3f800000, feeds 00, 00, 80, 3f.
                hash ^= (bits >> (8 * i)) & 0xffu;
                // Unsigned overflow wraps modulo 2^64, which the hash relies on.
                hash *= 1099511628211ull;
            }
        }
    }
    return hash;
}

::testing::AssertionResult loadBird() {
    mv::skeleton::SkeletonFactory& factory = mv::skeleton::SkeletonFactory::getInstance();
    // Comes first, so that data from an earlier test do not mix with what is loaded here.
    factory.clear();
    if (!factory.loadSkeletonData("anim/BIRD_ske.json", "", 1.0f)) {
        return ::testing::AssertionFailure() << "anim/BIRD_ske.json did not load";
    }
    if (!factory.loadTextureAtlas("anim/BIRD_tex.json", "", 1.0f)) {
        return ::testing::AssertionFailure() << "anim/BIRD_tex.json did not load";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult near(mv::Vec2 actual, mv::Vec2 expected, float tolerance) {
    // Each axis is compared by itself and a difference equal to the tolerance passes. A NaN fails,
    // since its comparison is false.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not within "
                                         << tolerance << " of (" << expected.x << ", " << expected.y << ")";
}

::testing::AssertionResult near(const mv::Color4F& actual, const mv::Color4F& expected, float tolerance) {
    const float channels[4][2] = {
        {actual.r, expected.r}, {actual.g, expected.g}, {actual.b, expected.b}, {actual.a, expected.a}};
    for (const auto& channel : channels) {
        if (std::fabs(channel[0] - channel[1]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a
                   << ") is not within " << tolerance << " of (" << expected.r << ", " << expected.g << ", "
                   << expected.b << ", " << expected.a << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace meshtest
