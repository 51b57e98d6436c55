// A renderer that draws nothing and keeps a copy of each frame's commands in drawing order, so tests
// can check order, batching, colours and geometry without pixels. It counts as the counting one does.
#pragma once

#include <string>
#include <vector>

#include "engine/CountingRenderer.h"
#include "engine/QuadCommand.h"

namespace mv {

struct RecordedCommand {
    DrawCommand::Type type = DrawCommand::Type::Quads;
    std::string owner;  // the queuing node's name, empty when unnamed or not given
    float globalZ = 0.0f;
    BlendFunc blend;
    std::uint64_t textureSerial = 0;       // quads only
    std::uint64_t drawnTextureSerial = 0;  // quads only: the atlas page holding the texture, or itself
    std::vector<Quad> quads;               // quads only
    Vec4 colorOffset{0.0f};                // quads only
    std::vector<std::uint8_t> vertices;    // custom only: the drawn range of the vertex buffer
    std::size_t vertexCount = 0;           // custom only
    Mat4 mvp{1.0f};                        // custom only
    Rect clip;                             // clip begin only
};

class RecordingRenderer : public CountingRenderer {
public:
    void render(const DrawList& list, const RenderTarget& target) override;

    [[nodiscard]] const std::vector<RecordedCommand>& frame() const { return frame_; }
    [[nodiscard]] const RenderTarget& target() const { return target_; }
    // The owners of the frame's commands in drawing order, unnamed ones skipped.
    [[nodiscard]] std::vector<std::string> drawOrder() const;

private:
    std::vector<RecordedCommand> frame_;
    RenderTarget target_;
};

}  // namespace mv
