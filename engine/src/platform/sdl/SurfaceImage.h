// SDL surfaces turned into the engine's plain RGBA images, for the image-file and font pieces.
#pragma once

#include <SDL.h>

#include <optional>

#include "engine/Image.h"

namespace mv {

// The surface's pixels as bytes R, G, B, A, row after row; none when SDL cannot convert its format.
// The surface stays the caller's.
[[nodiscard]] std::optional<Image> imageFromSurface(SDL_Surface* surface);

}  // namespace mv
