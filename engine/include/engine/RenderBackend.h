// What executes a frame's draw list: the GLES2 renderer, or the recording one for tests.
#pragma once

#include <cstddef>

#include "engine/DrawList.h"
#include "engine/Image.h"
#include "engine/ViewLayout.h"

namespace mv {

struct RenderStats {
    int commands = 0;
    int drawCalls = 0;  // quad batches (in pieces where 16-bit indices end) and custom runs that draw
    int quads = 0;
    int customVertices = 0;
    // What the frame asked of the driver (the recording renderer makes no GL calls).
    int glCalls = 0;
    // Data sent to the driver: the frame's quad stream, each custom buffer that changed since it was
    // last drawn, each texture seen for the first time.
    int uploads = 0;
    std::size_t bytesUploaded = 0;
};

// Where a frame goes.
struct RenderTarget {
    int width = 0;  // the whole drawable, in pixels
    int height = 0;
    PixelRect playArea;        // the scene's viewport, and a scissor that nothing the scene draws leaves
    Color4F clear = kBlack4F;  // behind the scene
    Color4F band = kBlack4F;   // the drawable beside the play area
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void render(const DrawList& list, const RenderTarget& target) = 0;
    // The last rendered frame, top row first; empty when the backend draws no pixels.
    [[nodiscard]] virtual Image readPixels() = 0;
    [[nodiscard]] virtual RenderStats stats() const = 0;
};

}  // namespace mv
