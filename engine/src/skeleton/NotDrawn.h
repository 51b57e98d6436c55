// What a skeleton export holds that the runtime does not draw, named so that the artist knows at once.
#pragma once

#include <string>

#include "skeleton/JsonFields.h"

namespace mv::skeleton {

// One line naming, kind by kind, the displays and features of `file` that are not drawn (nested
// armatures, meshes, surface bones, deform timelines, constraints, crossfade times, sound frames, blend modes
// other than normal and add); empty when everything is drawn. Reads any shape: malformed data is the parser's
// to report.
[[nodiscard]] std::string describeNotDrawn(const Json& file);

}  // namespace mv::skeleton
