// Programmer's errors: a failed MV_ASSERT prints where and why, then aborts.
#pragma once

namespace mv {
[[noreturn]] void assertionFailed(const char* condition, const char* why, const char* file, int line);
}

#define MV_ASSERT(condition, why)                                       \
    do {                                                                \
        if (!(condition)) {                                             \
            ::mv::assertionFailed(#condition, why, __FILE__, __LINE__); \
        }                                                               \
    } while (false)
