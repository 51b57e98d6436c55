// The SDL platform piece on the offscreen driver: keys and the mouse become plain input, the
// window keeps the fixed-width view, and the app's background and foreground stop and start the loop.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/Audio.h"
#include "engine/BasicActions.h"
#include "engine/Director.h"
#include "engine/FocusOrder.h"
#include "engine/HeadlessDriver.h"
#include "engine/KeyListener.h"
#include "engine/Node.h"
#include "engine/TouchListener.h"
#include "engine/ui/Button.h"
#include "engine_test_support.h"

namespace mv {
namespace {

// Events go through SDL's own queue, so a push alone changes nothing: a test pushes, steps the
// driver so that the queue is read, and only then checks the result.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogQuiet(true);
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without a
        // working driver.
        ASSERT_TRUE(driver_.ok());
        scene_ = Scene::create();
        driver_.show(scene_);
        auto* keys = KeyListener::create();
        keys->onReleased = [this](Key key) { keys_.push_back(key); };
        scene_->addKeyListener(keys);
    }
    // SDL copies the event into its queue, so a local one is enough. It returns 1 when the event
    // was queued, 0 when a filter dropped it and a negative number on an error. The assertion ends
    // only this helper, not the test that called it.
    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void keyUp(SDL_Keycode code) {
        SDL_Event event{};
        event.type = SDL_KEYUP;
        event.key.keysym.sym = code;
        push(event);
    }
    // A repeat other than 0 marks the event as one that a held key produces by itself, not as a
    // new press.
    void keyDown(SDL_Keycode code, Uint16 modifiers = KMOD_NONE, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = code;
        event.key.keysym.mod = modifiers;
        event.key.repeat = repeat;
        push(event);
    }
    void mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        // SDL_Event is a union, and motion and button events lay out their fields differently, so
        // each type has to be filled in through its own member.
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        push(event);
    }

    HeadlessDriver driver_;
    Scene* scene_ = nullptr;
    std::vector<Key> keys_;
};

TEST_F(PlatformTest, EscapeAndroidBackAndBackspaceAreAllTheBackKey) {
    // Three different codes become Back, Return shows that a key with its own meaning keeps it,
    // and the letter shows that the rest end up as Other.
    for (SDL_Keycode code : {SDLK_ESCAPE, SDLK_AC_BACK, SDLK_BACKSPACE, SDLK_RETURN, SDLK_a}) {
        keyUp(code);
    }
    driver_.step();
    EXPECT_EQ(keys_, (std::vector<Key>{Key::Back, Key::Back, Key::Back, Key::Enter, Key::Other}));
}

// Tab moves the focus once per press, however long the key is held; with Shift it goes back.
TEST_F(PlatformTest, KeyPressesComeOnceWithShiftAndTabMovesTheFocus) {
    std::vector<Node*> buttons;
    for (float x : {100.0f, 200.0f, 300.0f}) {
        Button* button = Button::create(engine_test::solidImage("platform-button", 40, 40, {0, 0, 255, 255}));
        button->setPosition({x, 400.0f});
        scene_->addChild(button);
        buttons.push_back(button);
    }
    FocusOrder* order = FocusOrder::create();
    // The list is copied into the function, so the order does not depend on the local vector.
    order->nodes = [buttons] { return buttons; };
    scene_->setFocusOrder(order);
    driver_.step();
    Focus& focus = driver_.director().getFocus();
    keyDown(SDLK_TAB);  // shows the ring
    keyDown(SDLK_TAB);
    // The two repeats must be ignored. If they counted, the focus would go on from buttons[1] to
    // buttons[2] and round to buttons[0].
    keyDown(SDLK_TAB, KMOD_NONE, 1);
    keyDown(SDLK_TAB, KMOD_NONE, 1);
    driver_.step();
    EXPECT_EQ(focus.current(), buttons[1]);
    keyDown(SDLK_TAB, KMOD_LSHIFT);
    driver_.step();
    EXPECT_EQ(focus.current(), buttons[0]);
    // Shift and Tab went back to the button at 100, so the nearest one to the right is the one at
    // 200, buttons[1].
    keyDown(SDLK_RIGHT);
    driver_.step();
    EXPECT_EQ(focus.current(), buttons[1]);
}

TEST_F(PlatformTest, TheMouseIsATouchInDesignUnits) {
    std::vector<Point> seen;
    auto* listener = TouchListener::create();
    listener->onBegan = [&seen](const Touch& touch) {
        seen.push_back(touch.getLocation());
        return true;
    };
    listener->onMoved = [&seen](const Touch& touch) { seen.push_back(touch.getLocation()); };
    listener->onEnded = [&seen](const Touch& touch) { seen.push_back(touch.getLocation()); };
    scene_->addTouchListener(listener);
    // The window is 800 high and one pixel is one unit, so y is turned over: 800 - 200 = 600 here
    // and 800 - 300 = 500 for the release. x stays as it is.
    mouse(SDL_MOUSEBUTTONDOWN, 240, 200);  // window pixels, y down
    mouse(SDL_MOUSEMOTION, 250, 300);
    mouse(SDL_MOUSEBUTTONUP, 250, 300);
    driver_.step();
    ASSERT_EQ(seen.size(), 3u);
    engine_test::expectNear(seen[0], {240.0f, 600.0f});
    engine_test::expectNear(seen[2], {250.0f, 500.0f});
}

