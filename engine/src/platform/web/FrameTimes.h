// How long the last frames took in the browser's animation frame, for the automation hook's figures.
#pragma once

#include <vector>

namespace mv::web {

void recordFrameTime(double milliseconds);
// Oldest first, at most the last few hundred frames.
[[nodiscard]] std::vector<double> recentFrameTimes();
// When the first frame was drawn, in milliseconds since the page's navigation started; 0 before.
[[nodiscard]] double firstFrameAt();

}  // namespace mv::web
