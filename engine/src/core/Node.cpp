// The scene-graph node.
//
// [SECTION] Hierarchy  [SECTION] Properties  [SECTION] Transforms  [SECTION] Life cycle, update, actions
// [SECTION] Drawing
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Action.h"
#include "engine/Assert.h"
#include "engine/Director.h"
#include "engine/KeyListener.h"
#include "engine/Scene.h"
#include "engine/TouchListener.h"

namespace mv {

namespace {
// Shared by all nodes and only ever counted up, so no two insertions get the same number and
// siblings of equal z keep the order in which they were added.
std::uint64_t gNextArrival = 1;

// A copy that also holds a reference to each node: handlers may add or remove children during the
// loop without upsetting it or freeing a node still to be visited.
std::vector<Ref<Node>> snapshot(const std::vector<Node*>& nodes) {
    return {nodes.begin(), nodes.end()};
}

// Depth first, in drawing order: the first descendant with that name.
Node* findDescendant(const Node& root, const std::string& name) {
    // A child's whole subtree is searched before its next sibling, so a deep match under the first
    // child wins over a direct second child.
    for (Node* child : root.getChildren()) {
        if (child->getName() == name) {
            return child;
        }
        if (Node* found = findDescendant(*child, name)) {
            return found;
        }
    }
    return nullptr;
}
}  // namespace

Node* Node::create() {
    auto* node = new Node();
    return adopt(node, node->init());
}

// The action manager and the scheduler must forget the node before its memory goes. Children lose
// their parent pointer before the release, since one that is also held elsewhere lives on and
// would point at a destroyed parent.
Node::~Node() {
    Director* director = Director::getInstance();
    director->getActionManager().removeAllFromTarget(this);
    director->getScheduler().remove(this);
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

// [SECTION] Hierarchy

void Node::addChild(Node* child) {
    // A null child is passed on with z 0 instead of being read here, so that the assertion in the
    // next overload reports it.
    addChild(child, child ? child->localZ_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    MV_ASSERT(child != nullptr, "addChild of null (a failed create?)");
    MV_ASSERT(child->parent_ == nullptr, "the child already has a parent");
    MV_ASSERT(child != this, "a node cannot be its own child");
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    MV_ASSERT(child != nullptr, "addChild of null (a failed create?)");
    // Named before it is attached, so the child's onEnter() already sees the name when the parent
    // is running.
    child->setName(name);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    MV_ASSERT(child != nullptr, "addChild of null (a failed create?)");
    child->setTag(tag);
    addChild(child, localZOrder);
}

// Every addChild() ends here. The reference taken is given back by detachChild() or by the
// parent's destructor. The child is entered last, once its parent, order and place in the list are
// set; under a parent that is not running it waits for the parent's own onEnter().
void Node::insertChild(Node* child, int localZOrder) {
    child->retain();
    child->parent_ = this;
    child->localZ_ = localZOrder;
    child->orderOfArrival_ = gNextArrival++;
    children_.push_back(child);
    childrenSorted_ = false;
    if (running_) {
        child->onEnter();
    }
}

// Null and other nodes' children are ignored, which lets removal by name or tag pass on a failed
// search.
void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr || child->parent_ != this) {
        return;
    }
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    Ref<Node> keep = child;  // alive until the end of this call, even if removed from its own handler
    // Exit and cleanup run while the parent pointer is still set, so handlers can still reach the
    // tree. Without `cleanup` the child keeps its actions, updates and listeners for being added
    // again.
    if (child->running_) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    children_.erase(std::find(children_.begin(), children_.end(), child));
    child->parent_ = nullptr;
    child->release();
}

// The parent may hold the last reference, in which case this node is destroyed by the time the
// call returns; the caller must not touch it afterwards unless it holds its own.
void Node::removeFromParent(bool cleanup) {
    if (parent_) {
        parent_->removeChild(this, cleanup);
    }
}

void Node::removeAllChildren(bool cleanup) {
    // Loops over a copy because each removal erases from children_. A child that an earlier one's
    // handler has already removed fails removeChild()'s parent check and is skipped.
    for (const Ref<Node>& child : snapshot(children_)) {
        removeChild(child.get(), cleanup);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    removeChild(getChildByName(name), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(getChildByTag(tag), cleanup);
}

// Stops the whole subtree but leaves it attached.
void Node::cleanup() {
    stopAllActions();
    unscheduleUpdate();
    removeAllListeners();
    for (Node* child : children_) {
        child->cleanup();
    }
}

// Sorts only when something changed since the last call. The reference is to the live list, so
// code that may add or remove children while looping needs a snapshot() instead.
const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

void Node::sortChildren() const {
    if (childrenSorted_) {
        return;
    }
    // Arrival numbers settle every tie, so the result is fixed although std::sort is not stable.
    // Nodes with z 0, 0 and -1 that arrived 5th, 7th and 9th end up as 9th, 5th, 7th.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_ : a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenSorted_ = true;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren()) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren()) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

// Each name is looked for at any depth below the previous match, not just among its direct
// children. "menu/play" takes the first "menu" and then the first "play" under it; if there is
// none, the result is null, and a second "menu" is not tried.
Node* Node::findByPath(const std::string& path) const {
    const Node* current = this;
    std::size_t begin = 0;
    while (current && begin <= path.size()) {
        std::size_t end = path.find('/', begin);
        if (end == std::string::npos) {
            end = path.size();
        }
        // Empty parts are skipped, so "/menu//play" means the same as "menu/play".
        if (end > begin) {
            current = findDescendant(*current, path.substr(begin, end - begin));
        }
        begin = end + 1;
    }
    // A path without any name never leaves this node and counts as not found.
    return const_cast<Node*>(current == this ? nullptr : current);
}

// Null when the topmost ancestor is not a scene, as in a tree that has not been attached to one
// yet.
Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_) {
        root = root->parent_;
    }
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// [SECTION] Properties

void Node::setPosition(Point position) {
    position_ = position;
    transformDirty_ = true;
}

void Node::setPositionZ(float z) {
    positionZ_ = z;
    transformDirty_ = true;
}

void Node::setAnchorPoint(Point anchor) {
    anchor_ = anchor;
    transformDirty_ = true;
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    // The anchor is a fraction of the size, so a new size moves the origin within the parent.
    transformDirty_ = true;
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    transformDirty_ = true;
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    transformDirty_ = true;
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    transformDirty_ = true;
}

float Node::getScale() const {
    MV_ASSERT(scaleX_ == scaleY_, "getScale of a node scaled differently in x and y");
    return scaleX_;
}

void Node::setRotation(float degreesClockwise) {
    rotation_ = degreesClockwise;
    transformDirty_ = true;
}

bool Node::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->parent_) {
        if (!node->visible_) {
            return false;
        }
    }
    return true;
}

// Multiplies up to the root and drops fractions at each step: 128 under a parent of 128 gives 64.
// Visibility plays no part here.
std::uint8_t Node::getDisplayedOpacity() const {
    unsigned opacity = opacity_;
    for (const Node* node = parent_; node; node = node->parent_) {
        opacity = opacity * node->opacity_ / 255;
    }
    return static_cast<std::uint8_t>(opacity);
}

// Only marks the parent's list; the sort waits for the next getChildren(). The arrival number
// stays, so among siblings of equal z the node goes by when it was added, not by when its z
// changed.
void Node::setLocalZOrder(int z) {
    localZ_ = z;
    if (parent_) {
        parent_->childrenSorted_ = false;
    }
}

// [SECTION] Transforms

const Mat4& Node::getNodeToParentTransform() const {
    if (!transformDirty_) {
        return localTransform_;
    }
    // translate(position, z) * rotate(z axis) * scale * translate(-anchor), written out for 2-D: the
    // same products in the same order as the general matrices give, without their zero terms.
    float cosine = 1.0f;
    float sine = 0.0f;
    // Unrotated nodes skip the trigonometry and keep exact axes.
    if (rotation_ != 0.0f) {
        // Negated because rotation_ counts clockwise, while a positive angle turns the x axis
        // towards the y axis.
        float radians = glm::radians(-rotation_);
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    Vec2 xAxis(cosine * scaleX_, sine * scaleX_);
    Vec2 yAxis(-sine * scaleY_, cosine * scaleY_);
    Vec2 anchorOffset(-anchor_.x * contentSize_.width, -anchor_.y * contentSize_.height);
    // Places the corner so that the anchor lands on the position. A 100 by 50 node with a centred
    // anchor, scale 2 and position (200, 100) has its origin at (200 - 2 * 50, 100 - 2 * 25) =
    // (100, 50).
    Vec2 origin = xAxis * anchorOffset.x + yAxis * anchorOffset.y + position_;
    localTransform_ = Mat4(Vec4(xAxis, 0.0f, 0.0f), Vec4(yAxis, 0.0f, 0.0f), Vec4(0.0f, 0.0f, 1.0f, 0.0f),
                           Vec4(origin, positionZ_, 1.0f));
    transformDirty_ = false;
    return localTransform_;
}

Mat4 Node::getNodeToWorldTransform() const {
    Mat4 m = getNodeToParentTransform();
    for (const Node* node = parent_; node; node = node->parent_) {
        // Parents multiply from the left, so a point passes through the node's own transform first
        // and the root's last.
        m = node->getNodeToParentTransform() * m;
    }
    return m;
}

// Needs non-zero scales all the way up to the root, since a flattened transform has no inverse.
Mat4 Node::getWorldToNodeTransform() const {
    return glm::inverse(getNodeToWorldTransform());
}

Point Node::convertToNodeSpace(Point world) const {
    Vec4 p = getWorldToNodeTransform() * Vec4(world, 0.0f, 1.0f);
    return {p.x, p.y};
}

Point Node::convertToWorldSpace(Point local) const {
    Vec4 p = getNodeToWorldTransform() * Vec4(local, 0.0f, 1.0f);
    return {p.x, p.y};
}

// Measured from the anchor instead of the node's corner: in a 100 by 50 node with a centred
// anchor, the node-space point (60, 30) becomes (10, 5).
Point Node::convertToNodeSpaceAR(Point world) const {
    return convertToNodeSpace(world) - Point(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
}

Point Node::convertToWorldSpaceAR(Point local) const {
    return convertToWorldSpace(local +
                               Point(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height));
}

// The box is in the parent's space and covers this node's own size, not its children. All four
// corners are needed because rotation or a negative scale can make any of them the extreme; a 100
// by 50 node turned by 90 degrees gives a box 50 wide and 100 high.
Rect Node::getBoundingBox() const {
    Mat4 m = getNodeToParentTransform();
    Point corners[] = {{0.0f, 0.0f},
                       {contentSize_.width, 0.0f},
                       {0.0f, contentSize_.height},
                       {contentSize_.width, contentSize_.height}};
    Point low(std::numeric_limits<float>::max());
    Point high(std::numeric_limits<float>::lowest());
    for (Point corner : corners) {
        Vec4 p = m * Vec4(corner, 0.0f, 1.0f);
        low = glm::min(low, Point(p.x, p.y));
        high = glm::max(high, Point(p.x, p.y));
    }
    return {low, {high.x - low.x, high.y - low.y}};
}

// [SECTION] Life cycle, update, actions

void Node::onEnter() {
    // Set before the children are entered, so that a child added by a handler is entered at once
    // by insertChild(). The check below then keeps a child from being entered twice, and skips one
    // that has left meanwhile.
    running_ = true;
    for (const Ref<Node>& child : snapshot(getChildren())) {
        if (child->parent_ == this && !child->running_) {
            child->onEnter();
        }
    }
}

void Node::onExit() {
    // Cleared first, so a child added by an exit handler is not entered under a parent that is
    // leaving.
    running_ = false;
    for (const Ref<Node>& child : snapshot(getChildren())) {
        if (child->parent_ == this && child->running_) {
            child->onExit();
        }
    }
}

void Node::scheduleUpdate() {
    // The flag keeps the node from being registered twice, and makes unscheduleUpdate() harmless
    // when nothing is scheduled.
    if (!updateScheduled_) {
        updateScheduled_ = true;
        Director::getInstance()->getScheduler().add(this);
    }
}

void Node::unscheduleUpdate() {
    if (updateScheduled_) {
        updateScheduled_ = false;
        Director::getInstance()->getScheduler().remove(this);
    }
}

void Node::update(float) {}

Action* Node::runAction(Action* action) {
    MV_ASSERT(action != nullptr, "runAction of null");
    Director::getInstance()->getActionManager().add(action, this);
    // Handed back so that the caller can go on to use the action it has just started.
    return action;
}

void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager().removeByTag(tag, this);
}

void Node::stopAllActions() {
    Director::getInstance()->getActionManager().removeAllFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager().getByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager().countForTarget(this);
}

void Node::addTouchListener(TouchListener* listener) {
    MV_ASSERT(listener != nullptr, "addTouchListener of null");
    // Listeners stay until removeAllListeners(), which cleanup() calls, so a node removed without
    // cleanup still has them when it comes back.
    touchListeners_.emplace_back(listener);
}

void Node::addKeyListener(KeyListener* listener) {
    MV_ASSERT(listener != nullptr, "addKeyListener of null");
    keyListeners_.emplace_back(listener);
}

void Node::removeAllListeners() {
    touchListeners_.clear();
    keyListeners_.clear();
    focusOrder_.reset();
}

// [SECTION] Drawing

void Node::visit(DrawList& list, const Mat4& parentTransform, std::uint8_t parentOpacity) {
    // An invisible node hides its whole subtree, whatever its children's own flags say.
    if (!visible_) {
        return;
    }
    Mat4 transform = parentTransform * getNodeToParentTransform();
    auto opacity = static_cast<std::uint8_t>(unsigned(opacity_) * parentOpacity / 255);
    const std::vector<Node*>& children = getChildren();
    std::size_t i = 0;
    // The list is sorted by z, so the negative ones come first and are drawn behind the node
    // itself; the second loop goes on from the same index. Children at -1, 0 and 2 give the order
    // -1, this node, 0, 2.
    for (; i < children.size() && children[i]->localZ_ < 0; ++i) {
        children[i]->visit(list, transform, opacity);
    }
    draw(list, transform, opacity);
    for (; i < children.size(); ++i) {
        children[i]->visit(list, transform, opacity);
    }
}

void Node::draw(DrawList&, const Mat4&, std::uint8_t) {}

}  // namespace mv
