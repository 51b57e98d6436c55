// The browser platform: a WebGL 1 context on the page's canvas, the page's touch, mouse, key and
// visibility events and the canvas's size as plain input events, the browser's back button as the back key,
// and the frame loop on the animation frame.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/Platform.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "platform/web/FrameTimes.h"
#include "platform/web/LaterResources.h"

namespace mv {

namespace {

constexpr const char* kCanvas = "#canvas";
// Beyond two drawn pixels per CSS pixel the art looks no sharper at a phone's viewing distance, while a
// 3x screen would draw more than twice as many pixels: the compositor scales the rest.
constexpr double kMostPixelsPerCssPixel = 2.0;

// The page keeps one extra history entry: the browser's back (a phone's back gesture) pops it, which
// counts as the back key, and it is pushed again so that the next back is ours as well.
// clang-format off
EM_JS(void, installBackGuard, (), {
    Module.mirvaldexBackPresses = 0;
    var guard = function() {
        history.pushState({mirvaldex : true}, "");
    };
    if (!(history.state && history.state.mirvaldex)) {
        guard();
    }
    window.addEventListener(
        "popstate", function() {
            Module.mirvaldexBackPresses++;
            guard();
        });
});
// clang-format on

bool isPlayerInput(const InputEvent& event) {
    using Type = InputEvent::Type;
    return event.type == Type::TouchDown || event.type == Type::TouchMove || event.type == Type::TouchUp ||
           event.type == Type::TouchCancel || event.type == Type::KeyReleased;
}

// clang-format off
EM_JS(int, takeBackPresses, (), {
    var presses = Module.mirvaldexBackPresses;
    Module.mirvaldexBackPresses = 0;
    return presses;
});
// clang-format on

// A phone may take the GPU from a page in the background. The textures and buffers are gone with the
// context, so once the browser gives a new one the page starts afresh, with the progress as saved.
// clang-format off
EM_JS(void, restartOnContextLoss, (), {
    var canvas = document.getElementById("canvas");
    canvas.addEventListener("webglcontextlost", function(event) {
        event.preventDefault();  // asks the browser for a new context
    });
    canvas.addEventListener("webglcontextrestored", function() {
        location.reload();
    });
});
// clang-format on

// One edge of the page's safe area in CSS pixels (0 left, 1 top, 2 right, 3 bottom): the padding that
// the page gives its element #safe-area from env(safe-area-inset-*); 0 where the page has none.
// clang-format off
EM_JS(double, safeInsetCss, (int edge), {
    if (!Module.mirvaldexSafeArea) {
        var probe = document.getElementById("safe-area");
        if (!probe) {
            return 0;
        }
        Module.mirvaldexSafeArea = getComputedStyle(probe);
    }
    var style = Module.mirvaldexSafeArea;
    return parseFloat([ style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom ][edge]) || 0;
});
// clang-format on

// The game ended (back on the main menu): the browser goes back past our entry and leaves the page;
// where there is nothing to go back to, the game starts afresh instead of freezing.
// clang-format off
EM_JS(void, leavePage, (), {
    history.go(history.state && history.state.mirvaldex ? -2 : -1);
    setTimeout(
        function() { location.reload(); }, 1000);
});
// clang-format on

Key keyOf(const char* key) {
    struct Named {
        const char* name;
        Key key;
    };
    static constexpr Named kKeys[] = {
        {"Escape", Key::Back}, {"Backspace", Key::Back}, {"BrowserBack", Key::Back},
        {"GoBack", Key::Back}, {"Enter", Key::Enter},    {" ", Key::Space},
        {"Tab", Key::Tab},     {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},  {"ArrowDown", Key::Down},
    };
    for (const Named& named : kKeys) {
        if (std::strcmp(named.name, key) == 0) {
            return named.key;
        }
    }
    return Key::Other;
}

class WebPlatform : public Platform {
public:
    ~WebPlatform() override {
        emscripten_html5_remove_all_event_listeners();
        if (context_ > 0) {
            emscripten_webgl_destroy_context(context_);
        }
    }

