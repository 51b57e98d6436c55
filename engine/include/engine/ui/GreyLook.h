// The look of a locked choice, shared by buttons and the pictures shown with them: colourless and
// flat, every shade pressed into the middle greys (white 210, black 110), so a white piece looks
// dimmed too.
#pragma once

#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Texture.h"

namespace mv {

[[nodiscard]] Color3B greyColor(const Color3B& color);
// Every pixel greyed, alpha kept; the pixels straight, as Image holds them.
[[nodiscard]] Image greyImage(Image image);
// The grey copy of `texture`, made on first need and shared by everything that greys it.
[[nodiscard]] Texture* greyTexture(const Texture& texture);

}  // namespace mv
