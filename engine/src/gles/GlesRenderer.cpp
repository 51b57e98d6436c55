// Executing draw lists on GLES2.
#include "GlesRenderer.h"

#include <algorithm>
#include <cmath>

#include "GlCheck.h"
#include "core/DrawPlan.h"
#include "core/Platform.h"
#include "engine/ClipBeginCommand.h"
#include "engine/Log.h"

namespace mv::gles {

namespace {

// The offset adds to the straight colour and alpha: undo the premultiplication, add, clamp, redo it.
const char* const kColorOffsetFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform vec4 u_colorOffset;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    vec4 tinted = v_color * texture2D(u_texture, v_texCoord);
    vec3 straight = tinted.a > 0.0 ? tinted.rgb / tinted.a : vec3(0.0);
    float alpha = clamp(tinted.a + u_colorOffset.a, 0.0, 1.0);
    gl_FragColor = vec4(clamp(straight + u_colorOffset.rgb, 0.0, 1.0) * alpha, alpha);
}
)";

GLenum factor(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero:
            return GL_ZERO;
        case BlendFactor::One:
            return GL_ONE;
        case BlendFactor::SrcAlpha:
            return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstAlpha:
            return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha:
            return GL_ONE_MINUS_DST_ALPHA;
        case BlendFactor::SrcColor:
            return GL_SRC_COLOR;
    }
    return GL_ONE;
}

GLenum primitiveOf(Primitive primitive) {
    switch (primitive) {
        case Primitive::Triangles:
            return GL_TRIANGLES;
        case Primitive::TriangleStrip:
            return GL_TRIANGLE_STRIP;
        case Primitive::Lines:
            return GL_LINES;
    }
    return GL_TRIANGLES;
}

void formatOf(VertexFormat format, GLint& components, GLenum& type) {
    switch (format) {
        case VertexFormat::Float2:
            components = 2;
            type = GL_FLOAT;
            return;
        case VertexFormat::Float3:
            components = 3;
            type = GL_FLOAT;
            return;
        case VertexFormat::Float4:
            components = 4;
            type = GL_FLOAT;
            return;
        case VertexFormat::UByte4:
            components = 4;
            type = GL_UNSIGNED_BYTE;
            return;
    }
}

constexpr unsigned kQuadAttributes =
    (1u << kAttributePosition) | (1u << kAttributeColor) | (1u << kAttributeTexCoord);
// The stream grows in steps, so a frame with a few more quads does not reallocate the driver's store.
constexpr std::size_t kMinStreamBytes = 64 * 1024;

GLenum usageOf(BufferUsage usage) {
    return usage == BufferUsage::Static ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
}

}  // namespace

GlesRenderer::~GlesRenderer() {
    Texture::setDestroyedHook(nullptr);
    VertexBuffer::setDestroyedHook(nullptr);
    for (auto& [serial, id] : textures_) {
        glDeleteTextures(1, &id);
    }
    for (auto& [serial, buffer] : buffers_) {
        glDeleteBuffers(1, &buffer.id);
    }
    for (auto& [serial, run] : runs_) {
        glDeleteBuffers(1, &run.id);
    }
    glDeleteBuffers(static_cast<GLsizei>(streamBuffers_.size()), streamBuffers_.data());
    glDeleteBuffers(1, &indexBuffer_);
}

void GlesRenderer::startBuildingPrograms() {
    quadProgram_.startBuild(ProgramType::PositionTextureColor);
    colorOffsetProgram_.startBuild(ProgramType::PositionTextureColor, kColorOffsetFragment);
    colorProgram_.startBuild(ProgramType::PositionColor);
    glFlush();  // to the driver now, not with the first call that waits for an answer
}

