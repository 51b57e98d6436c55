// The director: view, scenes and the main loop.
//
// [SECTION] Set-up  [SECTION] View  [SECTION] Scenes  [SECTION] Loop  [SECTION] Input
#include "engine/Director.h"

#include <glm/gtc/matrix_transform.hpp>
#include <thread>

#include "FrameSignature.h"
#include "NoticeBanner.h"
#include "Platform.h"
#include "SceneFade.h"
#include "TextCache.h"
#include "engine/Announcer.h"
#include "engine/Assert.h"
#include "engine/Audio.h"
#include "engine/AutoreleasePool.h"
#include "engine/CountingRenderer.h"
#include "engine/Files.h"
#include "engine/Language.h"
#include "engine/Log.h"
#include "engine/RecordingRenderer.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"

namespace mv {

namespace {

// Beside a portrait play area: a calm deep blue, quieter than any sky the scenes draw.
constexpr Color4F kBandColor{0.11f, 0.15f, 0.24f, 1.0f};

// Longer than any step of the scenes' own timers (the egg's tenth of a second), so that a scene that
// changes on such a timer never rests.
constexpr double kQuietSeconds = 0.5;
// How often a resting loop still runs the scene's updates.
constexpr double kRestingFrameSeconds = 0.25;
// The longest frame time handed to updates and actions: a stall moves nothing further than this.
constexpr double kLongestFrameSeconds = 0.25;

// The origin is the lower left corner with y pointing up, so a visible size of 640 by 960 puts
// (640, 960) in the upper right corner. Depth beyond 1024 either way is cut off.
Mat4 projectionFor(Size visible) {
    return glm::ortho(0.0f, visible.width, 0.0f, visible.height, -1024.0f, 1024.0f);
}

}  // namespace

// [SECTION] Set-up

Director* Director::getInstance() {
    // Never destroyed: nodes that outlive main's scope still find their managers.
    static Director* instance = new Director();
    return instance;
}

Director::Director() : onScreen_(std::make_unique<FrameSignature>()) {}

Director::~Director() = default;

bool Director::init(const DirectorOptions& options) {
    if (initialised_) {
        shutdown();
    }
    options_ = options;
    if (!options.resources.empty()) {
        Files::setResourceRoot(options.resources);
    }
    if (!options.data.empty()) {
        Files::setWritablePath(options.data);
    }
    if (!options.language.empty()) {
        Language::setOverride(options.language);
    }
    setDrawablePixels({static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)});
    if (options.renderer == RendererKind::Recording) {
        renderer_ = std::make_unique<RecordingRenderer>();
    } else if (options.renderer == RendererKind::Counting) {
        renderer_ = std::make_unique<CountingRenderer>();
    } else {
        platform_ = Platform::create(options);
        if (platform_) {
            // In the browser, making the context and building the shaders are long steps, each a task of
            // its own; the GPU process builds the shaders while the page is free.
            yieldToEventLoop();
            renderer_ = createGlesRenderer(options.headless, [this] { yieldToEventLoop(); });
        }
        if (!renderer_) {
            platform_.reset();
            return false;
        }
        setDrawablePixels(platform_->drawablePixels(), platform_->safeInsets());
    }
    Audio::instance().open(options.headless);
    ending_ = false;
    animating_ = true;
    frames_ = 0;
    onScreen_->forget();
    initialised_ = true;
    return true;
}

void Director::shutdown() {
    events_.cancelTouches();
    focus_.shutdown();
    if (running_) {
        running_->onExit();
        running_->cleanup();
    }
    running_.reset();
    pending_.reset();
    fade_.reset();
    notice_.reset();
    drawList_.clear();
    AutoreleasePool::instance().drain();
    // GPU copies of textures go before the context does.
    TextCache::instance().clear();
    TextureCache::instance().clear();
    renderer_.reset();
    platform_.reset();
    Audio::instance().close();
    initialised_ = false;
#ifndef NDEBUG
    if (int alive = Object::liveCount(); alive > 0) {
        logError("%d engine objects still alive at shutdown (held by a Ref or never released?)", alive);
    }
#endif
}

