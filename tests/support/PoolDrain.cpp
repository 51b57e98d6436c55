// Where no director runs to end frames, what the code under test and the fixtures create would wait in
// the autorelease pool for ever and show as leaks: each test ends as a frame does, with the pool drained.
#include <gtest/gtest.h>

#include "engine/AutoreleasePool.h"

namespace {

class PoolDrain : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& /*test*/) override { mv::AutoreleasePool::instance().drain(); }
};

[[maybe_unused]] const bool kRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new PoolDrain());
    return true;
}();

}  // namespace
