// A real GL driver showing one clock on a plain sky, 480 x 800 pixels at one pixel per unit, for the
// clock tests that read what is drawn.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/ColorLayer.h"
#include "engine/HeadlessDriver.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace clocktest {

inline constexpr int kScreenHeight = 800;

class RenderedScene : public ::testing::Test {
protected:

    void show(mv::Node* node, mv::Point position) {
        mv::HeadlessDriver::Settings settings;
        settings.windowHeight = kScreenHeight;
        driver_ = std::make_unique<mv::HeadlessDriver>(settings);
        ASSERT_TRUE(driver_->ok()) << "no GL context";
        mv::Scene* scene = mv::Scene::create();
        scene->addChild(mv::ColorLayer::create({214, 232, 244, 255}));
        node->setPosition(position);
        scene->addChild(node);
        driver_->show(scene);
    }

    mv::Image render() {
        driver_->step();
        return driver_->screenshot();
    }

    std::unique_ptr<mv::HeadlessDriver> driver_;
};

}  // namespace clocktest
