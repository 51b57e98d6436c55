// The bird that hatches from the tree's egg: one skeletal-animation display that waits with folded
// wings, fades in, spreads its wings once and then keeps flying.
#pragma once

#include "engine/Node.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/skeleton/SkeletonEvent.h"

class Bird2 : public mv::Node {
public:
    static Bird2* create();

    // Fades the bird in from nothing over 1.5 s.
    void appear();
    // Spreads the wings once; flying follows when that ends.
    void unfold();
    // Flies at once, as a bird that unfolded long ago.
    void fly();
    // The bird stays: nothing to do.
    void disappear();
    // The end of "unfold" starts "flying"; the end of anything else changes nothing.
    void onAnimationCompleted(const mv::skeleton::SkeletonEvent& event);

    [[nodiscard]] mv::skeleton::ArmatureDisplay* getDisplay() const { return display_; }

protected:
    Bird2() = default;
    bool init() override;

private:
    mv::skeleton::ArmatureDisplay* display_ = nullptr;  // a child: the scene graph keeps it
};