void Director::setLifecycleHandlers(std::function<void()> toBackground, std::function<void()> toForeground) {
    toBackground_ = std::move(toBackground);
    toForeground_ = std::move(toForeground);
}

// [SECTION] View

void Director::setDesignResolution(const Size& design) {
    design_ = design;
    view_ = ViewLayout(view_.drawablePixels(), design_.width, minVisibleHeight_, view_.safeInsets());
}

void Director::setMinVisibleHeight(float height) {
    minVisibleHeight_ = height;
    view_ = ViewLayout(view_.drawablePixels(), design_.width, minVisibleHeight_, view_.safeInsets());
}

ViewLayout Director::getViewLayout() const {
    const Size laidOut = running_ ? running_->getContentSize() : view_.visibleSize();
    if (laidOut == view_.visibleSize() || laidOut.width <= 0.0f || laidOut.height <= 0.0f) {
        return view_;
    }
    return ViewLayout::fitting(view_.drawablePixels(), laidOut, view_.safeInsets());
}

Mat4 Director::getProjectionMatrix() const {
    return projectionFor(getViewLayout().visibleSize());
}

void Director::setDrawablePixels(Size drawablePixels, SafeInsets insets) {
    if (drawablePixels.width > 0.0f && drawablePixels.height > 0.0f) {
        view_ = ViewLayout(drawablePixels, design_.width, minVisibleHeight_, insets);
    }
}

// [SECTION] Scenes

void Director::runWithScene(Scene* scene) {
    MV_ASSERT(scene != nullptr, "runWithScene of null (a failed createScene?)");
    if (running_) {
        // With a scene already running, the new one waits for the next frame like any other
        // replacement.
        replaceScene(scene);
        return;
    }
    running_ = scene;
    running_->onEnter();
}

void Director::replaceScene(Scene* scene) {
    MV_ASSERT(scene != nullptr, "replaceScene of null (a failed createScene?)");
    // A running fade is dropped, and if it had not switched yet, its scene is never entered. The
    // change itself waits for applyPendingScene(), so a scene may ask for its own replacement from
    // a callback without being released in the middle of it.
    fade_.reset();
    pending_ = scene;
}

void Director::replaceScene(Scene* scene, float fadeSeconds) {
    MV_ASSERT(scene != nullptr, "replaceScene of null (a failed createScene?)");
    pending_.reset();
    if (fade_ && !fade_->hasSwitched()) {
        switchTo(fade_->next());  // a second change during a fade: the first one completes at once
    }
    fade_ = std::make_unique<SceneFade>(scene, fadeSeconds);
    events_.cancelTouches();
    // The child is leaving: what the old scene was saying stops now, not when the white hides it.
    Audio::instance().stopPhrase();
}

Scene* Director::getRunningScene() const {
    return running_.get();
}

bool Director::isInTransition() const {
    return fade_ != nullptr || pending_;
}

void Director::switchTo(Scene* next) {
    Ref<Scene> keep = next;
    events_.cancelTouches();
    // A phrase belongs to the scene that said it; the new one may speak as it enters.
    Audio::instance().stopPhrase();
    focus_.sceneChanged();
    if (running_) {
        running_->onExit();
        running_->cleanup();
    }
    running_ = next;
    // What only the old scene showed goes now; what the new one shares stays loaded.
    TextCache::instance().removeUnused();
    TextureCache::instance().removeUnused();
    running_->onEnter();
}

void Director::applyPendingScene(float dt) {
    if (pending_) {
        // Moved out before switching, so a replaceScene() called from the scenes' exit or enter
        // callbacks is kept for a later frame and not wiped here.
        Ref<Scene> next = std::move(pending_);
        pending_.reset();
        switchTo(next.get());
    }
    if (fade_) {
        // The switch happens partway through the fade, which stays in place afterwards until
        // runFrame() finds it finished.
        if (fade_->advance(dt)) {
            switchTo(fade_->next());
        }
    }
}

