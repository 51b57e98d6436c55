// The headless driver: the director on a fixed clock with injected input.
#include "engine/HeadlessDriver.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/RecordingRenderer.h"
#include "engine/Scene.h"

namespace mv {

// Runs the shared Director by hand: time moves only when step runs frames of the fixed length, and
// input is handed over between them. If init fails, ok_ stays false, and calls that show, step,
// send input or look something up do nothing or return null, false or an empty image. The director
// is a single instance, so two drivers alive at once would steer the same one.
HeadlessDriver::HeadlessDriver() : HeadlessDriver(Settings{}) {}

HeadlessDriver::HeadlessDriver(const Settings& settings) : settings_(settings) {
    DirectorOptions options;
    options.headless = true;
    options.defaultSignals = true;
    options.renderer = settings.renderer;
    options.windowWidth = settings.windowWidth;
    options.windowHeight = settings.windowHeight;
    options.fixedFrameTime = settings.frameTime;
    ok_ = Director::getInstance()->init(options);
}

// Shuts down only what this driver's own init brought up.
HeadlessDriver::~HeadlessDriver() {
    if (ok_) {
        Director::getInstance()->shutdown();
    }
}

Director& HeadlessDriver::director() {
    return *Director::getInstance();
}

void HeadlessDriver::show(Scene* scene) {
    if (!ok_) {
        return;
    }
    // A first scene has nothing to replace, so it takes another call; the step afterwards gives
    // the change a frame before the caller goes on.
    if (director().getRunningScene()) {
        director().replaceScene(scene);
    } else {
        director().runWithScene(scene);
    }
    step();
}

void HeadlessDriver::step(int frames) {
    for (int i = 0; ok_ && i < frames; ++i) {
        director().runFrame(static_cast<float>(settings_.frameTime), settings_.drawFrames);
    }
}

// Rounds a part frame up, less a sliver for float error: at a frame time of 0.02, 0.1f divides to
// about 5.00000007, which would round up to 6 frames without the subtraction and gives 5 with it.
void HeadlessDriver::advance(float seconds) {
    step(static_cast<int>(std::ceil(seconds / settings_.frameTime - 1e-6)));
}

void HeadlessDriver::touchDown(Point location, int finger) {
    if (ok_) {
        director().handleInput({InputEvent::Type::TouchDown, finger, location, Key::Other});
    }
}

void HeadlessDriver::touchMove(Point location, int finger) {
    if (ok_) {
        director().handleInput({InputEvent::Type::TouchMove, finger, location, Key::Other});
    }
}

void HeadlessDriver::touchUp(Point location, int finger) {
    if (ok_) {
        director().handleInput({InputEvent::Type::TouchUp, finger, location, Key::Other});
    }
}

// No frame runs between the two events, so per-frame updates never see this finger down. For a
// held touch, call touchDown, step, then touchUp.
void HeadlessDriver::tap(Point location, int finger) {
    touchDown(location, finger);
    touchUp(location, finger);
}

void HeadlessDriver::tapWindowPixel(Point pixel) {
    if (!ok_) {
        return;
    }
    const Size window = director().getViewLayout().drawablePixels();
    // Window input is given as a share of the drawable size: pixel (480, 270) of 1920 by 1080
    // becomes (0.25, 0.25).
    Point normalised{pixel.x / window.width, pixel.y / window.height};
    director().handleWindowInput({InputEvent::Type::TouchDown, 0, normalised, Key::Other});
    director().handleWindowInput({InputEvent::Type::TouchUp, 0, normalised, Key::Other});
}

void HeadlessDriver::pressKey(Key key, bool shift) {
    if (ok_) {
        director().handleInput({InputEvent::Type::KeyPressed, 0, {0.0f, 0.0f}, key, shift});
    }
}

void HeadlessDriver::typeKey(Key key, bool shift) {
    pressKey(key, shift);
    releaseKey(key);
}

void HeadlessDriver::releaseKey(Key key) {
    if (ok_) {
        director().handleInput({InputEvent::Type::KeyReleased, 0, {0.0f, 0.0f}, key});
    }
}

// Taps the middle of the node's content box, local (50, 20) for a size of 100 by 40, turned into
// world space. True says that the node was found, not that anything took the tap.
bool HeadlessDriver::tapNode(const std::string& path) {
    Node* node = find(path);
    if (node == nullptr) {
        return false;
    }
    const Size& size = node->getContentSize();
    tap(node->convertToWorldSpace({size.width / 2.0f, size.height / 2.0f}));
    return true;
}

Node* HeadlessDriver::find(const std::string& path) const {
    Scene* scene = ok_ ? Director::getInstance()->getRunningScene() : nullptr;
    return scene ? scene->findByPath(path) : nullptr;
}

Image HeadlessDriver::screenshot() {
    return ok_ ? director().screenshot() : Image{};
}

bool HeadlessDriver::saveScreenshot(const std::string& path) {
    return ok_ && screenshot().savePng(path);
}

RecordingRenderer* HeadlessDriver::recording() const {
    // The cast gives null when the director draws with another kind of renderer.
    return ok_ ? dynamic_cast<RecordingRenderer*>(Director::getInstance()->getRenderer()) : nullptr;
}

}  // namespace mv
