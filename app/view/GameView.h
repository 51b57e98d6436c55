// How the game fills a window: a 480 x 800 design, art at twice that, and a lowest visible height that
// keeps a landscape window to a centred portrait play area between bands. The game sets it at launch;
// the picture tools and scene tests set it too, so that they show a window as the game does.
#pragma once

namespace mv {
class Director;
}

class GameView {
public:
    // Before the first scene is made: scenes lay themselves out against the visible size it gives.
    static void applyTo(mv::Director& director);
};
