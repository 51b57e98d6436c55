// Keys the game reacts to. Escape, the Android back key and Backspace all arrive as Key::Back.
#pragma once

namespace mv {

enum class Key { Back, Enter, Space, Left, Right, Up, Down, Other };

}  // namespace mv
