// A plain node the size of the visible area, the usual holder of a scene's content.
#pragma once

#include "engine/Node.h"

namespace mv {

class Layer : public Node {
public:
    static Layer* create();

protected:
    bool init() override;
};

}  // namespace mv
