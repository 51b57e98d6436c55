// The scene-graph node: transform, visibility, opacity and tint, children in drawing order, actions,
// the per-frame update and input listeners.
//
// Coordinates are design units with y up. The position is where the anchor point (0..1 of the content
// size) sits in the parent. Rotation is in degrees, clockwise. Children with negative local z draw
// before (behind) the node's own drawing, the rest after; equal z keeps the order of addition.
#pragma once

#include <string>
#include <vector>

#include "engine/FocusOrder.h"
#include "engine/KeyListener.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/TouchListener.h"

namespace mv {

class Action;
class DrawList;
class Scene;

class Node : public Object {
public:
    static Node* create();
    ~Node() override;

    // [SECTION] Hierarchy
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, const std::string& name);
    void addChild(Node* child, int localZOrder, int tag);
    // Safe at any point of a frame, also from the child's own action or touch handler. `cleanup`
    // stops the child's actions, update and listeners (the whole subtree).
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    // Stops the actions, update and listeners of the whole subtree (what removal with cleanup does).
    void cleanup();

    [[nodiscard]] Node* getParent() const { return parent_; }
    // In drawing order (local z, then order of addition).
    [[nodiscard]] const std::vector<Node*>& getChildren() const;
    [[nodiscard]] std::size_t getChildrenCount() const { return children_.size(); }
    // The first direct child with that name or tag, or null.
    [[nodiscard]] Node* getChildByName(const std::string& name) const;
    [[nodiscard]] Node* getChildByTag(int tag) const;
    // Follows a path of names, "layer/etalon": each step is the first descendant of that name, depth
    // first in drawing order (so unnamed holders in between need no step); null when a step is missing.
    [[nodiscard]] Node* findByPath(const std::string& path) const;
    // The scene this node is in, or null.
    [[nodiscard]] Scene* getScene() const;

    // [SECTION] Properties
    void setPosition(Point position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    void setPositionX(float x) { setPosition(Point(x, position_.y)); }
    void setPositionY(float y) { setPosition(Point(position_.x, y)); }
    [[nodiscard]] const Point& getPosition() const { return position_; }
    [[nodiscard]] float getPositionX() const { return position_.x; }
    [[nodiscard]] float getPositionY() const { return position_.y; }
    // The node's own depth, carried into world positions; drawing order does not depend on it.
    void setPositionZ(float z);
    [[nodiscard]] float getPositionZ() const { return positionZ_; }

    void setAnchorPoint(Point anchor);
    [[nodiscard]] const Point& getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(const Size& size);
    [[nodiscard]] const Size& getContentSize() const { return contentSize_; }

    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    // Asserts that x and y scale agree.
    [[nodiscard]] float getScale() const;
    [[nodiscard]] float getScaleX() const { return scaleX_; }
    [[nodiscard]] float getScaleY() const { return scaleY_; }

    void setRotation(float degreesClockwise);
    [[nodiscard]] float getRotation() const { return rotation_; }

    void setVisible(bool visible) { visible_ = visible; }
    [[nodiscard]] bool isVisible() const { return visible_; }
    // True when this node and all its ancestors are visible.
    [[nodiscard]] bool isVisibleInTree() const;

    // Opacity 0..255 cascades: what is drawn is the product down the tree.
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    [[nodiscard]] std::uint8_t getOpacity() const { return opacity_; }
    [[nodiscard]] std::uint8_t getDisplayedOpacity() const;
    // Tint of the node's own drawing; it does not cascade.
    virtual void setColor(const Color3B& color) { color_ = color; }
    [[nodiscard]] const Color3B& getColor() const { return color_; }

    void setName(const std::string& name) { name_ = name; }
    [[nodiscard]] const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] int getTag() const { return tag_; }

    void setLocalZOrder(int z);
    [[nodiscard]] int getLocalZOrder() const { return localZ_; }
    // Commands are sorted by global z first; 0 keeps plain scene order.
    void setGlobalZOrder(float z) { globalZ_ = z; }
    [[nodiscard]] float getGlobalZOrder() const { return globalZ_; }

