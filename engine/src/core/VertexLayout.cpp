// The attributes of a vertex layout.
#include "engine/VertexLayout.h"

#include "engine/Assert.h"

namespace mv {

// Appends attributes to the layout in call order; a negative location, which GL reports for an
// unknown name, trips the assertion.
void VertexLayout::setAttribute(const std::string& name, int location, VertexFormat format,
                                std::size_t offset, bool normalized) {
    MV_ASSERT(location >= 0, "an attribute needs a location; check getAttributeLocation first");
    attributes_.push_back({name, location, format, offset, normalized});
}

}  // namespace mv
