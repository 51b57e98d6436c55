// The garden's and the journal's common ground.
#include "garden/NoonLayer.h"

#include "engine/Director.h"
#include "garden/SceneParts.h"

// Measures the visible size first, since both the black layer and the noon background are built
// from it, and gives up at the first that fails.
bool NoonLayer::initOnNoonBackground() {
    visible_ = mv::Director::getInstance()->getVisibleSize();
    if (!initWithColor(SceneParts::kOpaqueBlack, visible_)) {
        return false;
    }
    background_ = SceneParts::addNoonBackground(this, visible_);
    return background_ != nullptr;
}
