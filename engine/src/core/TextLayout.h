// Line breaking for labels: explicit newlines, then greedy wrapping at spaces to a width; a word wider
// than the width is broken between characters.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace mv {

using MeasureText = std::function<int(const std::string&)>;

// `maxWidth` <= 0 wraps only at newlines.
[[nodiscard]] std::vector<std::string> wrapText(const std::string& utf8, int maxWidth,
                                                const MeasureText& measure);

}  // namespace mv
