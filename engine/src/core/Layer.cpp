// Layers: nodes the size of the visible area.
#include "engine/Layer.h"

#include "engine/Director.h"

namespace mv {

Layer* Layer::create() {
    auto* layer = new Layer();
    return adopt(layer, layer->init());
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace mv
