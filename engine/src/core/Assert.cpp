// Where a failed assertion ends up.
#include "engine/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace mv {

void assertionFailed(const char* condition, const char* why, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, why, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace mv
