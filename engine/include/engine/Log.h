// One-line logging to standard error, printf-style. Runtime failures log one line naming the file.
#pragma once

namespace mv {

[[gnu::format(printf, 1, 2)]] void logInfo(const char* format, ...);
[[gnu::format(printf, 1, 2)]] void logError(const char* format, ...);
// Silences logInfo (errors still print); tests and benchmarks use it to keep their output readable.
void setLogQuiet(bool quiet);

}  // namespace mv
