// The seed of a randomised test: taken from an environment variable when it is set, so that a failure
// can be replayed, else fresh; printed either way.
#pragma once

#include <cstdint>

[[nodiscard]] std::uint32_t testSeed(const char* variable, const char* what);
// The same seed, unprinted, for a test that prints it with figures of its own.
[[nodiscard]] std::uint32_t seedFrom(const char* variable);
