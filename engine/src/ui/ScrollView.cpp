// The scroll view: touches into drags, the physics into the inner container's place, and the clip.
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ClipEndCommand.h"
#include "engine/DrawList.h"
#include "engine/TouchListener.h"

namespace mv {

// The last child of the view: closes the clip after everything inside has been queued.
class ScrollView::ClipEnd : public Node {
public:
    static ClipEnd* create() {
        auto* node = new ClipEnd();
        return adopt(node, true);
    }
    void draw(DrawList& list, const Mat4&, std::uint8_t) override {
        command_.init(getGlobalZOrder());
        list.add(command_, this);
    }

private:
    ClipEnd() = default;
    ClipEndCommand command_;
};

ScrollView* ScrollView::create(const Size& viewSize, const Size& innerSize) {
    auto* view = new ScrollView();
    return adopt(view, view->initWithSizes(viewSize, innerSize));
}

// The container and the clip end are made first because the calls below use them: setContentSize()
// already resizes the container to at least the view, then innerSize is applied, and only then is
// there a range whose top can be jumped to.
bool ScrollView::initWithSizes(const Size& viewSize, const Size& innerSize) {
    inner_ = Node::create();
    clipEnd_ = ClipEnd::create();
    addChild(inner_, 0);
    addChild(clipEnd_, INT_MAX);
    setContentSize(viewSize);
    setInnerContainerSize(innerSize);
    jumpToTop();

    auto* listener = TouchListener::create();
    listener->setSwallowTouches(true);
    // The bounds are tested before takeFinger(), so a touch outside the view neither replaces the
    // followed finger nor stops a glide.
    listener->onBegan = [this](const Touch& touch) {
        return admitsTouch(touch.getLocation()) && takeFinger(touch);
    };
    listener->onMoved = [this](const Touch& touch) { follow(touch); };
    listener->onEnded = [this](const Touch& touch) { release(touch); };
    listener->onCancelled = [this](const Touch& touch) { release(touch); };
    addTouchListener(listener);
    scheduleUpdate();
    return true;
}

void ScrollView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    // Without a container there is nothing to refit. With one, its size is applied again, since
    // both its minimum size and the scroll range depend on the view's size.
    if (inner_) {
        setInnerContainerSize(inner_->getContentSize());
    }
}

// The container is never smaller than the view, which keeps the overhang at zero or more and so
// satisfies setRange()'s low <= high. With a view 400 high, an inner height of 1000 gives the
// range -600..0, while 300 is raised to 400 and gives 0..0.
void ScrollView::setInnerContainerSize(const Size& size) {
    const Size view = getContentSize();
    inner_->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    updateRange();
}

Size ScrollView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

void ScrollView::jumpToTop() {
    physics_.jumpTo(physics_.low());
    placeInner();
}

void ScrollView::jumpToBottom() {
    physics_.jumpTo(physics_.high());
    placeInner();
}

// Finds the smallest shift that brings the descendant and its margin into view. In a view 400
// high, a top at 460 gives -60. The bottom is tested last, with that shift applied, so it wins
// when the item is taller than the view.
void ScrollView::scrollToShow(const Node& descendant, float margin) {
    const Size& size = descendant.getContentSize();
    const float lowY = convertToNodeSpace(descendant.convertToWorldSpace({0.0f, 0.0f})).y;
    const float highY = convertToNodeSpace(descendant.convertToWorldSpace({0.0f, size.height})).y;
    const float bottom = std::min(lowY, highY) - margin;
    const float top = std::max(lowY, highY) + margin;
    float shift = 0.0f;
    if (top > getContentSize().height) {
        shift = getContentSize().height - top;
    }
    if (bottom + shift < 0.0f) {
        shift = -bottom;
    }
    if (shift != 0.0f) {
        // The edges were measured at the current offset, so the shift is added to it. jumpTo()
        // clamps the sum, which gives up the margin at either end of the content.
        physics_.jumpTo(physics_.offset() + shift);
        placeInner();
    }
}

bool ScrollView::admitsTouch(Point world) const {
    const Point local = convertToNodeSpace(world);
    return isVisibleInTree() && Rect{Point(0.0f, 0.0f), getContentSize()}.contains(local);
}

