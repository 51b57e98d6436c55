// The build's key setting, compiled into this one place.
#include "state/GameKey.h"

#ifndef MIRVALDEX_KEY
#error "MIRVALDEX_KEY must be defined by the build"
#endif

const std::string& gameKey() {
    static const std::string key = MIRVALDEX_KEY;
    return key;
}
