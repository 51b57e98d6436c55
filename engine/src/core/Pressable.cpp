// The shapes the focus ring is drawn around.
#include "engine/Pressable.h"

#include <algorithm>

#include "engine/Node.h"

namespace mv {

namespace {

// How much the node's own units grow on their way to the world (scenes do not squash their nodes).
Size worldScale(const Node& node) {
    const Mat4 toWorld = node.getNodeToWorldTransform();
    return {glm::length(Vec4(toWorld[0])), glm::length(Vec4(toWorld[1]))};
}

}  // namespace

FocusShape FocusShape::around(const Node& node) {
    const Size& size = node.getContentSize();
    const Size scale = worldScale(node);
    FocusShape shape;
    shape.centre = node.convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
    shape.halfSize = {size.width / 2.0f * scale.width, size.height / 2.0f * scale.height};
    shape.cornerRadius = std::min(shape.halfSize.width, shape.halfSize.height);
    return shape;
}

FocusShape FocusShape::circle(const Node& node, float radius) {
    return box(node, {radius, radius}, radius);
}

FocusShape FocusShape::box(const Node& node, Size halfSize, float cornerRadius) {
    const Size scale = worldScale(node);
    FocusShape shape;
    shape.centre = node.convertToWorldSpaceAR({0.0f, 0.0f});
    shape.halfSize = {halfSize.width * scale.width, halfSize.height * scale.height};
    shape.cornerRadius = cornerRadius * std::min(scale.width, scale.height);
    return shape;
}

}  // namespace mv