TEST_F(PlatformTest, TouchScreenFingersAreTouchesToo) {
    std::vector<Point> seen;
    auto* listener = TouchListener::create();
    listener->onBegan = [&seen](const Touch& touch) {
        seen.push_back(touch.getLocation());
        return true;
    };
    listener->onEnded = [&seen](const Touch& touch) { seen.push_back(touch.getLocation()); };
    scene_->addTouchListener(listener);
    // Both events wait in the queue and are handled in one step, in the order they were pushed.
    for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = 7;
        // Scaled to the 480 x 800 view this gives 0.25 * 480 = 120 across and, with y turned over,
        // (1 - 0.75) * 800 = 200 up.
        event.tfinger.x = 0.25f;  // normalised to the window, y down
        event.tfinger.y = 0.75f;
        push(event);
    }
    driver_.step();
    ASSERT_EQ(seen.size(), 2u);
    engine_test::expectNear(seen[0], {120.0f, 200.0f});
    engine_test::expectNear(seen[1], {120.0f, 200.0f});
}

TEST_F(PlatformTest, TheWindowIsMirvaldexWithTheFixedWidthView) {
    Director& director = driver_.director();
    EXPECT_EQ(director.getVisibleSize(), (Size{480.0f, 800.0f}));
    EXPECT_EQ(director.getVisibleOrigin(), Point(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(director.getContentScaleFactor(), 2.0f);
    // SDL gives the window of the GL context current on this thread. The stencil size below is
    // also read from that context, so both need the driver to have made one.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Mirvaldex");
    int stencil = 0;
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
    EXPECT_EQ(stencil, 8);
}

TEST_F(PlatformTest, GoingToTheBackgroundStopsTheLoopAndPausesAudio) {
    Node* node = Node::create();
    scene_->addChild(node);
    // 60 units in one second is one unit a frame at 60 frames a second, which lets the position
    // count the frames that really ran.
    node->runAction(MoveBy::create(1.0f, {60.0f, 0.0f}));
    SDL_Event minimised{};
    minimised.type = SDL_WINDOWEVENT;
    minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
    push(minimised);
    // Half a second of steps with the loop stopped: the action must not advance at all, hence the
    // exact 0 below.
    driver_.step(30);
    EXPECT_FALSE(driver_.director().isAnimating());
    EXPECT_TRUE(Audio::instance().isPaused());
    EXPECT_EQ(node->getPositionX(), 0.0f);
    SDL_Event back{};
    back.type = SDL_APP_DIDENTERFOREGROUND;
    push(back);
    driver_.step(30);
    EXPECT_TRUE(driver_.director().isAnimating());
    EXPECT_FALSE(Audio::instance().isPaused());
    // Thirty steps would give 30 units. The tolerance of one unit allows for the single frame that
    // is spent reading the event.
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1.0f);  // the first frame back polls, then moves on
}

// A process that drives frames by hand has no loop to read a quit event: `timeout` and Ctrl-C must
// still end it, as they end the game.
TEST(DrivenProcess, EndsOnSigterm) {
    // The child reports through this pipe once its driver exists. Without waiting for that, the
    // signal could arrive before SDL was set up and end the child in the ordinary way, which would
    // prove nothing.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        HeadlessDriver driver;
        char started = driver.ok() ? 1 : 0;
        (void)::write(ready[1], &started, 1);
        // Has no exit of its own, so the child never returns into the test runner. Only a signal
        // can end it.
        for (;;) {
            driver.step();
        }
    }
    char started = 0;
    // Blocks until the child has written its byte. A 1 means the driver works; a 0 stops the test
    // here.
    ASSERT_EQ(::read(ready[0], &started, 1), 1);
    ASSERT_EQ(started, 1) << "no GL context in the child";
    ::kill(child, SIGTERM);
    int status = 0;
    auto waitedFor = std::chrono::steady_clock::now();
    // With WNOHANG, waitpid returns 0 while the child still runs, so this polls every 10 ms
    // instead of hanging. After 20 seconds the child is killed outright and reaped, and the test
    // fails.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - waitedFor > std::chrono::seconds(20)) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            FAIL() << "SIGTERM did not end the driven process";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The child must have died of SIGTERM itself. An ordinary exit, even with status 0, does not
    // count.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
    ::close(ready[0]);
    ::close(ready[1]);
}

}  // namespace
}  // namespace mv
