// Keys the game reacts to. Escape, the Android back key and Backspace all arrive as Key::Back; Tab,
// the arrows, Enter and Space move and press the focus (engine/Focus.h).
#pragma once

namespace mv {

enum class Key { Back, Enter, Space, Tab, Left, Right, Up, Down, Other };

}  // namespace mv