    bool open(const DirectorOptions& options) {
        EmscriptenWebGLContextAttributes attributes;
        emscripten_webgl_init_context_attributes(&attributes);
        // An alpha channel would let the page show through the canvas; a window's does not.
        attributes.alpha = EM_FALSE;
        attributes.depth = options.context.depth > 0;
        attributes.stencil = options.context.stencil > 0;
        attributes.antialias = options.context.multisamples > 0;
        attributes.premultipliedAlpha = EM_FALSE;
        attributes.majorVersion = 1;
        attributes.minorVersion = 0;
        // The renderer draws with WebGL 1 alone; turning every extension on would cost the start-up a
        // wait on the GPU for each.
        attributes.enableExtensionsByDefault = EM_FALSE;
        // Sized first, so that the context makes its drawing buffer once, at the size it keeps.
        fitCanvas();
        context_ = emscripten_webgl_create_context(kCanvas, &attributes);
        if (context_ <= 0 || emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS) {
            logError("cannot create a WebGL context on the page's canvas (%d)", static_cast<int>(context_));
            return false;
        }
        readSafeInsets();
        listen();
        installBackGuard();
        restartOnContextLoss();
        return true;
    }

    Size drawablePixels() const override {
        int width = 0;
        int height = 0;
        emscripten_get_canvas_element_size(kCanvas, &width, &height);
        return {static_cast<float>(width), static_cast<float>(height)};
    }

    SafeInsets safeInsets() const override { return insets_; }

    void pollEvents(std::vector<InputEvent>& events) override {
        // Both checked every frame: the safe area changes with a rotation too.
        bool resized = fitCanvas();
        if (readSafeInsets() || resized) {
            queue_.push_back({InputEvent::Type::Resized});
        }
        for (int presses = takeBackPresses(); presses > 0; --presses) {
            queue_.push_back({InputEvent::Type::KeyReleased, 0, {0.0f, 0.0f}, Key::Back});
        }
        if (!web::laterResourcesPending()) {
            events.insert(events.end(), queue_.begin(), queue_.end());
            queue_.clear();
            return;
        }
        // The player's input waits, in order, until the scenes it may lead to have their images.
        auto held = std::stable_partition(queue_.begin(), queue_.end(), isPlayerInput);
        events.insert(events.end(), held, queue_.end());
        queue_.erase(held, queue_.end());
    }

    void present() override {}  // the browser shows the canvas when the animation frame returns
    double seconds() const override { return emscripten_get_now() / 1000.0; }
    void sleep(double) override {}  // the animation frame paces the loop
    // A task of its own for the next step (Asyncify unwinds the stack and a timer brings it back).
    void yieldToEventLoop() override { emscripten_sleep(0); }

    bool runFrameLoop(const std::function<bool()>& frame) override {
        frame_ = frame;
        // Never returns: the stack stays as it is, and the page keeps the program alive.
        emscripten_set_main_loop_arg(&WebPlatform::animationFrame, this, 0, EM_TRUE);
        return true;
    }

private:
    static void animationFrame(void* platform) {
        auto* self = static_cast<WebPlatform*>(platform);
        double start = emscripten_get_now();
        bool goesOn = self->frame_();
        web::recordFrameTime(emscripten_get_now() - start);
        if (!goesOn) {
            emscripten_cancel_main_loop();
            leavePage();
        }
    }

    // The drawing buffer in device pixels (at most two per CSS pixel), so that a high-density screen
    // shows crisp art. Checked every frame: a rotation, a resize, a zoom or a move to a screen of another
    // density all change it, and not all of them send a resize event. True when it changed.
    bool fitCanvas() {
        double cssWidth = 0.0;
        double cssHeight = 0.0;
        emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
        double ratio = std::min(emscripten_get_device_pixel_ratio(), kMostPixelsPerCssPixel);
        int width = static_cast<int>(std::lround(cssWidth * ratio));
        int height = static_cast<int>(std::lround(cssHeight * ratio));
        cssSize_ = {static_cast<float>(cssWidth), static_cast<float>(cssHeight)};
        Size now = drawablePixels();
        if (width <= 0 || height <= 0 ||
            (width == static_cast<int>(now.width) && height == static_cast<int>(now.height))) {
            return false;
        }
        emscripten_set_canvas_element_size(kCanvas, width, height);
        return true;
    }

    // The safe area's insets in the drawable's pixels; true when they changed.
    bool readSafeInsets() {
        float pixelsPerCss = drawablePixels().width / std::max(cssSize_.width, 1.0f);
        auto edge = [pixelsPerCss](int which) {
            return static_cast<float>(safeInsetCss(which)) * pixelsPerCss;
        };
        SafeInsets now{edge(0), edge(1), edge(2), edge(3)};
        bool changed = now != insets_;
        insets_ = now;
        return changed;
    }

