// The whole game on the headless driver, launched as the program launches it, over a data folder of
// its own: frames at a fixed time step, the running scene's layer, waits for what a child waits for,
// and taps on nodes where they stand on screen.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/HeadlessDriver.h"
#include "engine/Math.h"

namespace mv {
class Node;
}

namespace e2e {

class GameSession {
public:
    struct Settings {
        mv::RendererKind renderer = mv::RendererKind::Recording;
        int windowHeight = 800;
        std::uint32_t seed = 20261223;
    };

    // `dataFolder` ends in '/'; it is kept, so a later session can start again on the same progress.
    GameSession(std::string dataFolder, const Settings& settings);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Opens the driver and runs the program's own launch; false when either fails.
    [[nodiscard]] bool launch();
    // Ends the game as a quit does (the store forgotten, the driver closed) and launches it again.
    [[nodiscard]] bool relaunch();

    mv::HeadlessDriver& driver() { return *driver_; }
    // The running scene's one layer ("menu", "garden", "journal" or the lesson), once no fade runs.
    [[nodiscard]] mv::Node* layer() const;
    template <typename T>
    [[nodiscard]] T* layerAs() const {
        return dynamic_cast<T*>(layer());
    }
    [[nodiscard]] double seconds() const { return frames_ * frameTime_; }
    [[nodiscard]] long frames() const { return frames_; }

    void step(int frames = 1);
    void advance(float seconds);
    // Steps until `ready` holds or `limit` seconds have passed; whether it held.
    bool waitUntil(const std::function<bool()>& ready, float limit);
    // Steps until the scene change under way has finished and a layer of type T runs.
    template <typename T>
    T* waitForScene(float limit = 3.0f) {
        waitUntil([this] { return layerAs<T>() != nullptr; }, limit);
        return layerAs<T>();
    }

    // A finger touching down and lifting at the node's anchor as it stands on screen now.
    void tap(const mv::Node* node);
    void tap(mv::Point world);
    // Whether the node's anchor lies on the screen, where a finger can reach it.
    [[nodiscard]] bool onScreen(const mv::Node* node) const;

private:
    std::string dataFolder_;
    Settings settings_;
    double frameTime_ = 1.0 / 60.0;
    long frames_ = 0;
    std::unique_ptr<mv::HeadlessDriver> driver_;
};

// The node's anchor in world coordinates.
[[nodiscard]] mv::Point worldPosition(const mv::Node* node);

// A fresh folder under the system's temporary folder, ending in '/'.
[[nodiscard]] std::string freshFolder(const std::string& stem);

}  // namespace e2e
