// Reads skeleton data from the text of a "*_ske.json" export (format versions 4.0 to 5.6, image displays).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/skeleton/SkeletonData.h"

namespace mv::skeleton {

struct SkeletonParseResult {
    std::shared_ptr<const SkeletonData> data;  // null when the text could not be read
    std::string error;                         // why, naming the offending element
    // What the data holds that is not drawn (meshes, constraints, sounds ...), named in one line for the
    // artist; empty when everything is drawn.
    std::string notDrawn;
};

// `scale` multiplies every length, so data exported at one size can be shown at another.
[[nodiscard]] SkeletonParseResult parseSkeleton(std::string_view json, float scale = 1);

}  // namespace mv::skeleton
