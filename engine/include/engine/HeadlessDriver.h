// Drives the engine with no person and no visible window, for tests and tools: a fixed frame time,
// touches at design coordinates and keys, N frames at a time, nodes found by name path, and
// screenshots as PNG. One driver at a time; it owns the director while it lives. SIGTERM and SIGINT end
// a driven process at once, as they end the game.
#pragma once

#include <string>

#include "engine/DirectorOptions.h"
#include "engine/Image.h"
#include "engine/Key.h"
#include "engine/Math.h"

namespace mv {

class Director;
class Node;
class RecordingRenderer;
class Scene;

class HeadlessDriver {
public:
    struct Settings {
        RendererKind renderer = RendererKind::Gles;
        int windowWidth = 480;  // pixels; 480 x 800 shows the design size at one pixel per unit
        int windowHeight = 800;
        double frameTime = 1.0 / 60.0;
        // False: frames run without being drawn, which the picture tools need only for screenshots.
        bool drawFrames = true;
    };

    HeadlessDriver();
    explicit HeadlessDriver(const Settings& settings);
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    // False when the director could not start (no GL context); every other call is then a no-op.
    [[nodiscard]] bool ok() const { return ok_; }
    Director& director();

    // Shows the scene at once (no transition) and runs one frame so it is entered and drawn.
    void show(Scene* scene);
    void step(int frames = 1);
    // Steps whole frames until at least `seconds` have passed.
    void advance(float seconds);

    // Touches are handled at once, as the real loop does at the start of a frame. `finger` tells
    // fingers that are down together apart, as a platform's touch identifiers do.
    void touchDown(Point location, int finger = 0);
    void touchMove(Point location, int finger = 0);
    void touchUp(Point location, int finger = 0);
    void tap(Point location, int finger = 0);
    // A tap as a platform reports a click at `pixel` of the window (from its top-left corner), mapped
    // through the view's play area like one.
    void tapWindowPixel(Point pixel);
    // Keys are handled at once too. A key goes down once however long it is held, as the platforms
    // report it; the back key acts on its release.
    void pressKey(Key key, bool shift = false);
    void releaseKey(Key key);
    // Down and up.
    void typeKey(Key key, bool shift = false);
    // Taps the middle of a node's content, found by name path; false when there is no such node.
    bool tapNode(const std::string& path);

    // A node of the running scene by name path ("layer/etalon"): each step is the first descendant of
    // that name, depth first in drawing order; null when missing.
    [[nodiscard]] Node* find(const std::string& path) const;
    // The last frame's pixels; empty when recording.
    [[nodiscard]] Image screenshot();
    [[nodiscard]] bool saveScreenshot(const std::string& path);
    // The recording renderer when the driver records, else null.
    [[nodiscard]] RecordingRenderer* recording() const;

private:
    Settings settings_;
    bool ok_ = false;
};

}  // namespace mv
