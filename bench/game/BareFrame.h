// The least a frame of a scene can cost: the scene's own vertices, captured once, transformed and sent
// every frame and drawn with the fewest draws its drawing order allows, through the same renderer and
// driver, with no scene graph, actions or game behind it. The game's frame is measured against it.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/ClipBeginCommand.h"
#include "engine/ClipEndCommand.h"
#include "engine/CustomCommand.h"
#include "engine/DrawList.h"
#include "engine/ProgramState.h"
#include "engine/QuadCommand.h"
#include "engine/Ref.h"
#include "engine/RenderBackend.h"

class BareFrame {
public:
    // `list` must be the last frame's; the textures it draws from must outlive this.
    explicit BareFrame(const mv::DrawList& list);

    void draw(mv::RenderBackend& renderer, const mv::RenderTarget& target);

private:
    struct QuadRun {
        const mv::Texture* texture = nullptr;  // the drawn texture: coordinates are mapped into it
        mv::BlendFunc blend;
        float globalZ = 0.0f;
        std::vector<mv::Quad> captured;
        std::vector<mv::Quad> transformed;
        mv::QuadCommand command;
    };
    struct Mesh {
        std::vector<float> captured;  // 28-byte records: position x, y, z, colour r, g, b, a
        std::vector<float> transformed;
        mv::CustomCommand command;
    };
    struct Step {
        mv::DrawCommand* command;
        QuadRun* quads = nullptr;
        Mesh* mesh = nullptr;
    };

    void captureQuads(const mv::QuadCommand& command);
    void captureMesh(const mv::CustomCommand& command);
    void transform(QuadRun& run) const;
    void transform(Mesh& mesh) const;

    mv::Mat4 projection_{1.0f};
    mv::Mat4 modelView_{1.0f};
    mv::Ref<mv::ProgramState> program_;
    std::deque<QuadRun> quadRuns_;
    std::deque<Mesh> meshes_;
    std::deque<mv::ClipBeginCommand> clipBegins_;
    std::deque<mv::ClipEndCommand> clipEnds_;
    std::vector<Step> steps_;
    mv::DrawList list_;
};
