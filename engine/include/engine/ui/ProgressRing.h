// A ring that fills clockwise from 12 o'clock as a fraction goes from 0 to 1, over a faint track of the
// whole ring: how far a held button has come.
#pragma once

#include <array>
#include <cstdint>

#include "engine/CustomCommand.h"
#include "engine/Math.h"
#include "engine/Node.h"

namespace mv {

struct RingStyle {
    float innerRadius = 40.0f;
    float outerRadius = 48.0f;
    Color4B fill{255, 255, 255, 255};
    Color4B track{255, 255, 255, 64};
};

class ProgressRing : public Node {
public:
    // Quads around the whole ring; the filled arc uses as many as it covers, its last one cut to fit.
    static constexpr int kSegments = 60;

    // The ring's centre is its position (anchor in the middle of a square two outer radii wide).
    static ProgressRing* create(const RingStyle& style);

    // Clamped into 0..1.
    void setProgress(float fraction);
    [[nodiscard]] float getProgress() const { return progress_; }
    [[nodiscard]] const RingStyle& getStyle() const { return style_; }

    void draw(DrawList& list, const Mat4& transform, std::uint8_t opacity) override;

protected:
    ProgressRing() = default;
    bool initWithStyle(const RingStyle& style);

private:
    struct Vertex {
        float x, y, z;
        float r, g, b, a;
    };
    static constexpr int kVerticesPerSegment = 6;
    static constexpr std::size_t kCapacity = 2 * kSegments * kVerticesPerSegment;

    // The track and the filled arc for this transform and opacity, remembered with what they were for.
    void buildVertices(const Mat4& transform, std::uint8_t opacity);
    // Appends the quad between the angles (degrees, clockwise from 12 o'clock) and returns the count.
    std::size_t addSegment(std::size_t at, float fromDegrees, float toDegrees, const Mat4& transform,
                           const Color4B& color, std::uint8_t opacity);

    RingStyle style_;
    float progress_ = 0.0f;
    CustomCommand command_;
    std::array<Vertex, kCapacity> vertices_{};
    std::size_t vertexCount_ = 0;  // 0 only before the first draw: the track is always there
    Mat4 drawnTransform_{1.0f};
    std::uint8_t drawnOpacity_ = 0;
    float drawnProgress_ = 0.0f;
};

}  // namespace mv