bool GlesRenderer::init() {
    if (!quadProgram_.finishBuild() || !colorOffsetProgram_.finishBuild() || !colorProgram_.finishBuild()) {
        return false;
    }
    // The samplers read unit 0 for the life of the programs.
    for (const GlesProgram* program : {&quadProgram_, &colorOffsetProgram_}) {
        glUseProgram(program->id());
        glUniform1i(program->textureLocation(), 0);
    }
    glUseProgram(0);
    glGenBuffers(static_cast<GLsizei>(streamBuffers_.size()), streamBuffers_.data());
    glGenBuffers(1, &indexBuffer_);
    std::vector<GLushort> indices(kMaxIndexedQuads * 6);
    for (std::size_t q = 0; q < kMaxIndexedQuads; ++q) {
        auto base = static_cast<GLushort>(q * 4);
        // bottom-left, bottom-right, top-left, top-right
        GLushort quad[6] = {base,
                            static_cast<GLushort>(base + 1),
                            static_cast<GLushort>(base + 2),
                            static_cast<GLushort>(base + 2),
                            static_cast<GLushort>(base + 1),
                            static_cast<GLushort>(base + 3)};
        std::copy(quad, quad + 6, &indices[q * 6]);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    Texture::setDestroyedHook([this](std::uint64_t serial) {
        if (auto found = textures_.find(serial); found != textures_.end()) {
            glDeleteTextures(1, &found->second);
            textures_.erase(found);
        }
    });
    VertexBuffer::setDestroyedHook([this](std::uint64_t serial) {
        if (auto found = buffers_.find(serial); found != buffers_.end()) {
            glDeleteBuffers(1, &found->second.id);
            buffers_.erase(found);
        }
    });
    MV_GL_CHECK("renderer set-up");
    return true;
}

void GlesRenderer::render(const DrawList& list, const RenderTarget& target) {
    stats_ = {};
    projection_ = list.projection();
    drawableWidth_ = target.width;
    drawableHeight_ = target.height;
    playArea_ = target.playArea;
    const PixelRect& area = target.playArea;
    clips_.assign(1, Rect{{static_cast<float>(area.x), static_cast<float>(area.y)},
                          {static_cast<float>(area.width), static_cast<float>(area.height)}});
    beginFrame(target);
    const std::vector<DrawList::Entry> entries = list.sorted();
    streamQuads(entries);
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
                beginClip(static_cast<const ClipBeginCommand&>(*entries[step.first].command).rect());
                break;
            case DrawCommand::Type::ClipEnd:
                endClip();
                break;
        }
    }
    dropUnusedRuns();
    glDisable(GL_SCISSOR_TEST);
    gl_.countCalls(1);
    if (waitEachFrame_) {
        // Offscreen, no swap paces the driver: it would queue frames, and their buffers, without bound.
        glFinish();
        gl_.countCalls(1);
    }
    MV_GL_CHECK("frame");
    GlState::Counters counters = gl_.takeCounters();
    stats_.commands = static_cast<int>(entries.size());
    stats_.drawCalls = counters.drawCalls;
    stats_.glCalls = counters.calls;
    stats_.uploads = counters.uploads;
    stats_.bytesUploaded = counters.bytesUploaded;
}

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

void GlesRenderer::clearTarget(const RenderTarget& target) {
    const GLbitfield everything = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    glDisable(GL_SCISSOR_TEST);
    gl_.countCalls(1);
    if (target.playArea != PixelRect{0, 0, target.width, target.height}) {
        glClearColor(target.band.r, target.band.g, target.band.b, target.band.a);
        glClear(everything);
        gl_.countCalls(2);
    }
    // The scissor stays on for the frame: the scene's fly-ins from beyond its edges keep out of the bands.
    applyScissor();
    glClearColor(target.clear.r, target.clear.g, target.clear.b, target.clear.a);
    glClear(everything);
    gl_.countCalls(2);
}