bool ScrollView::childTouchBegan(const Touch& touch) {
    return takeFinger(touch);
}

// The answer is the view's own state, so a finger it does not follow also gets true while another
// one drags.
bool ScrollView::childTouchMoved(const Touch& touch) {
    follow(touch);
    return dragging_;
}

void ScrollView::childTouchEnded(const Touch& touch) {
    release(touch);
}

void ScrollView::childTouchCancelled(const Touch& touch) {
    release(touch);
}

// One finger is followed at a time. Until a drag starts, a newer finger replaces it, and the older
// one's moves and release then fail the id test in follow() and release().
bool ScrollView::takeFinger(const Touch& touch) {
    if (following_ && dragging_) {
        return false;
    }
    // A still finger (a palm resting on the list) leaves a tap elsewhere in it to work.
    following_ = true;
    followedFinger_ = touch.getId();
    dragging_ = false;
    // A finger that comes down stops a glide at once, as on any phone.
    physics_.stopGlide();
    return true;
}

void ScrollView::follow(const Touch& touch) {
    if (!following_ || touch.getId() != followedFinger_) {
        return;
    }
    // Drags are measured in the view's own units, so a scaled view scrolls under the finger.
    const float startY = convertToNodeSpace(touch.getStartLocation()).y;
    const float y = convertToNodeSpace(touch.getLocation()).y;
    // The threshold counts only until the drag starts; afterwards the finger may return to its
    // starting point and still scroll.
    if (!dragging_) {
        if (std::abs(y - startY) <= kDragThreshold) {
            return;
        }
        dragging_ = true;
        // This has to come before dragBy(), which ignores movement outside a drag.
        physics_.beginDrag();
    }
    // Only the latest move is passed on, so the content does not leap by the threshold: from a
    // start at 100, a move from 104 to 112 that starts the drag scrolls by 8, not 12.
    physics_.dragBy(y - convertToNodeSpace(touch.getPreviousLocation()).y);
    placeInner();
}

void ScrollView::release(const Touch& touch) {
    if (!following_ || touch.getId() != followedFinger_) {
        return;  // a finger the view no longer follows
    }
    // A tap never began a drag, so the physics has none to end. After a drag with inertia, the
    // speed sampled by step() carries on as the glide.
    if (dragging_) {
        physics_.endDrag();
    }
    following_ = false;
    dragging_ = false;
}

void ScrollView::update(float dt) {
    // Needed during a drag too: there the step moves nothing but turns the finger's travel into
    // the speed of the later glide.
    physics_.step(dt);
    placeInner();
}

void ScrollView::updateRange() {
    const float overhang = inner_->getContentSize().height - getContentSize().height;
    physics_.setRange(-overhang, 0.0f);
    placeInner();
}

// The physics owns the offset and the container only mirrors it, so each change of offset or range
// has to be followed by this call.
void ScrollView::placeInner() {
    inner_->setPosition(Point(0.0f, physics_.offset()));
}

void ScrollView::draw(DrawList& list, const Mat4& transform, std::uint8_t) {
    clipBegin_.init(getGlobalZOrder(), worldViewRect(transform));
    list.add(clipBegin_, this);
}

// Gives the upright box around the four transformed corners. For a rotated view it is larger than
// the view itself: a 100 by 100 square turned 45 degrees yields about 141 by 141.
Rect ScrollView::worldViewRect(const Mat4& transform) const {
    const Size size = getContentSize();
    const Vec4 corners[] = {transform * Vec4(0.0f, 0.0f, 0.0f, 1.0f),
                            transform * Vec4(size.width, 0.0f, 0.0f, 1.0f),
                            transform * Vec4(0.0f, size.height, 0.0f, 1.0f),
                            transform * Vec4(size.width, size.height, 0.0f, 1.0f)};
    // Starting from a real corner rather than zero keeps the world origin from stretching the box.
    Point low(corners[0]);
    Point high(corners[0]);
    for (const Vec4& corner : corners) {
        low = glm::min(low, Point(corner));
        high = glm::max(high, Point(corner));
    }
    return Rect{low, Size{high.x - low.x, high.y - low.y}};
}

}  // namespace mv
