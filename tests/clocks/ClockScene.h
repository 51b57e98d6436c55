// A headless scene for the clock tests: a layer at the origin holding one clock, as the lesson holds
// its clocks, and touches given in angles and radii around the clock.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/HeadlessDriver.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TouchListener.h"
#include "support/DialPoints.h"

namespace clocktest {

inline mv::HeadlessDriver::Settings recordingSettings() {
    mv::HeadlessDriver::Settings settings;
    settings.renderer = mv::RendererKind::Recording;
    return settings;
}

// Hands its frame time on every frame, as the lesson forwards its update to its clocks.
class FrameForwarder : public mv::Node {
public:
    static FrameForwarder* create(std::function<void(float)> onFrame) {
        auto* node = new FrameForwarder();
        node->onFrame_ = std::move(onFrame);
        node->scheduleUpdate();
        return adopt(node, true);
    }
    void update(float dt) override { onFrame_(dt); }

private:
    std::function<void(float)> onFrame_;
};

class ClockScene {
public:
    explicit ClockScene(const mv::HeadlessDriver::Settings& settings = recordingSettings())
        : driver(settings) {
        mv::setLogQuiet(true);
        scene = mv::Scene::create();
        layer = mv::Layer::create();
        scene->addChild(layer);
        driver.show(scene);
    }

    // Adds the clock at `position` and runs a frame so it is entered and can take touches.
    template <typename ClockNode>
    ClockNode* place(ClockNode* clock, mv::Point position, float scale = 1.0f) {
        clock->setPosition(position);
        clock->setScale(scale);
        layer->addChild(clock);
        driver.step();
        return clock;
    }

    // A node behind the clocks that claims every touch reaching it; the count is of those touches.
    int& countTouchesBehind() {
        mv::Node* underneath = mv::Node::create();
        mv::TouchListener* listener = mv::TouchListener::create();
        listener->onBegan = [this](const mv::Touch&) {
            ++touchesBehind_;
            return true;
        };
        underneath->addTouchListener(listener);
        layer->addChild(underneath, -1);
        return touchesBehind_;
    }

    mv::HeadlessDriver driver;
    mv::Scene* scene = nullptr;
    mv::Layer* layer = nullptr;

private:
    int touchesBehind_ = 0;
};

using dialtest::around;

}  // namespace clocktest
