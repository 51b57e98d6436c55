// One-line logging to standard error, printf-style. Runtime failures log one line naming the file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mv {

[[gnu::format(printf, 1, 2)]] void logInfo(const char* format, ...);
[[gnu::format(printf, 1, 2)]] void logError(const char* format, ...);
// Silences logInfo (errors still print); tests and benchmarks use it to keep their output readable.
void setLogQuiet(bool quiet);

// Bytes from outside (a file's contents) made safe to print: printable ASCII as is, a backslash or a
// double quote escaped, every other byte as \xNN; cut after `limit` bytes with "..." to show the cut.
[[nodiscard]] std::string escapedPrefix(std::string_view bytes, std::size_t limit = 32);
// "line 3, column 7": where the byte at `offset` (from 0; past the end, just after the last byte) stands
// in `text`, counted from 1 as an editor shows it, columns in bytes.
[[nodiscard]] std::string lineAndColumn(std::string_view text, std::size_t offset);

}  // namespace mv
