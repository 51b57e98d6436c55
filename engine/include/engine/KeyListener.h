// A keyboard listener bound to a node (Node::addKeyListener): told of key releases while the node runs.
#pragma once

#include <functional>

#include "engine/Key.h"
#include "engine/Object.h"

namespace mv {

class KeyListener : public Object {
public:
    static KeyListener* create();

    std::function<void(Key)> onReleased;

private:
    KeyListener() = default;
};

}  // namespace mv
