// A few seconds of words at the foot of the screen, over every scene and its fades: dark blue on a
// light cream box, as the browser's page shows its notices. Nothing listens to touches on it, so what
// lies under it still takes them.
#pragma once

#include <string>

#include "RoundedBox.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace mv {

class DrawList;

class NoticeBanner {
public:
    static constexpr float kSeconds = 6.0f;
    // Design units, which a 360-pixel-wide phone shows at three quarters of a pixel each.
    static constexpr float kTextSize = 20.0f;
    static constexpr float kPaddingX = 18.0f;
    static constexpr float kPaddingY = 8.0f;
    static constexpr float kAboveFoot = 21.0f;
    static constexpr float kCornerRadius = 16.0f;
    static constexpr float kWidestShare = 0.9f;  // of the visible width, the box included
    static constexpr Color3B kTextColour{27, 74, 148};
    static constexpr Color4B kBoxColour{255, 251, 239, 230};

    explicit NoticeBanner(const std::string& words);

    // Counts the time on screen; finished once it is up.
    void advance(float dt) { shownFor_ += dt; }
    [[nodiscard]] bool isFinished() const { return shownFor_ >= kSeconds; }
    // Queues the banner, laid out for a screen of `visible` design units.
    void draw(DrawList& list, Size visible);
    // The box, holding the words' label; null when the font could not draw them (logged).
    [[nodiscard]] const Node* node() const { return box_.get(); }

private:
    void layOut(Size visible);

    std::string words_;
    Ref<RoundedBox> box_;
    Size laidOutFor_;
    float shownFor_ = 0.0f;
};

}  // namespace mv
