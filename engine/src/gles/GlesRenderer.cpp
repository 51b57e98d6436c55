// Executing draw lists on GLES2.
#include "GlesRenderer.h"

#include <algorithm>

#include "GlCheck.h"
#include "GlEnums.h"
#include "engine/ClipBeginCommand.h"
#include "engine/Log.h"

namespace mv::gles {

// Draws a frame's sorted command list through GLES2 and gathers its statistics. render clears the
// target, uploads the quads, then walks the steps of a DrawPlan, drawing quads or custom meshes
// and pushing or popping clips. The helpers send most state through the shared gl_, which skips
// repeated settings; direct GL calls are added to its count by hand. Programs must be started,
// then finished by init, before the first render.
void GlesRenderer::startBuildingPrograms() {
    programs_.startBuilding();
}

// Waits for the programs started earlier. On false the quad stream has not been set up, so the
// renderer must not be used for drawing.
bool GlesRenderer::init() {
    if (!programs_.finishBuilding()) {
        return false;
    }
    quads_.init();
    MV_GL_CHECK("renderer set-up");
    return true;
}

void GlesRenderer::render(const DrawList& list, const RenderTarget& target) {
    stats_ = {};
    projection_ = list.projection();
    drawableWidth_ = target.width;
    drawableHeight_ = target.height;
    // Comes before beginFrame, whose clear already applies the scissor.
    scissors_.reset(projection_, target.playArea);
    beginFrame(target);
    // The plan's steps refer to commands by index into this vector, so it must stay unchanged
    // until the loop ends.
    const std::vector<DrawList::Entry> entries = list.sorted();
    // All quads are uploaded before the first draw, because each quad step draws its part of that
    // one buffer.
    quads_.upload(entries);
    const DrawPlan plan(entries);
    for (const DrawPlan::Step& step : plan.steps()) {
        switch (step.type) {
            case DrawCommand::Type::Quads:
                drawQuads(step);
                break;
            case DrawCommand::Type::Custom:
                drawCustomRun(entries, step.first, step.end);
                break;
            case DrawCommand::Type::ClipBegin:
                scissors_.push(static_cast<const ClipBeginCommand&>(*entries[step.first].command).rect());
                break;
            case DrawCommand::Type::ClipEnd:
                scissors_.pop();
                break;
        }
    }
    // Only after the loop has every run of this frame been asked for.
    meshes_.dropUnusedRuns();
    glDisable(GL_SCISSOR_TEST);
    gl_.countCalls(1);
    if (waitEachFrame_) {
        // Offscreen, no swap paces the driver: it would queue frames, and their buffers, without bound.
        glFinish();
        gl_.countCalls(1);
    }
    MV_GL_CHECK("frame");
    // Quads and custom vertices were added to stats_ while drawing; the remaining figures come
    // from the counters, read last so that they include the closing calls.
    GlState::Counters counters = gl_.takeCounters();
    stats_.commands = static_cast<int>(entries.size());
    stats_.drawCalls = counters.drawCalls;
    stats_.glCalls = counters.calls;
    stats_.uploads = counters.uploads;
    stats_.bytesUploaded = counters.bytesUploaded;
}

// The cached state is forgotten first, so the frame's first settings really reach GL. Depth test
// and culling are off: the order of the list alone decides what covers what.
void GlesRenderer::beginFrame(const RenderTarget& target) {
    gl_.reset();
    const PixelRect& area = target.playArea;
    glViewport(area.x, area.y, area.width, area.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    gl_.countCalls(3);
    clearTarget(target);
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    gl_.countCalls(2);
}

// glClear heeds the scissor but not the viewport. The bands are therefore cleared over the whole
// target with the scissor off, and the play area after the scissor is applied. When the play area
// fills the target, the first clear is skipped.
void GlesRenderer::clearTarget(const RenderTarget& target) {
    const GLbitfield everything = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    glDisable(GL_SCISSOR_TEST);
    gl_.countCalls(1);
    if (target.playArea != PixelRect{0, 0, target.width, target.height}) {
        glClearColor(target.band.r, target.band.g, target.band.b, target.band.a);
        glClear(everything);
        gl_.countCalls(2);
    }
    scissors_.apply();
    glClearColor(target.clear.r, target.clear.g, target.clear.b, target.clear.a);
    glClear(everything);
    gl_.countCalls(2);
}

void GlesRenderer::drawQuads(const DrawPlan::Step& batch) {
    const bool offset = batch.colorOffset != Vec4(0.0f);
    const GlesProgram& program = programs_.forQuads(offset);
    gl_.useProgram(program.id());
    gl_.mvpMatrix(program.id(), program.mvpLocation(), &projection_[0][0]);
    // glUniform4fv writes to the program in use, so it must follow useProgram. This value is not
    // cached and is sent for each batch with an offset.
    if (offset) {
        glUniform4fv(program.colorOffsetLocation(), 1, &batch.colorOffset[0]);
        gl_.countCalls(1);
    }
    // Fetching the texture may create it or send its changes, so this comes before the draw.
    gl_.bindTexture(textures_.uploaded(*batch.texture));
    applyBlend(batch.blend);
    quads_.draw(batch);
    stats_.quads += static_cast<int>(batch.quadCount);
}

void GlesRenderer::drawCustomRun(const std::vector<DrawList::Entry>& entries, std::size_t first,
                                 std::size_t end) {
    // The first command supplies program, matrix, blend, layout and primitive for the whole run.
    const auto& head = static_cast<const CustomCommand&>(*entries[first].command);
    if (!head.vertexBuffer() || !head.programState()) {
        return;
    }
    // A lone command draws its own range from its own buffer. Several are drawn from a joint
    // buffer, from vertex 0, with the count that uploadedRun hands back.
    if (end - first == 1) {
        drawCustom(head, meshes_.uploaded(*head.vertexBuffer()), head.drawStart(), head.drawCount());
        return;
    }
    std::size_t vertices = 0;
    GLuint run = meshes_.uploadedRun(entries, first, end, vertices);
    drawCustom(head, run, 0, vertices);
}

void GlesRenderer::drawCustom(const CustomCommand& command, GLuint buffer, std::size_t start,
                              std::size_t count) {
    if (count == 0) {
        return;
    }
    const ProgramState* state = command.programState();
    const GlesProgram& program = programs_.forMeshes(state->type());
    gl_.useProgram(program.id());
    gl_.mvpMatrix(program.id(), program.mvpLocation(), state->mvpMatrix());
    applyBlend(command.blend());
    // glVertexAttribPointer records the buffer bound at that moment, so the binding must come
    // before the attribute pointers.
    gl_.bindArrayBuffer(buffer);
    const VertexLayout& layout = state->vertexLayout();
    // One bit per location: attributes at 0 and 2 give 1 + 4 = 5, and locations left out are
    // disabled.
    unsigned mask = 0;
    for (const VertexAttribute& attribute : layout.attributes()) {
        mask |= 1u << attribute.location;
    }
    gl_.enableAttributes(mask);
    // A layout stride of 0 means none was given, and the buffer's vertex size is used.
    auto stride =
        static_cast<GLsizei>(layout.stride() ? layout.stride() : command.vertexBuffer()->vertexSize());
    for (const VertexAttribute& attribute : layout.attributes()) {
        const AttributeFormat format = attributeFormatOf(attribute.format);
        gl_.attributePointer(static_cast<GLuint>(attribute.location), format.components, format.type,
                             attribute.normalized, stride, attribute.offset);
    }
    gl_.drawArrays(primitiveOf(command.primitive()), static_cast<GLint>(start), static_cast<GLsizei>(count));
    stats_.customVertices += static_cast<int>(count);
}

void GlesRenderer::applyBlend(const BlendFunc& blend) {
    gl_.blendFunc(blendFactorOf(blend.source), blendFactorOf(blend.destination));
}

// Reads the whole drawable, bands included, at the size given to the last render. Before any
// render that size is 0 x 0 and the result is an empty image.
Image GlesRenderer::readPixels() {
    Image image{drawableWidth_, drawableHeight_,
                std::vector<std::uint8_t>(static_cast<std::size_t>(drawableWidth_) * drawableHeight_ * 4)};
    if (image.empty()) {
        return {};
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, drawableWidth_, drawableHeight_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL's rows run bottom to top; images run top to bottom.
    std::size_t row = static_cast<std::size_t>(drawableWidth_) * 4;
    // Swaps rows from the outside in. With a height of 5, rows 0 and 1 change places with 4 and 3,
    // and row 2 stays.
    for (int y = 0; y < drawableHeight_ / 2; ++y) {
        std::swap_ranges(image.pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>((drawableHeight_ - 1 - y) * row));
    }
    return image;
}

}  // namespace mv::gles

namespace mv {

std::unique_ptr<RenderBackend> createGlesRenderer(bool waitEachFrame,
                                                  const std::function<void()>& meanwhile) {
    auto renderer = std::make_unique<gles::GlesRenderer>(waitEachFrame);
    renderer->startBuildingPrograms();
    // Runs while the driver may still be building, and before any build failure is known. It must
    // hold a function: calling an empty std::function throws.
    meanwhile();
    if (!renderer->init()) {
        logError("cannot set up the GLES2 renderer");
        return nullptr;
    }
    return renderer;
}

}  // namespace mv
