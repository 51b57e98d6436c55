// Hand-made draw lists for the renderer tests: quad and mesh commands, and the quads they draw, kept
// alive for as long as the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/ClipBeginCommand.h"
#include "engine/ClipEndCommand.h"
#include "engine/CustomCommand.h"
#include "engine/DrawList.h"
#include "engine/Image.h"
#include "engine/QuadCommand.h"
#include "engine/Texture.h"

namespace engine_test {

// An opaque white square `side` pixels across, for a texture that is told apart by its size.
inline mv::Image whiteSquare(int side) {
    return {side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side * 4, 255)};
}

class DrawListBuilder {
public:
    DrawListBuilder() { mesh_ = mv::ProgramState::createPositionColor(kMeshVertexSize); }

    void quads(const mv::Texture* texture, std::size_t count, mv::BlendFunc blend = mv::kBlendPremultiplied,
               mv::Vec4 colorOffset = mv::Vec4(0.0f)) {
        std::vector<mv::Quad>& quads = quadStore_.emplace_back(count);
        mv::QuadCommand& command = quadCommands_.emplace_back();
        command.init(0.0f, texture, blend, quads.data(), count);
        command.setColorOffset(colorOffset);
        list_.add(command);
    }
    void mesh(std::size_t vertices, mv::BlendFunc blend = mv::kBlendPremultiplied) {
        mv::CustomCommand& command = customCommands_.emplace_back();
        command.init(0.0f, blend);
        command.setProgramState(mesh_.get());
        command.createVertexBuffer(kMeshVertexSize, vertices, mv::BufferUsage::Dynamic);
        list_.add(command);
    }
    void clip() {
        mv::ClipBeginCommand& command = clipBegins_.emplace_back();
        command.init(0.0f, mv::Rect{{0.0f, 0.0f}, {200.0f, 200.0f}});
        list_.add(command);
    }
    void endClip() {
        mv::ClipEndCommand& command = clipEnds_.emplace_back();
        command.init(0.0f);
        list_.add(command);
    }
    [[nodiscard]] const mv::DrawList& list() const { return list_; }

private:
    static constexpr std::size_t kMeshVertexSize = 28;
    mv::DrawList list_;
    mv::Ref<mv::ProgramState> mesh_;
    std::deque<std::vector<mv::Quad>> quadStore_;
    std::deque<mv::QuadCommand> quadCommands_;
    std::deque<mv::CustomCommand> customCommands_;
    std::deque<mv::ClipBeginCommand> clipBegins_;
    std::deque<mv::ClipEndCommand> clipEnds_;
};

}  // namespace engine_test
