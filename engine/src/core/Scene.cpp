// Scenes: nodes the size of the visible area.
#include "engine/Scene.h"

#include "engine/Director.h"

namespace mv {

Scene* Scene::create() {
    auto* scene = new Scene();
    return adopt(scene, scene->init());
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace mv
