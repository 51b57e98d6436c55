// A child playing the game through real touches only: it reads the reference clock "etalon", taps the
// clock that shows its time, drags the hands or presses the digital buttons to set it, presses OK,
// next and replay, and goes on from the garden. It waits only where the game makes a child wait: until
// what it must touch has come onto the screen.
#pragma once

#include <string>

#include "GameSession.h"

class ClockScene;

namespace e2e {

struct Time {
    int hour = 0;
    int minute = 0;
    bool operator==(const Time&) const = default;
};

class Child {
public:
    explicit Child(GameSession& game) : game_(game) {}

    // From the main menu: the block's button, then the level's button in the level menu.
    [[nodiscard]] ClockScene* openLevel(int block, int level);
    // Answers the lesson on screen, rightly or wrongly on purpose. False (with a failure) when what the
    // answer needs never came onto the screen.
    bool answer(bool right);
    // After the lesson ended: the ending button with that tag, once it has slid in.
    bool tapEndingButton(int tag);
    // In the garden: waits for the forward button to slide up, and taps it.
    bool goOnFromGarden();
    // A button of the running scene's layer by name, once it is on screen.
    bool tapNamed(const std::string& name, float limit = 3.0f);

    [[nodiscard]] ClockScene* lesson() const;
    [[nodiscard]] Time target() const;

private:
    bool pick(bool right);
    bool setClock(bool right);
    void setAnalog(mv::Node* dial, Time goal);
    void setDigital(mv::Node* dial, Time goal);
    // A finger on the analog clock `radius` face units from its centre, turned by `sweep` degrees.
    void dragAround(mv::Node* dial, float fromDegrees, float sweep, float radius);
    void pressDigital(mv::Node* dial, bool hours, bool plus, int times);
    bool waitOnScreen(mv::Node* node, float limit);

    GameSession& game_;
};

// A node below `root` by name, searched depth first; null when none.
[[nodiscard]] mv::Node* findDescendant(mv::Node* root, const std::string& name);

}  // namespace e2e
