// The ring's three bands, built again only when the shape moved.
#include "FocusRing.h"

#include "engine/DrawList.h"

namespace mv {

namespace {

// Turns a rounded shape into three nested bands of coloured triangles and queues them as one draw
// command. Each draw compares the shape with the one last built, float for float, and only a
// difference sends it through the band building and on into the vertex buffer. The projection is
// set on every draw, so a changed projection needs no rebuild.
bool sameShape(const FocusShape& a, const FocusShape& b) {
    return a.centre == b.centre && a.halfSize == b.halfSize && a.cornerRadius == b.cornerRadius;
}

}  // namespace

FocusRing::FocusRing() {
    command_.setProgramState(ProgramState::createPositionColor(sizeof(Vertex)));
    command_.createVertexBuffer(sizeof(Vertex), kCapacity, BufferUsage::Dynamic);
}

void FocusRing::draw(DrawList& list, const FocusShape& shape) {
    // A count of zero means nothing has been built yet, so the first draw builds even if the shape
    // equals the default built_.
    const bool changed = vertexCount_ == 0 || !sameShape(shape, built_);
    if (changed) {
        build(shape);
    }
    command_.init(0.0f, kBlendPremultiplied);
    command_.setVertexDrawInfo(0, vertexCount_);
    list.add(command_);
    Mat4 projection = list.projection();
    command_.programState()->setUniform(command_.programState()->getUniformLocation("u_MVPMatrix"),
                                        &projection[0][0], sizeof(projection));
    if (changed) {
        command_.updateVertexBuffer(vertices_.data(), vertexCount_ * sizeof(Vertex));
    }
}

void FocusRing::build(const FocusShape& shape) {
    std::size_t count = 0;
    float inner = kGap;
    // Each band starts where the last one ended: offsets 3 to 6, 6 to 10, then 10 to 13, which is
    // kReach.
    for (std::size_t band = 0; band < kBandWidths.size(); ++band) {
        const float outer = inner + kBandWidths[band];
        count = addBand(count, shape, inner, outer, band == 1 ? kBright : kDark);
        inner = outer;
    }
    vertexCount_ = count;
    built_ = shape;
}

std::size_t FocusRing::addBand(std::size_t at, const FocusShape& shape, float inner, float outer,
                               const Color4B& colour) {
    // Opaque, so premultiplied alike.
    const float r = static_cast<float>(colour.r) / 255.0f;
    const float g = static_cast<float>(colour.g) / 255.0f;
    const float b = static_cast<float>(colour.b) / 255.0f;
    const auto outline = [&shape](float offset, int index) {
        return RoundedOutline::point(shape.centre, shape.halfSize, shape.cornerRadius, offset, index);
    };
    for (int i = 0; i < RoundedOutline::kPoints; ++i) {
        // Wraps from the last point to the first, which closes the band.
        const int next = (i + 1) % RoundedOutline::kPoints;
        const Point corners[4] = {outline(inner, i), outline(outer, i), outline(inner, next),
                                  outline(outer, next)};
        // Two triangles sharing the diagonal from inner i to outer next. Six vertices a point fill
        // kCapacity exactly, and nothing checks at against it, so the two must change together.
        for (int corner : {0, 1, 3, 0, 3, 2}) {
            vertices_[at++] = {corners[corner].x, corners[corner].y, 0.0f, r, g, b, 1.0f};
        }
    }
    return at;
}

}  // namespace mv
