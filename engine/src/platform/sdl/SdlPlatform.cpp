// The SDL platform: a window with a GLES2 context, SDL events as plain input events, the clock.
#include <SDL.h>

#include <cmath>
#include <cstdlib>

#include "core/Platform.h"
#include "engine/Log.h"

namespace mv {

namespace {

Key keyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
        case SDLK_BACKSPACE:
            return Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return Key::Other;
    }
}

// The current driver is null until video has started, so this is asked after SDL_InitSubSystem.
bool hasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0;
}

class SdlPlatform : public Platform {
public:
    // The context goes before the window it was made for, and both before the video subsystem.
    // Either may be null when open() stopped early.
    ~SdlPlatform() override {
        if (context_) {
            SDL_GL_DeleteContext(context_);
        }
        if (window_) {
            SDL_DestroyWindow(window_);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    bool open(const DirectorOptions& options) {
        // Headless runs want no screen (nor sound card: see Audio::open); drivers the user names still win.
        if (options.headless && std::getenv("SDL_VIDEODRIVER") == nullptr) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        }
        // Read when SDL starts its events, so set before that. With "1" Ctrl+C keeps its usual
        // effect on the process; with "0" SDL catches the signal and reports it as SDL_QUIT, which
        // becomes a Quit event.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, options.defaultSignals ? "1" : "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            logError("cannot start video: %s", SDL_GetError());
            return false;
        }
        if (!options.headless && !hasDisplay()) {
            // SDL falls back to drivers that show nothing: a window asked for would play unseen.
            logError("no display found (use --headless for a run without a window)");
            return false;
        }
        // SDL picks the window's pixel format from these attributes, so they must all be set
        // before SDL_CreateWindow; later changes would not reach this window.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        const ContextAttributes& bits = options.context;
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, bits.red);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, bits.green);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, bits.blue);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, bits.alpha);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, bits.depth);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, bits.stencil);
        // SDL wants a switch as well as a count: 4 samples give 1 and 4, none gives 0 and 0.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, bits.multisamples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, bits.multisamples);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        // A headless run still needs a window to carry its GL context, so it gets a hidden one.
        flags |= options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
        int width = options.windowWidth;
        int height = options.windowHeight;
        if (options.fullscreen && !options.headless) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
            // The first scene is laid out at once, before a window manager may report the screen's size.
            SDL_DisplayMode desktop;
            // If the desktop's mode cannot be read, the size from the options stands.
            if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
                width = desktop.w;
                height = desktop.h;
            }
        }
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, flags);
        if (!window_) {
            logError("cannot open the window: %s", SDL_GetError());
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            logError("cannot create an OpenGL ES 2.0 context: %s", SDL_GetError());
            return false;
        }
        // With a window, swaps wait for the screen's refresh; a headless run asks for no wait, so
        // its frames are not held to that pace.
        SDL_GL_SetSwapInterval(options.headless ? 0 : 1);
        return true;
    }

    // Real pixels, which on a high-density screen outnumber the window's own units: an 800 by 600
    // window at double density gives 1600 by 1200.
    Size drawablePixels() const override {
        int width = 0;
        int height = 0;
        SDL_GL_GetDrawableSize(window_, &width, &height);
        return {static_cast<float>(width), static_cast<float>(height)};
    }

    // Appends to the list without clearing it, so what the caller left there stays in front. Each
    // SDL event adds one entry at most.
    void pollEvents(std::vector<InputEvent>& events) override {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            translate(event, events);
        }
    }

    void present() override { SDL_GL_SwapWindow(window_); }
    double seconds() const override {
        return static_cast<double>(SDL_GetPerformanceCounter()) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }
    void sleep(double seconds) override { SDL_Delay(static_cast<Uint32>(seconds * 1000.0)); }
    void waitForEvents(double seconds) override {
        if (seconds > 0.0) {
            (void)SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000.0)));
        }
    }

private:
    // Mouse positions come in window units, not drawable pixels, so the window's size is the
    // divisor: x 200 in a window 800 wide gives 0.25. A position outside the window falls below 0
    // or above 1.
    Point normalised(int x, int y) const {
        int width = 1;
        int height = 1;
        SDL_GetWindowSize(window_, &width, &height);
        return {static_cast<float>(x) / static_cast<float>(width),
                static_cast<float>(y) / static_cast<float>(height)};
    }

    void translate(const SDL_Event& event, std::vector<InputEvent>& events) {
        using Type = InputEvent::Type;
        switch (event.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                events.push_back({Type::Quit});
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                events.push_back({Type::Background});
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                events.push_back({Type::Foreground});
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    events.push_back({Type::Background});
                } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                    events.push_back({Type::Foreground});
                } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    events.push_back({Type::Resized});
                } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    events.push_back({Type::Exposed});
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touch screens also send mouse events made from the touches: the finger events count.
                if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                    events.push_back({event.type == SDL_MOUSEBUTTONDOWN ? Type::TouchDown : Type::TouchUp, -1,
                                      normalised(event.button.x, event.button.y)});
                }
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK)) {
                    events.push_back({Type::TouchMove, -1, normalised(event.motion.x, event.motion.y)});
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
                    Type type = event.type == SDL_FINGERDOWN ? Type::TouchDown
                                : event.type == SDL_FINGERUP ? Type::TouchUp
                                                             : Type::TouchMove;
                    events.push_back(
                        {type, static_cast<int>(event.tfinger.fingerId), {event.tfinger.x, event.tfinger.y}});
                }
                break;
            case SDL_KEYDOWN:
                // A held key's repeats are not presses: what repeats (a clock's button) keeps its own beat.
                if (event.key.repeat == 0) {
                    events.push_back({Type::KeyPressed,
                                      0,
                                      {0.0f, 0.0f},
                                      keyOf(event.key.keysym.sym),
                                      (event.key.keysym.mod & KMOD_SHIFT) != 0});
                }
                break;
            case SDL_KEYUP:
                events.push_back({Type::KeyReleased, 0, {0.0f, 0.0f}, keyOf(event.key.keysym.sym)});
                break;
            default:
                break;
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace

std::unique_ptr<Platform> Platform::create(const DirectorOptions& options) {
    auto platform = std::make_unique<SdlPlatform>();
    // On failure the half-opened platform is destroyed on return, which releases whatever open()
    // had made.
    if (!platform->open(options)) {
        return nullptr;
    }
    return platform;
}

// Needs no open platform. SDL counts the starts of a subsystem, so the quit at the end balances
// the start here and leaves video running for anyone else who started it.
void Platform::showMessage(const DirectorOptions& options, const std::string& text) {
    // Nobody would close a box shown to a headless run.
    if (options.headless) {
        return;
    }
    // Ctrl+C in the terminal still ends a run whose box is open.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return;
    }
    if (hasDisplay()) {
        // Blocks until the box is closed.
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, options.title.c_str(), text.c_str(), nullptr);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace mv
