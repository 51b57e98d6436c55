// Plain input events, made by the platform (or the headless driver) and handled by the director.
// Locations are design units.
#pragma once

#include "engine/Key.h"
#include "engine/Math.h"

namespace mv {

struct InputEvent {
    enum class Type {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        KeyPressed,  // once per press: a key held down does not repeat it
        KeyReleased,
        Quit,
        Background,  // minimised or the mobile "will enter background"
        Foreground,
        Resized,  // the window's pixel size changed
        Exposed,  // the window's content was lost (uncovered, restored) and must be drawn again
    };
    Type type = Type::Quit;
    int touchId = 0;
    Point location{0.0f, 0.0f};
    Key key = Key::Other;
    bool shift = false;  // Shift was held with the key
};

}  // namespace mv
