// What the game cannot start without: the level data, the font, the bird and the main menu's images.
// Checked at launch, so a wrong resource folder is named at once instead of showing placeholders.
#pragma once

#include <array>

class LaunchResources {
public:
    static constexpr std::array<const char*, 14> kFiles{
        "res/mirvaldex.ini",    "fonts/foo_regular.ttf", "img/cloud.png",       "img/lock.png",
        "img/menu_play.png",    "img/menu_hour.png",     "img/menu_minute.png", "img/menu_time.png",
        "img/menu_journal.png", "img/sun.png",           "img/moon.png",        "anim/BIRD_ske.json",
        "anim/BIRD_tex.json",   "anim/BIRD_tex.png",
    };

    // True when the resource folder holds them all; else one logged line names the folder and what
    // it lacks.
    [[nodiscard]] static bool present();
    // True when each image and font among them can be drawn, as a damaged one would show placeholders
    // or no text at all; else false, with a line naming each that cannot. Asked once the images are
    // decoded.
    [[nodiscard]] static bool drawable();
};