void GlesRenderer::streamQuads(const std::vector<DrawList::Entry>& entries) {
    stream_.clear();
    for (const DrawList::Entry& entry : entries) {
        if (entry.command->type() != DrawCommand::Type::Quads) {
            continue;
        }
        const auto& command = static_cast<const QuadCommand&>(*entry.command);
        if (!command.texture()) {
            continue;
        }
        // An image in an atlas page is drawn from its place in the page.
        const Texture& texture = *command.texture();
        for (std::size_t q = 0; q < command.quadCount(); ++q) {
            const Quad& quad = command.quads()[q];
            for (const QuadVertex* corner :
                 {&quad.bottomLeft, &quad.bottomRight, &quad.topLeft, &quad.topRight}) {
                stream_.push_back(*corner);
                stream_.back().texCoord = texture.toDrawn(corner->texCoord);
            }
        }
    }
    if (stream_.empty()) {
        return;
    }
    streamIndex_ = (streamIndex_ + 1) % kStreamBuffers;
    std::size_t bytes = stream_.size() * sizeof(QuadVertex);
    gl_.bindArrayBuffer(streamBuffers_[streamIndex_]);
    std::size_t& capacity = streamCapacity_[streamIndex_];
    if (capacity < bytes) {
        capacity = std::max({bytes, capacity * 2, kMinStreamBytes});
        gl_.bufferData(GL_ARRAY_BUFFER, capacity, nullptr, GL_STREAM_DRAW);
    }
    gl_.bufferSubData(GL_ARRAY_BUFFER, 0, bytes, stream_.data());
}

void GlesRenderer::drawQuads(const DrawPlan::Step& batch) {
    const bool offset = batch.colorOffset != Vec4(0.0f);
    const GlesProgram& program = offset ? colorOffsetProgram_ : quadProgram_;
    gl_.useProgram(program.id());
    gl_.mvpMatrix(program.id(), program.mvpLocation(), &projection_[0][0]);
    if (offset) {
        glUniform4fv(program.colorOffsetLocation(), 1, &batch.colorOffset[0]);
        gl_.countCalls(1);
    }
    gl_.bindTexture(textureFor(*batch.texture));
    applyBlend(batch.blend);
    auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    DrawPlan::forEachIndexedDraw(batch, [&](const DrawPlan::IndexedDraw& draw) {
        std::size_t base = draw.segmentStart * 4 * sizeof(QuadVertex);
        gl_.bindArrayBuffer(streamBuffers_[streamIndex_]);
        gl_.enableAttributes(kQuadAttributes);
        gl_.attributePointer(kAttributePosition, 3, GL_FLOAT, false, stride,
                             base + offsetof(QuadVertex, position));
        gl_.attributePointer(kAttributeColor, 4, GL_UNSIGNED_BYTE, true, stride,
                             base + offsetof(QuadVertex, color));
        gl_.attributePointer(kAttributeTexCoord, 2, GL_FLOAT, false, stride,
                             base + offsetof(QuadVertex, texCoord));
        gl_.bindElementBuffer(indexBuffer_);
        gl_.drawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.quadCount * 6),
                         draw.firstInSegment * 6 * sizeof(GLushort));
    });
    stats_.quads += static_cast<int>(batch.quadCount);
}

void GlesRenderer::drawCustomRun(const std::vector<DrawList::Entry>& entries, std::size_t first,
                                 std::size_t end) {
    const auto& head = static_cast<const CustomCommand&>(*entries[first].command);
    if (!head.vertexBuffer() || !head.programState()) {
        return;
    }
    if (end - first == 1) {
        drawCustom(head, uploadedBuffer(*head.vertexBuffer()), head.drawStart(), head.drawCount());
        return;
    }
    std::size_t vertices = 0;
    GLuint run = uploadedRun(entries, first, end, vertices);
    drawCustom(head, run, 0, vertices);
}

void GlesRenderer::drawCustom(const CustomCommand& command, GLuint buffer, std::size_t start,
                              std::size_t count) {
    if (count == 0) {
        return;
    }
    const ProgramState* state = command.programState();
    const GlesProgram& program = state->type() == ProgramType::PositionColor ? colorProgram_ : quadProgram_;
    gl_.useProgram(program.id());
    gl_.mvpMatrix(program.id(), program.mvpLocation(), state->mvpMatrix());
    applyBlend(command.blend());
    gl_.bindArrayBuffer(buffer);
    const VertexLayout& layout = state->vertexLayout();
    unsigned mask = 0;
    for (const VertexAttribute& attribute : layout.attributes()) {
        mask |= 1u << attribute.location;
    }
    gl_.enableAttributes(mask);
    auto stride =
        static_cast<GLsizei>(layout.stride() ? layout.stride() : command.vertexBuffer()->vertexSize());
    for (const VertexAttribute& attribute : layout.attributes()) {
        GLint components = 0;
        GLenum type = GL_FLOAT;
        formatOf(attribute.format, components, type);
        gl_.attributePointer(static_cast<GLuint>(attribute.location), components, type, attribute.normalized,
                             stride, attribute.offset);
    }
    gl_.drawArrays(primitiveOf(command.primitive()), static_cast<GLint>(start), static_cast<GLsizei>(count));
    stats_.customVertices += static_cast<int>(count);
}

