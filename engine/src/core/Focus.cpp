// The focus: the order kept, the keys, the scan, the words and the ring.
//
// [SECTION] Scanning  [SECTION] Keys  [SECTION] The order  [SECTION] Words  [SECTION] Ring
#include "engine/Focus.h"

#include <algorithm>
#include <cmath>

#include "FocusRing.h"
#include "engine/Announcer.h"
#include "engine/FocusOrder.h"
#include "engine/Node.h"
#include "engine/Pressable.h"
#include "engine/ui/ScrollView.h"

namespace mv {

namespace {

// The shortest scan step taken; a step of nothing would spin through the order every frame.
constexpr float kShortestScanStep = 0.1f;
// Frame times summed in floating point fall a hair short of a step that a whole number of frames
// makes (90 frames of 1/60 s against 1.5 s); within this slack the step comes in that frame.
constexpr float kDueSlack = 1e-4f;
// A node scrolled into view keeps this much room around it, for its ring.
constexpr float kScrollMargin = FocusRing::kReach + 10.0f;
// An arrow goes to nodes no further aside than this many times as far ahead.
constexpr float kArrowSpread = 2.0f;

bool contains(const std::vector<Node*>& nodes, const Node* node) {
    return node != nullptr && std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

Point arrowDirection(Key arrow) {
    switch (arrow) {
        case Key::Left:
            return {-1.0f, 0.0f};
        case Key::Right:
            return {1.0f, 0.0f};
        case Key::Up:
            return {0.0f, 1.0f};
        default:
            return {0.0f, -1.0f};
    }
}

Point centreOf(Node* node) {
    auto* pressable = dynamic_cast<Pressable*>(node);
    return pressable ? pressable->focusShape().centre : node->convertToWorldSpaceAR({0.0f, 0.0f});
}

}  // namespace

Focus::Focus() = default;

Focus::~Focus() = default;

// [SECTION] Scanning

void Focus::setScanning(bool on, float stepSeconds) {
    // Turned off by a key, the ring stays where the scan left it.
    ringShown_ = ringShown_ || (scanning_ && !on);
    scanning_ = on;
    scanStep_ = std::max(stepSeconds, kShortestScanStep);
    scanTimer_ = 0.0f;
    if (!on) {
        runPhase_ = -1;
    }
}

void Focus::scan(FocusOrder& order, const std::vector<Node*>& nodes, float dt) {
    // A held press keeps the focus where it is: the switch may be held to repeat or to confirm.
    if (!scanning_ || !current_ || press_.node) {
        return;
    }
    scanTimer_ += dt;
    if (scanTimer_ + kDueSlack < scanStep_) {
        return;
    }
    scanTimer_ = std::max(scanTimer_ - scanStep_, 0.0f);
    if (runPhase_ >= 0) {
        if (Pressable* target = pressable()) {
            target->scanStep(runPhase_);
            watchValue_ = true;
        }
        return;
    }
    moveAlong(order, nodes, 1);
}

// [SECTION] Keys

void Focus::keyPressed(Node* scene, Key key, bool shift) {
    if (key == Key::Back || key == Key::Other) {
        return;
    }
    FocusOrder* order = orderOf(scene);
    if (!order) {
        return;
    }
    std::vector<Node*> nodes = settle(*order);
    if (!current_) {
        return;
    }
    if (!isRingShown()) {
        // The first key shows where the focus is, so that nothing is pressed unseen.
        ringShown_ = true;
        scrollIntoView();
        sayArrival(*order);
        return;
    }
    switch (key) {
        case Key::Tab:
            moveAlong(*order, nodes, shift ? -1 : 1);
            break;
        case Key::Enter:
        case Key::Space:
            press(key);
            break;
        default:
            passArrow(key, shift, *order, nodes);
            break;
    }
}

void Focus::keyReleased(Key key) {
    if (press_.node && press_.key == key) {
        Hold hold = std::move(press_);
        press_ = {};
        // After a press the scan gives a whole step before it moves on, so that a switch can press again.
        scanTimer_ = 0.0f;
        if (hold.node->isRunning()) {
            hold.target->pressEnded(false);
        }
    }
    if (arrow_.node && arrow_.key == key) {
        Hold hold = std::move(arrow_);
        arrow_ = {};
        if (hold.node->isRunning()) {
            hold.target->keyUp(key);
        }
    }
}

void Focus::touchBegan() {
    cancelHolds();
    runPhase_ = -1;
    ringShown_ = false;
    // A finger held on the focused switch changes it as a held key does, and is heard the same way.
    watchValue_ = true;
}

void Focus::press(Key key) {
    Pressable* target = pressable();
    if (!target || press_.node) {
        return;
    }
    if (scanning_ && runPhase_ >= 0) {
        runPhase_ = runPhase_ + 1 < target->scanPhases() ? runPhase_ + 1 : -1;
        scanTimer_ = 0.0f;
        return;
    }
    if (!target->isPressable()) {
        return;
    }
    if (scanning_ && target->scanPhases() > 0) {
        runPhase_ = 0;
        scanTimer_ = 0.0f;
        return;
    }
    press_ = {current_, target, key};
    watchValue_ = true;
    target->pressBegan();
}

// The focused node, then each node around it, may take the arrow; one that nobody takes moves the focus.
void Focus::passArrow(Key key, bool shift, FocusOrder& order, const std::vector<Node*>& nodes) {
    for (Node* node = current_.get(); node != nullptr; node = node->getParent()) {
        auto* target = dynamic_cast<Pressable*>(node);
        if (target && target->keyDown(key, shift)) {
            if (arrow_.node && arrow_.node->isRunning()) {
                arrow_.target->keyUp(arrow_.key);
            }
            arrow_ = {Ref<Node>(node), target, key};
            watchValue_ = true;
            return;
        }
    }
    moveToward(order, nodes, key);
}

void Focus::cancelHolds() {
    Hold press = std::move(press_);
    Hold arrow = std::move(arrow_);
    press_ = {};
    arrow_ = {};
    // A node that has left the scene has been cleaned up with it: it hears of nothing more.
    if (press.node && press.node->isRunning()) {
        press.target->pressEnded(true);
    }
    if (arrow.node && arrow.node->isRunning()) {
        arrow.target->keyUp(arrow.key);
    }
}

// [SECTION] The order

FocusOrder* Focus::orderOf(Node* scene) {
    if (scene == nullptr) {
        return nullptr;
    }
    if (FocusOrder* own = scene->getFocusOrder()) {
        return own;
    }
    for (Node* layer : scene->getChildren()) {
        if (FocusOrder* order = layer->getFocusOrder()) {
            return order;
        }
    }
    return nullptr;
}

void Focus::sceneChanged() {
    cancelHolds();
    current_.reset();
    automatic_ = true;
    runPhase_ = -1;
    scanTimer_ = 0.0f;
    started_ = false;
    watchValue_ = false;
}

void Focus::update(Node* scene, float dt, bool fingerDown) {
    fingerDown_ = fingerDown;
    FocusOrder* order = orderOf(scene);
    if (!order) {
        if (current_) {
            cancelHolds();
            current_.reset();
        }
        return;
    }
    std::vector<Node*> nodes = settle(*order);
    scan(*order, nodes, dt);
    if (watchValue_) {
        sayChangedValue(*order);
    }
}

std::vector<Node*> Focus::settle(FocusOrder& order) {
    std::vector<Node*> nodes = order.nodes ? order.nodes() : std::vector<Node*>{};
    if (!started_) {
        started_ = true;
        if (order.intro) {
            Announcer::instance().say(order.intro());
        }
    }
    const bool kept = contains(nodes, current_.get());
    // Where no key has moved it, the focus goes on following the start (a button that comes later).
    if (!kept || automatic_) {
        Node* start = order.start ? order.start() : nullptr;
        if (!contains(nodes, start)) {
            start = kept ? current_.get() : nodes.empty() ? nullptr : nodes.front();
        }
        moveTo(order, start);
        automatic_ = true;
    }
    return nodes;
}

void Focus::moveTo(FocusOrder& order, Node* node) {
    if (node == current_.get()) {
        return;
    }
    cancelHolds();
    runPhase_ = -1;
    scanTimer_ = 0.0f;
    current_ = node;
    if (!node) {
        return;
    }
    if (isRingShown()) {
        scrollIntoView();
    }
    sayArrival(order);
}

// Only for a ring that shows: what a finger sees of a scene stays as it was laid out.
void Focus::scrollIntoView() {
    for (Node* around = current_->getParent(); around != nullptr; around = around->getParent()) {
        if (auto* scroll = dynamic_cast<ScrollView*>(around)) {
            scroll->scrollToShow(*current_, kScrollMargin);
        }
    }
}

void Focus::moveAlong(FocusOrder& order, const std::vector<Node*>& nodes, int step) {
    auto at = std::find(nodes.begin(), nodes.end(), current_.get());
    if (at == nodes.end()) {
        return;
    }
    automatic_ = false;
    const auto count = static_cast<std::ptrdiff_t>(nodes.size());
    const std::ptrdiff_t next = ((at - nodes.begin()) + step % count + count) % count;
    moveTo(order, nodes[static_cast<std::size_t>(next)]);
}

// The nearest node that lies that way, ahead more than aside; none: the focus stays.
void Focus::moveToward(FocusOrder& order, const std::vector<Node*>& nodes, Key arrow) {
    const Point direction = arrowDirection(arrow);
    const Point from = centreOf(current_.get());
    Node* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (Node* node : nodes) {
        if (node == current_.get()) {
            continue;
        }
        const Point offset = centreOf(node) - from;
        const float ahead = glm::dot(offset, direction);
        const float aside = std::fabs(offset.x * direction.y - offset.y * direction.x);
        const float distance = glm::length(offset);
        if (ahead > 0.0f && aside <= kArrowSpread * ahead && (!nearest || distance < nearestDistance)) {
            nearest = node;
            nearestDistance = distance;
        }
    }
    if (nearest) {
        automatic_ = false;
        moveTo(order, nearest);
    }
}

Pressable* Focus::pressable() const {
    return dynamic_cast<Pressable*>(current_.get());
}

// [SECTION] Words

void Focus::sayArrival(FocusOrder& order) {
    saidValue_.clear();
    if (!current_ || !order.words) {
        return;
    }
    FocusWords words = order.words(current_.get());
    Announcer::instance().say(words.arrival);
    saidValue_ = std::move(words.value);
}

void Focus::sayChangedValue(FocusOrder& order) {
    // Held keys, a finger and a scan run go on changing it; a lift or a press may change it once more.
    const bool stillActing = press_.node || arrow_.node || fingerDown_ || runPhase_ >= 0;
    watchValue_ = stillActing;
    if (!current_ || !order.words) {
        return;
    }
    std::string value = order.words(current_.get()).value;
    if (value != saidValue_) {
        Announcer::instance().say(value);
        saidValue_ = std::move(value);
    }
}

// [SECTION] Ring

void Focus::draw(DrawList& list) {
    Pressable* target = pressable();
    if (!isRingShown() || !target || !current_->isRunning() || !current_->isVisibleInTree()) {
        return;
    }
    if (!ring_) {
        ring_ = std::make_unique<FocusRing>();
    }
    ring_->draw(list, target->focusShape());
}

void Focus::shutdown() {
    sceneChanged();
    ring_.reset();
    ringShown_ = false;
    scanning_ = false;
}

}  // namespace mv
