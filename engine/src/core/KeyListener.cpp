// Key listeners.
#include "engine/KeyListener.h"

namespace mv {

KeyListener* KeyListener::create() {
    return adopt(new KeyListener(), true);
}

}  // namespace mv