GLuint GlesRenderer::uploadedRun(const std::vector<DrawList::Entry>& entries, std::size_t first,
                                 std::size_t end, std::size_t& vertices) {
    std::vector<RunMember> members;
    members.reserve(end - first);
    for (std::size_t i = first; i < end; ++i) {
        const auto& command = static_cast<const CustomCommand&>(*entries[i].command);
        const VertexBuffer& buffer = *command.vertexBuffer();
        members.push_back(
            {&buffer, buffer.serial(), buffer.version(), command.drawStart(), command.drawCount()});
    }
    GpuRun& run = runs_[members.front().serial];
    run.used = true;
    if (run.id == 0) {
        glGenBuffers(1, &run.id);
        gl_.countCalls(1);
    }
    gl_.bindArrayBuffer(run.id);
    const auto sameSlot = [](const RunMember& a, const RunMember& b) {
        return a.serial == b.serial && a.start == b.start && a.count == b.count;
    };
    const bool sameShape =
        std::equal(members.begin(), members.end(), run.members.begin(), run.members.end(), sameSlot);
    vertices = 0;
    if (!sameShape) {
        // Another set of meshes: the run is laid out again, each mesh's drawn range after the last.
        runBytes_.clear();
        for (const RunMember& member : members) {
            const std::size_t size = member.buffer->vertexSize();
            const std::uint8_t* from = member.buffer->data() + member.start * size;
            runBytes_.insert(runBytes_.end(), from, from + member.count * size);
            vertices += member.count;
        }
        gl_.bufferData(GL_ARRAY_BUFFER, runBytes_.size(), runBytes_.data(), GL_DYNAMIC_DRAW);
    } else {
        // The same meshes: only those whose vertices moved are sent, each to its place.
        std::size_t offset = 0;
        for (std::size_t i = 0; i < members.size(); ++i) {
            const RunMember& member = members[i];
            const std::size_t bytes = member.count * member.buffer->vertexSize();
            if (member.version != run.members[i].version) {
                gl_.bufferSubData(GL_ARRAY_BUFFER, offset, bytes,
                                  member.buffer->data() + member.start * member.buffer->vertexSize());
            }
            offset += bytes;
            vertices += member.count;
        }
    }
    run.members = std::move(members);
    return run.id;
}

void GlesRenderer::dropUnusedRuns() {
    for (auto it = runs_.begin(); it != runs_.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
            continue;
        }
        glDeleteBuffers(1, &it->second.id);
        gl_.countCalls(1);
        it = runs_.erase(it);
    }
}

GLuint GlesRenderer::uploadedBuffer(const VertexBuffer& buffer) {
    GpuBuffer& gpu = buffers_[buffer.serial()];
    if (gpu.id == 0) {
        glGenBuffers(1, &gpu.id);
        gl_.countCalls(1);
    }
    if (gpu.version != buffer.version()) {
        gl_.bindArrayBuffer(gpu.id);
        if (gpu.bytes != buffer.sizeInBytes()) {
            gl_.bufferData(GL_ARRAY_BUFFER, buffer.sizeInBytes(), buffer.data(), usageOf(buffer.usage()));
            gpu.bytes = buffer.sizeInBytes();
        } else {
            gl_.bufferSubData(GL_ARRAY_BUFFER, 0, buffer.sizeInBytes(), buffer.data());
        }
        gpu.version = buffer.version();
    }
    return gpu.id;
}