// [SECTION] Loop

void Director::runFrame(float dt, bool draw) {
    handlePlatformEvents();
    advance(dt, draw ? Drawing::Always : Drawing::Never);
}

bool Director::handlePlatformEvents() {
    if (!platform_) {
        return false;
    }
    std::vector<InputEvent> events;
    platform_->pollEvents(events);
    for (const InputEvent& event : events) {
        handleWindowInput(event);
    }
    return !events.empty();
}

void Director::advance(float dt, Drawing drawing) {
    if (animating_ && !ending_) {
        applyPendingScene(dt);
        scheduler_.update(dt);
        actions_.update(dt);
        focus_.update(isInTransition() ? nullptr : running_.get(), dt, events_.isTouching());
        passNoticeTime(dt);
        if (drawing != Drawing::Never) {
            drawScene(true, redrawEveryFrame_ ? Drawing::Always : drawing);
        }
        if (fade_ && fade_->isFinished()) {
            fade_.reset();
        }
        ++frames_;
    }
    Announcer::instance().flush();
    AutoreleasePool::instance().drain();
}

void Director::drawScene(bool present, Drawing drawing) {
    if (!renderer_) {
        return;
    }
    const ViewLayout shown = getViewLayout();
    drawList_.clear();
    drawList_.setProjection(projectionFor(shown.visibleSize()));
    if (running_) {
        running_->visit(drawList_, Mat4(1.0f), 255);
    }
    focus_.draw(drawList_);
    if (fade_) {
        ColorLayer& overlay = fade_->overlay();
        overlay.setContentSize(shown.visibleSize());
        overlay.visit(drawList_, Mat4(1.0f), 255);
    }
    if (notice_) {
        notice_->draw(drawList_, shown.visibleSize());
    }
    const Size& drawable = shown.drawablePixels();
    const RenderTarget target{static_cast<int>(drawable.width), static_cast<int>(drawable.height),
                              shown.playArea(), kBlack4F, kBandColor};
    if (present) {
        if (drawing == Drawing::WhenChanged) {
            if (!onScreen_->changes(drawList_, target)) {
                return;
            }
        } else {
            onScreen_->forget();
        }
        lastChangeAt_ = lastStep_;
    }
    renderer_->render(drawList_, target);
    if (present && platform_) {
        platform_->present();
    }
}

void Director::showNotice(const std::string& words) {
    if (initialised_) {
        notice_ = std::make_unique<NoticeBanner>(words);
    }
}

const Node* Director::getNotice() const {
    return notice_ ? notice_->node() : nullptr;
}

// Its time runs only while a scene shows under it, so that a notice from before the first scene is
// seen for as long as any other; one whose time is up goes before the frame is drawn, which so never
// names a node that is gone.
void Director::passNoticeTime(float dt) {
    if (notice_ && running_) {
        notice_->advance(dt);
        if (notice_->isFinished()) {
            notice_.reset();
        }
    }
}

Image Director::screenshot() {
    // Redrawn rather than read after the swap, when the back buffer's content is undefined.
    drawScene(false);
    return renderer_ ? renderer_->readPixels() : Image{};
}

bool Director::goesOn() const {
    bool limitReached = options_.frames > 0 && frames_ >= static_cast<std::uint64_t>(options_.frames);
    return !ending_ && !limitReached;
}

bool Director::isResting() const {
    if (options_.fixedFrameTime > 0.0 || redrawEveryFrame_) {
        return false;
    }
    if (!animating_) {
        return true;
    }
    return !fade_ && !pending_ && !actions_.hasRunning() && !events_.isTouching() &&
           !focus_.needsEveryFrame() && !scheduler_.needsEveryFrame() &&
           lastStep_ - lastChangeAt_ >= kQuietSeconds;
}

