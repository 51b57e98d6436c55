// The seam to the platform piece: the window with its GL context, events and the clock.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/DirectorOptions.h"
#include "engine/InputEvent.h"
#include "engine/Math.h"
#include "engine/RenderBackend.h"
#include "engine/ViewLayout.h"

namespace mv {

class Platform {
public:
    virtual ~Platform() = default;

    // The drawable's size in pixels.
    [[nodiscard]] virtual Size drawablePixels() const = 0;
    // The drawable's pixels along each edge that the screen's shape hides (a notch, rounded corners);
    // a change comes with a Resized event. None on a plain window.
    [[nodiscard]] virtual SafeInsets safeInsets() const { return {}; }
    // Appends what happened since the last call. Touch locations are normalised to the window,
    // 0..1 from the top-left corner; the director maps them to design units.
    virtual void pollEvents(std::vector<InputEvent>& events) = 0;
    virtual void present() = 0;
    [[nodiscard]] virtual double seconds() const = 0;
    virtual void sleep(double seconds) = 0;
    // Sleeps until an event comes or `seconds` have passed, leaving the event for pollEvents.
    virtual void waitForEvents(double seconds) { sleep(seconds); }
    // Takes over the frame loop where the platform paces frames itself: `frame` then runs once per
    // displayed frame until it returns false. False when the caller must loop (the desktop).
    virtual bool runFrameLoop(const std::function<bool()>& /*frame*/) { return false; }
    // Between the long steps of a start-up: where the program shares one thread with a page (the
    // browser), the page gets to paint and to handle what came meanwhile before the next step, so that
    // no step holds it up for long. Nothing where the program has a thread of its own.
    virtual void yieldToEventLoop() {}

    // A window (hidden on the offscreen driver when headless) with a GLES2 context; null (logged)
    // when none can be made.
    [[nodiscard]] static std::unique_ptr<Platform> create(const DirectorOptions& options);
    // Shows `text` in a message box titled with the program's name and waits until it is closed, when
    // there is a display to show it on; never headless.
    static void showMessage(const DirectorOptions& options, const std::string& text);
};

// The GLES2 renderer for the current context; null (logged) when it cannot set itself up.
// `waitEachFrame`: finish every frame before the next, for surfaces that no display paces. The driver
// builds the shader programs while `meanwhile` runs.
[[nodiscard]] std::unique_ptr<RenderBackend> createGlesRenderer(bool waitEachFrame,
                                                                const std::function<void()>& meanwhile);

}  // namespace mv