    // [SECTION] Transforms
    // Kept until the position, depth, anchor, size, scale or rotation change.
    [[nodiscard]] const Mat4& getNodeToParentTransform() const;
    [[nodiscard]] Mat4 getNodeToWorldTransform() const;
    [[nodiscard]] Mat4 getWorldToNodeTransform() const;
    // Node space has its origin at the bottom-left corner of the content.
    [[nodiscard]] Point convertToNodeSpace(Point world) const;
    [[nodiscard]] Point convertToWorldSpace(Point local) const;
    // The same, relative to the anchor point.
    [[nodiscard]] Point convertToNodeSpaceAR(Point world) const;
    [[nodiscard]] Point convertToWorldSpaceAR(Point local) const;
    // The content rectangle in the parent's space (axis-aligned around a rotated node).
    [[nodiscard]] Rect getBoundingBox() const;

    // [SECTION] Life cycle
    // The node is running while it is in the running scene.
    virtual void onEnter();
    virtual void onExit();
    [[nodiscard]] bool isRunning() const { return running_; }

    // [SECTION] Per-frame update
    // update(dt) is called every frame, dt in seconds, while the node runs.
    void scheduleUpdate();
    void unscheduleUpdate();
    [[nodiscard]] bool isUpdateScheduled() const { return updateScheduled_; }
    virtual void update(float dt);
    // True while the update runs a timeline that may show nothing new for a while and then change (an
    // animation between its keys, an emitter between its births): the loop then runs every frame even
    // when nothing drawn changes, as it does for actions.
    [[nodiscard]] virtual bool needsEveryFrame() const { return false; }

    // [SECTION] Actions
    // They run while the node runs and stop when it is removed with cleanup.
    Action* runAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    [[nodiscard]] Action* getActionByTag(int tag) const;
    [[nodiscard]] std::size_t getNumberOfRunningActions() const;

    // [SECTION] Input
    // A listener is asked only while its node runs and is visible in the tree.
    void addTouchListener(TouchListener* listener);
    void addKeyListener(KeyListener* listener);
    // Removes the focus order too.
    void removeAllListeners();
    [[nodiscard]] const std::vector<Ref<TouchListener>>& touchListeners() const { return touchListeners_; }
    [[nodiscard]] const std::vector<Ref<KeyListener>>& keyListeners() const { return keyListeners_; }
    // The keys' and the switch's way through the scene (engine/Focus.h); a scene's layer or the scene
    // itself holds it.
    void setFocusOrder(FocusOrder* order) { focusOrder_ = order; }
    [[nodiscard]] FocusOrder* getFocusOrder() const { return focusOrder_.get(); }

    // [SECTION] Drawing
    // Visits the subtree in drawing order; `parentTransform` maps the parent to the world.
    void visit(DrawList& list, const Mat4& parentTransform, std::uint8_t parentOpacity);
    // Queues the node's own commands. `transform` maps this node's space to the world; `opacity` is
    // the displayed (cascaded) opacity.
    virtual void draw(DrawList& list, const Mat4& transform, std::uint8_t opacity);

protected:
    Node() = default;
    virtual bool init() { return true; }

private:
    void insertChild(Node* child, int localZOrder);
    void sortChildren() const;
    void detachChild(Node* child, bool cleanup);

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;  // retained
    mutable bool childrenSorted_ = true;
    std::uint64_t orderOfArrival_ = 0;

    Point position_{0.0f, 0.0f};
    float positionZ_ = 0.0f;
    Point anchor_{0.0f, 0.0f};
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    mutable Mat4 localTransform_{1.0f};
    mutable bool transformDirty_ = true;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    std::string name_;
    int tag_ = -1;
    int localZ_ = 0;
    float globalZ_ = 0.0f;

    bool running_ = false;
    bool updateScheduled_ = false;
    std::vector<Ref<TouchListener>> touchListeners_;
    std::vector<Ref<KeyListener>> keyListeners_;
    Ref<FocusOrder> focusOrder_;
};

}  // namespace mv