bool Director::step() {
    const double now = platform_ ? platform_->seconds() : simulatedClock_ += interval_;
    if (options_.fixedFrameTime > 0.0) {
        lastStep_ = now;
        runFrame(static_cast<float>(options_.fixedFrameTime));
        return goesOn();
    }
    const bool resting = isResting();
    const bool woken = handlePlatformEvents();
    if (resting && !woken && now < lastStep_ + kRestingFrameSeconds) {
        return goesOn();
    }
    // Time spent resting moved nothing: what an event starts begins with one frame's time.
    const double elapsed = resting && woken ? std::min(now - lastStep_, interval_) : now - lastStep_;
    lastStep_ = now;
    advance(static_cast<float>(std::min(elapsed, kLongestFrameSeconds)), Drawing::WhenChanged);
    return goesOn();
}

void Director::yieldToEventLoop() {
    if (platform_) {
        platform_->yieldToEventLoop();
    }
}

int Director::run() {
    lastStep_ = platform_ ? platform_->seconds() : simulatedClock_;
    lastChangeAt_ = lastStep_;
    if (platform_ && platform_->runFrameLoop([this] { return step(); })) {
        return 0;
    }
    while (true) {
        double start = platform_ ? platform_->seconds() : 0.0;
        if (!step()) {
            break;
        }
        if (platform_ && isResting()) {
            platform_->waitForEvents(lastStep_ + kRestingFrameSeconds - platform_->seconds());
            continue;
        }
        // A stopped loop only waits for events, headless or not.
        if (platform_ && (!options_.headless || !animating_)) {
            double spare = interval_ - (platform_->seconds() - start);
            if (spare > 0.0) {
                platform_->sleep(spare);
            }
        }
    }
    if (!options_.screenshot.empty()) {
        if (!screenshot().savePng(options_.screenshot)) {
            return 1;
        }
        logInfo("screenshot saved to %s", options_.screenshot.c_str());
    }
    return 0;
}

// [SECTION] Input

void Director::handleWindowInput(InputEvent event) {
    using Type = InputEvent::Type;
    if (event.type == Type::TouchDown || event.type == Type::TouchMove || event.type == Type::TouchUp) {
        const ViewLayout shown = getViewLayout();
        if (event.type == Type::TouchDown && !shown.inPlayArea(event.location)) {
            return;  // the bands show nothing to touch; the touch's moves and lift find no claim either
        }
        // From here on, locations are in design units, which is what handleInput() expects from
        // its callers.
        event.location = shown.toDesign(event.location);
    }
    handleInput(event);
}

void Director::handleInput(const InputEvent& event) {
    Node* scene = isInTransition() ? nullptr : running_.get();
    switch (event.type) {
        case InputEvent::Type::TouchDown:
            focus_.touchBegan();
            events_.touchBegan(scene, event.touchId, event.location);
            break;
        case InputEvent::Type::TouchMove:
            events_.touchMoved(event.touchId, event.location);
            break;
        case InputEvent::Type::TouchUp:
            events_.touchEnded(event.touchId, event.location);
            break;
        case InputEvent::Type::TouchCancel:
            events_.touchCancelled(event.touchId);
            break;
        case InputEvent::Type::KeyPressed:
            focus_.keyPressed(scene, event.key, event.shift);
            break;
        case InputEvent::Type::KeyReleased:
            focus_.keyReleased(event.key);
            events_.keyReleased(scene, event.key);
            break;
        case InputEvent::Type::Quit:
            end();
            break;
        case InputEvent::Type::Background:
            events_.cancelTouches();
            if (toBackground_) {
                toBackground_();
            } else {
                stopAnimation();
                Audio::instance().pauseAll();
            }
            break;
        case InputEvent::Type::Foreground:
            onScreen_->forget();  // a platform may have dropped what the window showed
            if (toForeground_) {
                toForeground_();
            } else {
                startAnimation();
                Audio::instance().resumeAll();
            }
            break;
        case InputEvent::Type::Resized:
            if (platform_) {
                setDrawablePixels(platform_->drawablePixels(), platform_->safeInsets());
            }
            break;
        case InputEvent::Type::Exposed:
            onScreen_->forget();
            break;
    }
}

}  // namespace mv
