// What a frame hands the renderer, kept as bytes: the target, and every queued command with all that it
// draws (its vertices or its buffer's version, texture, blend, clip). Two frames with the same signature
// draw the same pixels, so a frame that would draw what the screen shows already can be left undrawn.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/DrawList.h"
#include "engine/RenderBackend.h"

namespace mv {

class FrameSignature {
public:
    // True when this frame differs from the last one taken (or none was since forget), which it then
    // replaces.
    [[nodiscard]] bool changes(const DrawList& list, const RenderTarget& target);
    // The next frame counts as changed, whatever it draws: the screen lost what it showed.
    void forget() { known_ = false; }

private:
    template <typename Value>
    void append(const Value& value);
    void appendBytes(const void* data, std::size_t size);
    void appendCommand(const DrawCommand& command);

    std::vector<std::uint8_t> last_;
    std::vector<std::uint8_t> next_;
    bool known_ = false;
};

}  // namespace mv
