// A vertical scroll view: a window of `viewSize` onto an inner container that may be taller, dragged
// by the finger, gliding on after a flick, springing back past its ends, and clipped to the window.
//
// Content goes into the inner container, in the inner area's coordinates (origin bottom-left):
//   scroll->getInnerContainer()->addChild(button, 100);
// Buttons inside keep working: a tap presses them; a drag of more than a few units scrolls instead
// and cancels the button's touch. There is no scroll bar.
#pragma once

#include "engine/ClipBeginCommand.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/ScrollPhysics.h"
#include "engine/ui/TouchInterceptor.h"

namespace mv {

class ScrollView : public Node, public TouchInterceptor {
public:
    // Travel a finger must make before a touch turns into a drag, in design units.
    static constexpr float kDragThreshold = 10.0f;

    // Starts showing the top of the inner area; bounce and inertia on.
    static ScrollView* create(const Size& viewSize, const Size& innerSize);

    // The view size is the node's content size.
    void setContentSize(const Size& size) override;
    // At least as large as the view.
    void setInnerContainerSize(const Size& size);
    [[nodiscard]] Size getInnerContainerSize() const;
    [[nodiscard]] Node* getInnerContainer() const { return inner_.get(); }

    void setBounceEnabled(bool enabled) { physics_.setBounce(enabled); }
    void setInertiaScrollEnabled(bool enabled) { physics_.setInertia(enabled); }

    void jumpToTop();
    void jumpToBottom();
    // Scrolls at once just so far that `descendant`'s box, with `margin` around it, lies in the view
    // (its bottom, when it is taller than the view); the focus does this for the node it comes to.
    void scrollToShow(const Node& descendant, float margin);
    // The inner container's y within the view: 0 shows its bottom, view height - inner height its top.
    [[nodiscard]] float getScrollOffset() const { return physics_.offset(); }
    [[nodiscard]] bool isDragging() const { return dragging_; }

    // [SECTION] TouchInterceptor
    [[nodiscard]] bool admitsTouch(Point world) const override;
    bool childTouchBegan(const Touch& touch) override;
    bool childTouchMoved(const Touch& touch) override;
    void childTouchEnded(const Touch& touch) override;
    void childTouchCancelled(const Touch& touch) override;

    void update(float dt) override;
    void draw(DrawList& list, const Mat4& transform, std::uint8_t opacity) override;

protected:
    ScrollView() = default;
    bool initWithSizes(const Size& viewSize, const Size& innerSize);

private:
    class ClipEnd;

    // A finger coming down on a still view (or a widget in it) is the one it follows from then on;
    // while a finger drags the view no other is taken.
    bool takeFinger(const Touch& touch);
    void follow(const Touch& touch);
    void release(const Touch& touch);
    void updateRange();
    void placeInner();
    [[nodiscard]] Rect worldViewRect(const Mat4& transform) const;

    Ref<Node> inner_;
    Ref<Node> clipEnd_;
    ScrollPhysics physics_;
    ClipBeginCommand clipBegin_;
    bool following_ = false;  // a touch on the view or on a widget inside it is down
    int followedFinger_ = 0;
    bool dragging_ = false;
};

}  // namespace mv
