// What the app passes to the director, usually from its command line.
#pragma once

#include <string>

namespace mv {

enum class RendererKind {
    Gles,       // real drawing (a window, or the offscreen driver when headless)
    Recording,  // no window and no pixels: keeps each frame's draw list
    Counting,   // no window, no pixels, no copies: counts each frame's draws (benchmarks)
};

// Bits of the GL surface the window asks for.
struct ContextAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
    int multisamples = 0;
};

struct DirectorOptions {
    std::string title = "Mirvaldex";
    ContextAttributes context;
    int windowWidth = 480;   // pixels
    int windowHeight = 800;  // pixels
    bool fullscreen = false;
    bool headless = false;  // no visible window: SDL's offscreen driver
    // SIGTERM and SIGINT end the process at once, as a test or tool driving frames by hand needs: with
    // no loop to read the quit they would otherwise become, nothing would stop it.
    bool defaultSignals = false;
    RendererKind renderer = RendererKind::Gles;
    double fixedFrameTime = 0.0;  // seconds per frame; 0 uses the real clock
    int frames = 0;               // stop after this many frames; 0 runs until the end
    std::string screenshot;       // PNG of the last frame, saved when the run stops
    std::string resources;        // overrides the resource root
    std::string data;             // overrides the writable folder
    std::string language;         // overrides the device language

    // Reads --width N --height N --fullscreen --headless --frame-time S --frames N --screenshot FILE
    // --resources DIR --data DIR --lang CODE. False with a message in `error` on a bad argument, an empty
    // value among them.
    [[nodiscard]] static bool parse(int argc, const char* const* argv, DirectorOptions& options,
                                    std::string& error);
    [[nodiscard]] static const char* usage();
    // True when an argument is --help or -h, which parse does not take: a program answers it with its
    // help before it starts anything.
    [[nodiscard]] static bool asksForHelp(int argc, const char* const* argv);
};

}  // namespace mv