void GlesRenderer::beginClip(const Rect& world) {
    // World design units to the play area's pixels through the projection (clip space -1..1).
    Vec4 low = projection_ * Vec4(world.minX(), world.minY(), 0.0f, 1.0f);
    Vec4 high = projection_ * Vec4(world.maxX(), world.maxY(), 0.0f, 1.0f);
    auto toPixels = [](float clip, int areaStart, int areaSize) {
        return static_cast<float>(areaStart) + (clip * 0.5f + 0.5f) * static_cast<float>(areaSize);
    };
    float x0 = toPixels(low.x, playArea_.x, playArea_.width);
    float y0 = toPixels(low.y, playArea_.y, playArea_.height);
    float x1 = toPixels(high.x, playArea_.x, playArea_.width);
    float y1 = toPixels(high.y, playArea_.y, playArea_.height);
    Rect pixels{{std::min(x0, x1), std::min(y0, y1)}, {std::fabs(x1 - x0), std::fabs(y1 - y0)}};
    const Rect& outer = clips_.back();
    float clipLeft = std::max(pixels.minX(), outer.minX());
    float clipBottom = std::max(pixels.minY(), outer.minY());
    float clipRight = std::min(pixels.maxX(), outer.maxX());
    float clipTop = std::min(pixels.maxY(), outer.maxY());
    clips_.push_back({{clipLeft, clipBottom},
                      {std::max(0.0f, clipRight - clipLeft), std::max(0.0f, clipTop - clipBottom)}});
    applyScissor();
}

void GlesRenderer::endClip() {
    // The play area itself is never popped, whatever an unbalanced list asks.
    if (clips_.size() > 1) {
        clips_.pop_back();
    }
    applyScissor();
}

void GlesRenderer::applyScissor() {
    const Rect& r = clips_.back();
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(std::lround(r.minX())), static_cast<GLint>(std::lround(r.minY())),
              static_cast<GLsizei>(std::lround(r.size.width)),
              static_cast<GLsizei>(std::lround(r.size.height)));
    gl_.countCalls(2);
}

void GlesRenderer::applyBlend(const BlendFunc& blend) {
    gl_.blendFunc(factor(blend.source), factor(blend.destination));
}

GLuint GlesRenderer::textureFor(const Texture& texture) {
    if (auto found = textures_.find(texture.serial()); found != textures_.end()) {
        if (std::vector<Texture::Region> regions = texture.takeChangedRegions(); !regions.empty()) {
            gl_.bindTexture(found->second);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            gl_.countCalls(1);
            uploadRegions(texture, regions);
        }
        return found->second;
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    gl_.bindTexture(id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.countCalls(6);
    const Image& image = texture.image();
    std::vector<Texture::Region> regions = texture.takeChangedRegions();
    if (regions.empty()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.pixels.data());
        gl_.countCalls(1);
        gl_.countUpload(image.pixels.size());
    } else {
        // An atlas page: only the places written so far hold anything that is drawn.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        gl_.countCalls(1);
        uploadRegions(texture, regions);
    }
    MV_GL_CHECK("texture upload");
    textures_.emplace(texture.serial(), id);
    return id;
}

void GlesRenderer::uploadRegions(const Texture& texture, const std::vector<Texture::Region>& regions) {
    // GLES2 reads a sub-image only from tightly packed rows: each place is gathered on its own first.
    const Image& image = texture.image();
    const std::size_t pageRow = static_cast<std::size_t>(image.width) * 4;
    for (const Texture::Region& region : regions) {
        const std::size_t row = static_cast<std::size_t>(region.width) * 4;
        regionBytes_.resize(row * static_cast<std::size_t>(region.height));
        for (int y = 0; y < region.height; ++y) {
            const std::uint8_t* from = image.pixels.data() +
                                       static_cast<std::size_t>(region.y + y) * pageRow +
                                       static_cast<std::size_t>(region.x) * 4;
            std::copy(from, from + row, regionBytes_.begin() + static_cast<std::ptrdiff_t>(y * row));
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, region.x, region.y, region.width, region.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, regionBytes_.data());
        gl_.countCalls(1);
        gl_.countUpload(regionBytes_.size());
    }
    MV_GL_CHECK("texture regions upload");
}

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
    meanwhile();
    if (!renderer->init()) {
        logError("cannot set up the GLES2 renderer");
        return nullptr;
    }
    return renderer;
}

}  // namespace mv
