// One-line logging to standard error.
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>

namespace mv {

namespace {
bool gQuiet = false;

void writeLine(const char* level, const char* format, va_list arguments) {
    std::fprintf(stderr, "mirvaldex %s: ", level);
    std::vfprintf(stderr, format, arguments);
    std::fputc('\n', stderr);
}
}  // namespace

void logInfo(const char* format, ...) {
    if (gQuiet) {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    writeLine("info", format, arguments);
    va_end(arguments);
}

void logError(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    writeLine("error", format, arguments);
    va_end(arguments);
}

void setLogQuiet(bool quiet) {
    gQuiet = quiet;
}

}  // namespace mv
