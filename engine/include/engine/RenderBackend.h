// What executes a frame's draw list: the GLES2 renderer, or the recording one for tests.
#pragma once

#include "engine/DrawList.h"
#include "engine/Image.h"

namespace mv {

struct RenderStats {
    int commands = 0;
    int drawCalls = 0;  // batches of quads plus custom commands
    int quads = 0;
    int customVertices = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // `viewportPixels` is the drawable's size in pixels.
    virtual void render(const DrawList& list, const Color4F& clear, int viewportWidth,
                        int viewportHeight) = 0;
    // The last rendered frame, top row first; empty when the backend draws no pixels.
    [[nodiscard]] virtual Image readPixels() = 0;
    [[nodiscard]] virtual RenderStats stats() const = 0;
};

}  // namespace mv
