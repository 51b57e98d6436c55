// Capturing a frame's vertices and drawing them again with nothing else.
#include "BareFrame.h"

#include "engine/Assert.h"
#include "engine/Texture.h"

namespace {
// Three position floats and four colour floats: 28 bytes a vertex, with the colour starting at
// byte 12.
constexpr std::size_t kRecordFloats = 7;
}  // namespace

// Walks the sorted list once, so steps_ keeps the drawing order that draw() replays. Steps point
// into the deques, where adding at the end leaves earlier elements in place; a vector could move
// them and leave those pointers dangling.
BareFrame::BareFrame(const mv::DrawList& list) : projection_(list.projection()) {
    program_ = mv::ProgramState::create(mv::ProgramType::PositionColor);
    mv::VertexLayout& layout = program_->vertexLayout();
    layout.setAttribute("a_position", mv::kAttributePosition, mv::VertexFormat::Float3, 0, false);
    layout.setAttribute("a_color", mv::kAttributeColor, mv::VertexFormat::Float4, 12, false);
    layout.setStride(kRecordFloats * sizeof(float));
    // The projection alone is enough here, because transform() applies modelView_ to the vertices
    // on the CPU.
    program_->setUniform(program_->getUniformLocation("u_MVPMatrix"), &projection_[0][0], sizeof(mv::Mat4));
    for (const mv::DrawList::Entry& entry : list.sorted()) {
        switch (entry.command->type()) {
            case mv::DrawCommand::Type::Quads:
                captureQuads(static_cast<const mv::QuadCommand&>(*entry.command));
                break;
            case mv::DrawCommand::Type::Custom:
                captureMesh(static_cast<const mv::CustomCommand&>(*entry.command));
                break;
            case mv::DrawCommand::Type::ClipBegin:
                // A clip step has no quads pointer, so quads on either side of it never join into
                // one run and each stays inside or outside the clip.
                clipBegins_.emplace_back().init(
                    entry.command->globalZ(),
                    static_cast<const mv::ClipBeginCommand&>(*entry.command).rect());
                steps_.push_back({&clipBegins_.back()});
                break;
            case mv::DrawCommand::Type::ClipEnd:
                clipEnds_.emplace_back().init(entry.command->globalZ());
                steps_.push_back({&clipEnds_.back()});
                break;
        }
    }
}

void BareFrame::captureQuads(const mv::QuadCommand& command) {
    // An empty command leaves no step, so the quads before and after it can still share a run.
    if (!command.texture() || command.quadCount() == 0) {
        return;
    }
    const mv::Texture& drawn = command.texture()->drawnTexture();
    // Only the very last step can be extended; after a mesh or clip step this is null and a new
    // run starts.
    QuadRun* run = steps_.empty() ? nullptr : steps_.back().quads;
    // Consecutive quads from one texture and blend are one draw: the fewest this order allows.
    if (!run || run->texture != &drawn || !(run->blend == command.blend())) {
        run = &quadRuns_.emplace_back();
        run->texture = &drawn;
        run->blend = command.blend();
        // Quads merged in later are drawn at the depth of the run's first command.
        run->globalZ = command.globalZ();
        steps_.push_back({&run->command, run});
    }
    for (std::size_t q = 0; q < command.quadCount(); ++q) {
        mv::Quad quad = command.quads()[q];
        for (mv::QuadVertex* corner : {&quad.bottomLeft, &quad.bottomRight, &quad.topLeft, &quad.topRight}) {
            corner->texCoord = command.texture()->toDrawn(corner->texCoord);
        }
        run->captured.push_back(quad);
    }
    // Gives transformed its full size, which transform() relies on when it writes by index, and
    // the colours and texture coordinates, which it never writes.
    run->transformed = run->captured;
}

void BareFrame::captureMesh(const mv::CustomCommand& command) {
    const mv::VertexBuffer* buffer = command.vertexBuffer();
    MV_ASSERT(buffer && buffer->vertexSize() == kRecordFloats * sizeof(float),
              "the game's custom commands draw 28-byte position-colour records");
    Mesh& mesh = meshes_.emplace_back();
    // drawStart counts vertices, not floats: a start of 3 skips 21 floats, and a count of 6 then
    // copies 42.
    const auto* first = reinterpret_cast<const float*>(buffer->data()) + command.drawStart() * kRecordFloats;
    mesh.captured.assign(first, first + command.drawCount() * kRecordFloats);
    mesh.transformed = mesh.captured;
    mesh.command.setProgramState(program_);
    // Holds just the drawn vertices, so the captured range begins at vertex 0 here.
    mesh.command.createVertexBuffer(buffer->vertexSize(), command.drawCount(), mv::BufferUsage::Dynamic);
    mesh.command.setPrimitive(command.primitive());
    mesh.command.init(command.globalZ(), command.blend());
    steps_.push_back({&mesh.command, nullptr, &mesh});
}

// Reads from captured each time, so repeated frames never pile one transform on another.
void BareFrame::transform(QuadRun& run) const {
    for (std::size_t q = 0; q < run.captured.size(); ++q) {
        const mv::Quad& from = run.captured[q];
        mv::Quad& to = run.transformed[q];
        to.bottomLeft.position = mv::Vec3(modelView_ * mv::Vec4(from.bottomLeft.position, 1.0f));
        to.bottomRight.position = mv::Vec3(modelView_ * mv::Vec4(from.bottomRight.position, 1.0f));
        to.topLeft.position = mv::Vec3(modelView_ * mv::Vec4(from.topLeft.position, 1.0f));
        to.topRight.position = mv::Vec3(modelView_ * mv::Vec4(from.topRight.position, 1.0f));
    }
}

void BareFrame::transform(Mesh& mesh) const {
    // Each pass moves one whole record; floats 3 to 6, the colour, keep their copied values.
    for (std::size_t i = 0; i < mesh.captured.size(); i += kRecordFloats) {
        const float* from = &mesh.captured[i];
        const mv::Vec4 p = modelView_ * mv::Vec4(from[0], from[1], from[2], 1.0f);
        float* to = &mesh.transformed[i];
        to[0] = p.x;
        to[1] = p.y;
        to[2] = p.z;
    }
    mesh.command.updateVertexBuffer(mesh.transformed.data(), mesh.transformed.size() * sizeof(float));
}

// Quad commands are set up again each frame from the moved quads, mesh commands only get new
// buffer contents, and clip commands go in unchanged.
void BareFrame::draw(mv::RenderBackend& renderer, const mv::RenderTarget& target) {
    list_.clear();
    list_.setProjection(projection_);
    for (Step& step : steps_) {
        if (step.quads) {
            transform(*step.quads);
            step.quads->command.init(step.quads->globalZ, step.quads->texture, step.quads->blend,
                                     step.quads->transformed.data(), step.quads->transformed.size());
        } else if (step.mesh) {
            transform(*step.mesh);
        }
        list_.add(*step.command);
    }
    renderer.render(list_, target);
}
