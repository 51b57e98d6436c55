// The game's view settings.
#include "app/view/GameView.h"

#include "engine/Director.h"

namespace {

constexpr mv::Size kDesignResolution{480.0f, 800.0f};
// 3:4. Wider windows (landscape monitors, tablets turned sideways) show a centred portrait play area
// of 480 x 640 rather than a view too low for the clocks and menus.
constexpr float kMinVisibleHeight = 640.0f;
// Art is drawn at twice the design resolution.
constexpr float kContentScale = 2.0f;

}  // namespace

void GameView::applyTo(mv::Director& director) {
    director.setDesignResolution(kDesignResolution);
    director.setMinVisibleHeight(kMinVisibleHeight);
    director.setContentScaleFactor(kContentScale);
}
