// The ring's quads, in world units and made again only when the ring moved, faded or filled, on the
#include "engine/ui/ProgressRing.h"

#include <algorithm>
#include <cmath>

#include "engine/Assert.h"
#include "engine/DrawList.h"

namespace mv {

namespace {

// Draws a ring as triangles: a full circle of track segments, then fill segments from 12 o'clock
// up to the current progress. setProgress only stores the clamped fraction; the next draw compares
// it, the transform and the opacity with the values of the last build and calls buildVertices if
// one differs. Vertices are stored in world space with the opacity in their colours, which is why
// a move or a fade needs a rebuild. initWithStyle must run before draw, as it sets up the program
// state and the vertex buffer.
constexpr float kDegreesPerSegment = 360.0f / static_cast<float>(ProgressRing::kSegments);

// A point at `radius` from the centre, `degrees` clockwise from 12 o'clock.
Point onRing(Point centre, float radius, float degrees) {
    const double radians = degreesToRadians(degrees);
    return {centre.x + static_cast<float>(radius * std::sin(radians)),
            centre.y + static_cast<float>(radius * std::cos(radians))};
}

}  // namespace

ProgressRing* ProgressRing::create(const RingStyle& style) {
    auto* ring = new ProgressRing();
    return adopt(ring, ring->initWithStyle(style));
}

bool ProgressRing::initWithStyle(const RingStyle& style) {
    MV_ASSERT(style.innerRadius >= 0.0f && style.outerRadius > style.innerRadius,
              "a ring needs an outer radius beyond its inner one");
    style_ = style;
    setContentSize({2.0f * style.outerRadius, 2.0f * style.outerRadius});
    setAnchorPoint(Point(0.5f, 0.5f));
    command_.setProgramState(ProgramState::createPositionColor(sizeof(Vertex)));
    command_.createVertexBuffer(sizeof(Vertex), kCapacity, BufferUsage::Dynamic);
    return true;
}

void ProgressRing::setProgress(float fraction) {
    progress_ = std::clamp(fraction, 0.0f, 1.0f);
}

void ProgressRing::draw(DrawList& list, const Mat4& transform, std::uint8_t opacity) {
    // A ring that did not move, fade or fill has nothing new to build or send.
    const bool changed = vertexCount_ == 0 || transform != drawnTransform_ || opacity != drawnOpacity_ ||
                         progress_ != drawnProgress_;
    if (changed) {
        buildVertices(transform, opacity);
    }
    command_.init(getGlobalZOrder(), kBlendPremultiplied);
    command_.setVertexDrawInfo(0, vertexCount_);
    list.add(command_, this);
    // Set on each draw, so a changed projection reaches the shader without rebuilding the
    // vertices.
    Mat4 projection = list.projection();
    command_.programState()->setUniform(command_.programState()->getUniformLocation("u_MVPMatrix"),
                                        &projection[0][0], sizeof(projection));
    if (changed) {
        command_.updateVertexBuffer(vertices_.data(), vertexCount_ * sizeof(Vertex));
    }
}

void ProgressRing::buildVertices(const Mat4& transform, std::uint8_t opacity) {
    std::size_t count = 0;
    for (int i = 0; i < kSegments; ++i) {
        const float from = kDegreesPerSegment * static_cast<float>(i);
        count = addSegment(count, from, from + kDegreesPerSegment, transform, style_.track, opacity);
    }
    const float filled = 360.0f * progress_;
    // The last segment is cut at the filled angle: progress 0.5 gives 180 degrees and nothing goes
    // past it, while progress 0 adds nothing and leaves only the track. The fill follows the track
    // in the buffer, so it blends on top.
    for (float from = 0.0f; from < filled; from += kDegreesPerSegment) {
        count = addSegment(count, from, std::min(from + kDegreesPerSegment, filled), transform, style_.fill,
                           opacity);
    }
    vertexCount_ = count;
    drawnTransform_ = transform;
    drawnOpacity_ = opacity;
    drawnProgress_ = progress_;
}

std::size_t ProgressRing::addSegment(std::size_t at, float fromDegrees, float toDegrees,
                                     const Mat4& transform, const Color4B& color, std::uint8_t opacity) {
    const Point centre{style_.outerRadius, style_.outerRadius};
    const Point corners[4] = {
        onRing(centre, style_.innerRadius, fromDegrees), onRing(centre, style_.outerRadius, fromDegrees),
        onRing(centre, style_.innerRadius, toDegrees), onRing(centre, style_.outerRadius, toDegrees)};
    // Premultiplied, like everything else drawn with the "over" blend.
    const float alpha = static_cast<float>(color.a) / 255.0f * static_cast<float>(opacity) / 255.0f;
    // With a colour alpha of 255 and an opacity of 128, alpha is about 0.5, and a red of 255 is
    // stored as about 0.5 too.
    const float r = static_cast<float>(color.r) / 255.0f * alpha;
    const float g = static_cast<float>(color.g) / 255.0f * alpha;
    const float b = static_cast<float>(color.b) / 255.0f * alpha;
    // Two triangles share the diagonal from the inner start corner to the outer end corner. They
    // take six vertices, and the returned index is where the next segment begins.
    for (int corner : {0, 1, 3, 0, 3, 2}) {
        const Vec4 world = transform * Vec4(corners[corner], 0.0f, 1.0f);
        vertices_[at++] = {world.x, world.y, world.z, r, g, b, alpha};
    }
    return at;
}

}  // namespace mv
