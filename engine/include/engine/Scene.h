// The root of a screen: a node the size of the visible area.
#pragma once

#include "engine/Node.h"

namespace mv {

class Scene : public Node {
public:
    static Scene* create();

protected:
    bool init() override;
};

}  // namespace mv
