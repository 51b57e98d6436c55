// The seed of a randomised test: taken from an environment variable when it is set, so that a failure
// can be replayed, else fresh; printed either way.
#pragma once

#include <cstdint>

[[nodiscard]] std::uint32_t testSeed(const char* variable, const char* what);
