// The process-wide generators. The 48-bit one is the C library's, so game code that calls lrand48
// directly draws from the same sequence.
#include "engine/Random.h"

#include <cstdlib>

namespace mv {

std::mt19937& Random::engine() {
    static std::mt19937 generator;
    return generator;
}

void Random::seed(std::uint32_t seed) {
    engine().seed(seed);
}

int Random::uniformInt(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(engine());
}

float Random::uniformReal(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(engine());
}

void Random::seed48(long seed) {
    ::srand48(seed);
}

long Random::next48() {
    return ::lrand48();
}

}  // namespace mv
