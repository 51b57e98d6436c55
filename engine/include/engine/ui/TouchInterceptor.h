// A container that watches the touches of the widgets inside it and may take one over: a scroll view
// lets a tap press its button but turns a drag into scrolling, cancelling the button's touch.
#pragma once

#include "engine/Math.h"
#include "engine/Touch.h"

namespace mv {

class TouchInterceptor {
public:
    virtual ~TouchInterceptor() = default;

    // False where the container hides its content (outside its clip), so nothing there can be touched.
    [[nodiscard]] virtual bool admitsTouch(Point world) const = 0;

    // A widget inside would claim a touch; the container follows it from here and says true, or says
    // false while another finger holds it, and the widget lets this one go.
    virtual bool childTouchBegan(const Touch& touch) = 0;
    // True once the container takes the touch over; the widget then cancels its own handling and hands
    // every further move and the end to the container.
    virtual bool childTouchMoved(const Touch& touch) = 0;
    virtual void childTouchEnded(const Touch& touch) = 0;
    virtual void childTouchCancelled(const Touch& touch) = 0;

protected:
    TouchInterceptor() = default;
    TouchInterceptor(const TouchInterceptor&) = default;
    TouchInterceptor& operator=(const TouchInterceptor&) = default;
};

}  // namespace mv
