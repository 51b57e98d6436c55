// Seeds for randomised tests.
#include "support/TestSeed.h"

#include <cstdio>
#include <cstdlib>
#include <random>

// Reads the seed from an environment variable as decimal text, 0 if it holds no number, or draws
// from std::random_device when unset; testSeed also prints it.
std::uint32_t seedFrom(const char* variable) {
    const char* fixed = std::getenv(variable);
    return fixed ? static_cast<std::uint32_t>(std::strtoul(fixed, nullptr, 10)) : std::random_device{}();
}

std::uint32_t testSeed(const char* variable, const char* what) {
    const std::uint32_t seed = seedFrom(variable);
    std::printf("%s seed %u (replay with %s=%u)\n", what, seed, variable, seed);
    std::fflush(stdout);
    return seed;
}