    Point normalised(long x, long y) const {
        float width = cssSize_.width > 0.0f ? cssSize_.width : 1.0f;
        float height = cssSize_.height > 0.0f ? cssSize_.height : 1.0f;
        return {static_cast<float>(x) / width, static_cast<float>(y) / height};
    }

    void push(InputEvent::Type type, int touchId, Point location = {0.0f, 0.0f}, Key key = Key::Other) {
        queue_.push_back({type, touchId, location, key});
    }

    void listen() {
        emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &WebPlatform::onTouch);
        emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &WebPlatform::onTouch);
        emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &WebPlatform::onTouch);
        emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &WebPlatform::onTouch);
        emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, &WebPlatform::onMouse);
        emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, &WebPlatform::onMouse);
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebPlatform::onMouse);
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                        &WebPlatform::onKeyDown);
        emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebPlatform::onKeyUp);
        emscripten_set_visibilitychange_callback(this, EM_FALSE, &WebPlatform::onVisibility);
    }

    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* platform) {
        auto* self = static_cast<WebPlatform*>(platform);
        using Type = InputEvent::Type;
        Type kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Type::TouchDown
                    : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Type::TouchMove
                    : type == EMSCRIPTEN_EVENT_TOUCHEND  ? Type::TouchUp
                                                         : Type::TouchCancel;
        for (int i = 0; i < event->numTouches; ++i) {
            const EmscriptenTouchPoint& touch = event->touches[i];
            if (touch.isChanged) {
                self->push(kind, static_cast<int>(touch.identifier),
                           self->normalised(touch.targetX, touch.targetY));
            }
        }
        // Handled: no scrolling, zooming, nor mouse events made up from the touch.
        return EM_TRUE;
    }

    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* platform) {
        auto* self = static_cast<WebPlatform*>(platform);
        using Type = InputEvent::Type;
        if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
            if (self->mouseDown_) {
                self->push(Type::TouchMove, -1, self->normalised(event->targetX, event->targetY));
            }
            return EM_FALSE;
        }
        if (event->button != 0 || (type == EMSCRIPTEN_EVENT_MOUSEUP && !self->mouseDown_)) {
            return EM_FALSE;
        }
        self->mouseDown_ = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
        self->push(self->mouseDown_ ? Type::TouchDown : Type::TouchUp, -1,
                   self->normalised(event->targetX, event->targetY));
        return EM_TRUE;
    }

    // The game's keys are the game's alone: Tab moves no focus out of the canvas, the arrows and Space
    // scroll nothing, Backspace leaves no page. A held key's repeats are not presses.
    static EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* event, void* platform) {
        Key key = keyOf(event->key);
        if (key != Key::Other && !event->repeat) {
            static_cast<WebPlatform*>(platform)->queue_.push_back(
                {InputEvent::Type::KeyPressed, 0, {0.0f, 0.0f}, key, event->shiftKey == EM_TRUE});
        }
        return key != Key::Other;
    }

    static EM_BOOL onKeyUp(int, const EmscriptenKeyboardEvent* event, void* platform) {
        Key key = keyOf(event->key);
        static_cast<WebPlatform*>(platform)->push(InputEvent::Type::KeyReleased, 0, {0.0f, 0.0f}, key);
        return key != Key::Other;
    }

    // A hidden page gets no animation frames: its queued Background waits for the page's return (and
    // arrives just before the Foreground), so the sounds are paused here at once. The director is not
    // called from here, as a save may hold its frame in the middle.
    static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* platform) {
        if (event->hidden) {
            Audio::instance().pauseAll();
        }
        static_cast<WebPlatform*>(platform)->push(
            event->hidden ? InputEvent::Type::Background : InputEvent::Type::Foreground, 0);
        return EM_FALSE;
    }

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    Size cssSize_{1.0f, 1.0f};
    SafeInsets insets_;
    bool mouseDown_ = false;
    std::vector<InputEvent> queue_;
    std::function<bool()> frame_;
};

}  // namespace

std::unique_ptr<Platform> Platform::create(const DirectorOptions& options) {
    auto platform = std::make_unique<WebPlatform>();
    if (!platform->open(options)) {
        return nullptr;
    }
    return platform;
}

// Never asked: in the browser the data folder's lock does not refuse (each tab has its own file system).
void Platform::showMessage(const DirectorOptions& /*options*/, const std::string& /*text*/) {}

}  // namespace mv
