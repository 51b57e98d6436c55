// The process-wide random generators: one std::mt19937 and the 48-bit srand48/lrand48 generator.
#pragma once

#include <cstdint>
#include <random>

namespace mv {

class Random {
public:
    static std::mt19937& engine();
    static void seed(std::uint32_t seed);
    // Uniform in [low, high], both ends included.
    static int uniformInt(int low, int high);
    // Uniform in [low, high).
    static float uniformReal(float low, float high);

    static void seed48(long seed);
    // Uniform in [0, 2^31).
    static long next48();
};

}  // namespace mv
