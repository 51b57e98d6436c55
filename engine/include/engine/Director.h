// The director: the view, the running scene and scene changes, and the main loop (events, per-frame
// updates, actions, drawing, then the autorelease pool is drained).
//
// On the real clock the loop draws a frame only when it would show something other than the screen
// shows, and rests while nothing moves: no action, touch, fade or animating node, and nothing drawn
// changed for a while. A resting loop waits for the next event, running the scene's updates only a few
// times a second in case one starts something; with a fixed frame time every frame runs and is drawn.
//
// The view uses a fixed-width policy: the visible width is always the design width (480), the visible
// height follows the window's aspect ratio, and the visible origin is (0, 0). With a lowest visible
// height set, a window too wide for it shows a centred play area of that height between two bands.
// A window resized under a scene shows that scene whole at the size it was laid out for, between
// bands; scenes made afterwards take the new visible size.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/DirectorOptions.h"
#include "engine/EventDispatcher.h"
#include "engine/Focus.h"
#include "engine/InputEvent.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/RenderBackend.h"
#include "engine/Scheduler.h"
#include "engine/ViewLayout.h"

namespace mv {

class FrameSignature;
class NoticeBanner;
class Node;
class Scene;
class Platform;
class SceneFade;

class Director {
public:
    static Director* getInstance();

    // Opens the window (or none when recording), the renderer and the sound device. False (logged)
    // when no window or GL context can be made.
    [[nodiscard]] bool init(const DirectorOptions& options);
    // Ends the scene, closes the window and the sound device, drains the pool; init may follow again.
    void shutdown();
    [[nodiscard]] bool isInitialised() const { return initialised_; }
    [[nodiscard]] const DirectorOptions& options() const { return options_; }

    // [SECTION] View
    void setDesignResolution(const Size& design);
    [[nodiscard]] const Size& getDesignResolution() const { return design_; }
    // 0, the default, lets the visible height shrink with any window width.
    void setMinVisibleHeight(float height);
    [[nodiscard]] float getMinVisibleHeight() const { return minVisibleHeight_; }
    // What new scenes lay themselves out against.
    [[nodiscard]] Size getVisibleSize() const { return view_.visibleSize(); }
    // What the drawable shows now: the running scene's play area and visible size.
    [[nodiscard]] ViewLayout getViewLayout() const;
    // The drawable's size, or its edges the screen hides, changed: the platform's resize event tells
    // the director so; a recording run, with no drawable of its own, may call it directly.
    void setDrawablePixels(Size drawablePixels, SafeInsets insets = {});
    [[nodiscard]] Point getVisibleOrigin() const { return {0.0f, 0.0f}; }
    void setContentScaleFactor(float scale) { contentScale_ = scale; }
    [[nodiscard]] float getContentScaleFactor() const { return contentScale_; }
    // Maps world design units to clip space; what custom commands put in "u_MVPMatrix".
    [[nodiscard]] Mat4 getProjectionMatrix() const;

    // [SECTION] Scenes
    // Changes apply between frames. A change cuts the phrase being spoken (Audio): when it
    // begins, and again when the old scene leaves, so that only the new scene's own words go on.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // The old scene stays until half-way, white covers the screen at the middle, the new scene after.
    void replaceScene(Scene* scene, float fadeSeconds);
    [[nodiscard]] Scene* getRunningScene() const;
    [[nodiscard]] bool isInTransition() const;
    // Ends the main loop after this frame.
    void end() { ending_ = true; }
    [[nodiscard]] bool isEnding() const { return ending_; }

