// Renders the clocks headless for the README: every face look of the analog clock, every button view
// of the digital clock, and a drag in progress. Usage: clockshots OUTPUT_FOLDER
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "clocks/CircleClock.h"
#include "clocks/DigitalClock.h"
#include "engine/HeadlessDriver.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "tools/shots/Shots.h"

namespace {

// Draws three pictures of the clocks and saves them as PNG files in the folder given on the
// command line. Two of them are still scenes, built in full by a function that returns the scene
// for `main` to show and save. The drag needs a scene that is already on show, so its function
// also takes the driver, sends the touches and saves the picture itself. All three start from the
// same plain sky scene and place their clocks on the layer it hands back.
constexpr mv::Color4B kSky{214, 232, 244, 255};

// `layer` is an output: callers pass a null pointer and add their clocks to the node it is set to.
mv::Scene* plainScene(mv::Node*& layer) {
    return shots::plainScene(kSky, layer);
}

// One clock per face look, each at another time, in a grid two wide whose rows share the picture's
// height (four rows of eight looks 195 units apart; more rows closer together, with smaller clocks).
mv::Scene* faceLookGrid() {
    mv::Node* layer = nullptr;
    mv::Scene* scene = plainScene(layer);
    const int times[][2] = {{10, 10}, {3, 40}, {7, 25}, {12, 0}, {4, 50}, {9, 15}, {1, 35}, {6, 5}};
    constexpr float kTopRow = 708.0f;
    constexpr float kBottomRow = 123.0f;
    constexpr float kRowStep = 195.0f;
    int rows = static_cast<int>(faceLooks().size() + 1) / 2;
    float step =
        rows > 1 ? std::min(kRowStep, (kTopRow - kBottomRow) / static_cast<float>(rows - 1)) : kRowStep;
    float size = step / kRowStep;
    int place = 0;
    for (const FaceLook& look : faceLooks()) {
        mv::Point centre{120.0f + 240.0f * static_cast<float>(place % 2),
                         kTopRow - step * static_cast<float>(place / 2)};
        const int* time = times[static_cast<std::size_t>(place) % std::size(times)];
        CircleClock* clock = CircleClock::create();
        clock->setView(look.view, ClockArrows::BothHands);
        clock->setTime(time[0], time[1]);
        clock->setPosition(centre);
        clock->setScale(0.42f * size);
        layer->addChild(clock);
        shots::caption(layer, "look " + std::to_string(static_cast<int>(look.view)),
                       centre + mv::Point(0.0f, -100.0f * size));
        ++place;
    }
    return scene;
}

// The four button views, the highlights the lessons use with them, and a dimmed clock.
mv::Scene* digitalViews() {
    mv::Node* layer = nullptr;
    mv::Scene* scene = plainScene(layer);
    struct Shown {
        DigitalClockView view;
        bool hours, minutes, controls;
        int hour, minute;
        const char* text;
    };
    const Shown shown[] = {
        {DigitalClockView::NoButtons, true, true, true, 7, 5, "view 0: no buttons"},
        {DigitalClockView::HourButtons, true, false, true, 19, 30, "view 1: hour buttons, hours red"},
        {DigitalClockView::MinuteButtons, false, true, true, 9, 45, "view 2: minute buttons, minutes red"},
        {DigitalClockView::AllButtons, true, true, true, 12, 0, "view 3: all buttons"},
        {DigitalClockView::AllButtons, true, true, false, 23, 59, "controls off: dimmed"},
    };
    float y = 718.0f;
    for (const Shown& s : shown) {
        DigitalClock* clock = DigitalClock::create();
        clock->setView(s.view, s.hours, s.minutes);
        clock->setControlsTouchEnabled(s.controls);
        clock->setTime(s.hour, s.minute);
        clock->setPosition(240.0f, y);
        clock->setScale(0.8f);
        layer->addChild(clock);
        shots::caption(layer, s.text, {240.0f, y - 68.0f});
        // Five rows 153 apart run from y = 718 down to 718 - 4 x 153 = 106, with the last caption
        // at 38. Another entry in the table would need a smaller step.
        y -= 153.0f;
    }
    return scene;
}

// A minute hand dragged from 10:15 to 10:35: the hour hand has followed at one twelfth, and the clock
// beside it shows the time the drag would make.
bool dragInProgress(mv::HeadlessDriver& driver, const std::string& path) {
    mv::Node* layer = nullptr;
    mv::Scene* scene = plainScene(layer);
    CircleClock* clock = CircleClock::create();
    clock->setView(ClockBodyView::AllHoursMinuteNumbers, ClockArrows::BothHands);
    clock->setTime(10, 15);
    clock->setPosition(240.0f, 500.0f);
    layer->addChild(clock);
    DigitalClock* digital = DigitalClock::create();
    digital->setView(DigitalClockView::NoButtons, true, true);
    digital->setTime(10, 15);
    digital->setPosition(240.0f, 150.0f);
    layer->addChild(digital);
    clock->setMovedCallback([clock, digital](int minuteDelta, int hourDelta, bool) {
        int hour = 0;
        int minute = 0;
        clock->getTime(hour, minute);
        digital->setTime(hour + hourDelta, minute + minuteDelta);
    });
    driver.show(scene);
    mv::Point centre = clock->getPosition();
    driver.touchDown(centre + mv::Point(150.0f, 0.0f));
    for (int degrees = 95; degrees <= 210; degrees += 5) {
        auto radians = static_cast<float>(mv::degreesToRadians(degrees));
        driver.touchMove(centre + 150.0f * mv::Point(std::sin(radians), std::cos(radians)));
    }
    return shots::showAndSave(driver, scene, path);
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder;
    const shots::Tool tool{"clockshots",
                           "Draws the analog clock's face looks, the digital clock's views and a drag.", ""};
    if (std::optional<int> status = shots::takeOutputFolder(argc, argv, tool, folder)) {
        return *status;
    }
    mv::HeadlessDriver driver(shots::driverSettings());
    if (!shots::applyGameView(driver, "clockshots")) {
        return 1;
    }
    bool ok = shots::showAndSave(driver, faceLookGrid(), folder + "/clock-faces.png") &&
              shots::showAndSave(driver, digitalViews(), folder + "/clock-digital.png") &&
              dragInProgress(driver, folder + "/clock-drag.png");
    return ok ? 0 : 1;
}
