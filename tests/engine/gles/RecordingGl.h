// A GL of the tests' own, linked into gles_tests in place of the driver. It keeps the bound texture, the
// images given to textures and the blend as a context does, gives out the lowest free name as a driver
// may (those here never reuse one), and notes each draw with the state it was made under.
#pragma once

#include <GLES2/gl2.h>

#include <vector>

namespace recording_gl {

struct Draw {
    GLuint texture = 0;        // bound to the 2D target
    GLsizei textureWidth = 0;  // of the image last given to that texture: which image the draw shows
    GLenum blendSource = 0;
    GLenum blendDestination = 0;
};

// The draws since the last call, first drawn first.
[[nodiscard]] std::vector<Draw> takeDraws();

}  // namespace recording_gl