    // [SECTION] Loop
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    [[nodiscard]] double getAnimationInterval() const { return interval_; }
    // A stopped loop still handles events but runs no updates and draws nothing.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    [[nodiscard]] bool isAnimating() const { return animating_; }
    // Between the long steps of a launch, so that a page that shares the program's thread (the
    // browser's) is not held up by them all at once; nothing on the desktop or with no platform.
    void yieldToEventLoop();
    // Runs frames until end() or the frame limit; saves the screenshot asked for. The exit status.
    // Where the platform paces frames itself (the browser's animation frame) the loop is handed to it.
    int run();
    // One frame on the loop's clock: the fixed frame time, else the real time since the last step,
    // where a resting loop that nothing woke returns at once. False once the loop should end. What run()
    // repeats, for loops that something else drives.
    bool step();
    // On the real clock: nothing moves and nothing drawn has changed for a while (see above).
    [[nodiscard]] bool isResting() const;
    // Draws every frame, also one that shows what the screen shows already, and never rests: for
    // measuring what a frame of a still scene costs.
    void setRedrawEveryFrame(bool redraw) { redrawEveryFrame_ = redraw; }
    // One frame: events, updates, actions, drawing, pool drain. `dt` in seconds. Without `draw` the frame
    // is not drawn, for tools that keep only screenshots, which draw the scene themselves.
    void runFrame(float dt, bool draw = true);
    [[nodiscard]] std::uint64_t getFrameCount() const { return frames_; }

    // [SECTION] Input
    // The headless driver hands events in here, touches at design units.
    void handleInput(const InputEvent& event);
    // An event as platforms report it, a touch normalised to the drawable (0..1 from the top-left
    // corner): mapped through the view; a touch that begins beside the play area is dropped.
    void handleWindowInput(InputEvent event);
    // Called on going to the background and back; default: stop/start the loop, pause/resume audio.
    void setLifecycleHandlers(std::function<void()> toBackground, std::function<void()> toForeground);

    // [SECTION] Services
    ActionManager& getActionManager() { return actions_; }
    // The keys' and the switch's focus over the running scene, drawn over it.
    Focus& getFocus() { return focus_; }
    Scheduler& getScheduler() { return scheduler_; }
    [[nodiscard]] RenderBackend* getRenderer() const { return renderer_.get(); }
    // The last frame's commands, valid until the next frame or scene change (benchmarks replay them).
    [[nodiscard]] const DrawList& getDrawList() const { return drawList_; }
    // [SECTION] Notice
    // Words for the player at the foot of the screen for a few seconds, over every scene and its fades,
    // from the next frame drawn; touches pass through to what lies under them. A new notice takes the
    // place of the one shown. Only while initialised: there is no screen to say it on else.
    void showNotice(const std::string& words);
    // The notice's box as last laid out, holding its words' label; null when none is shown.
    [[nodiscard]] const Node* getNotice() const;

    // The last frame's pixels (top row first); empty when recording.
    [[nodiscard]] Image screenshot();

private:
    Director();
    ~Director();
    enum class Drawing { Always, WhenChanged, Never };
    void applyPendingScene(float dt);
    void switchTo(Scene* next);
    // True when the platform had any event.
    bool handlePlatformEvents();
    void advance(float dt, Drawing drawing);
    void drawScene(bool present, Drawing drawing = Drawing::Always);
    void passNoticeTime(float dt);
    [[nodiscard]] bool goesOn() const;

    DirectorOptions options_;
    bool initialised_ = false;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<RenderBackend> renderer_;
    Size design_{480.0f, 800.0f};
    float minVisibleHeight_ = 0.0f;
    ViewLayout view_{{480.0f, 800.0f}, 480.0f, 0.0f};
    float contentScale_ = 2.0f;
    double interval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool ending_ = false;
    double lastStep_ = 0.0;
    double simulatedClock_ = 0.0;  // with no platform: one frame interval a step
    double lastChangeAt_ = 0.0;    // when a frame last drew something new, on the loop's clock
    bool redrawEveryFrame_ = false;
    std::unique_ptr<FrameSignature> onScreen_;
    std::uint64_t frames_ = 0;

    Ref<Scene> running_;
    Ref<Scene> pending_;
    std::unique_ptr<SceneFade> fade_;
    std::unique_ptr<NoticeBanner> notice_;
    ActionManager actions_;
    Scheduler scheduler_;
    EventDispatcher events_;
    Focus focus_;
    std::function<void()> toBackground_;
    std::function<void()> toForeground_;
    DrawList drawList_;
};

}  // namespace mv
