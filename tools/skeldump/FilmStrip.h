// Renders an armature at several times side by side into one PNG, headless, through the engine's own
// display and renderer: what the game would show.
#pragma once

#include <string>
#include <vector>

struct FilmStripRequest {
    std::string skeleton, atlas, armature, animation;  // files as given on the command line
    std::vector<float> times;
    bool loop = false;
    int cellPixels = 240;
    std::string output;
};

// False (with a message on standard error) when something could not be loaded or saved.
[[nodiscard]] bool renderFilmStrip(const FilmStripRequest& request);
