// The program's entry into the engine: subclass it, build the first scene when the launch completes,
// and call run(argc, argv) from main.
#pragma once

#include <string>

#include "engine/DirectorOptions.h"

namespace mv {

class Application {
public:
    virtual ~Application() = default;

    // Parses the command line, opens the director, calls applicationDidFinishLaunching, runs the loop.
    // The process exit status: 2 for a bad command line or a chosen data folder that cannot be written,
    // 3 when another copy holds the data folder (see needsDataFolderAlone), 1 when no window or nothing
    // to show can be made.
    int run(int argc, const char* const* argv);

    // True for a program whose saved data a second copy running at once would overwrite: it then starts
    // only while no other process holds its data folder, and otherwise says so (on standard error, and in
    // a message box where there is a display) without opening a window. Default: false.
    [[nodiscard]] virtual bool needsDataFolderAlone() const { return false; }
    // What the box says then, in `language` (the device's, or --lang's): the program's own words, since
    // the engine keeps none. Default: empty, for no box (the line on standard error stays).
    [[nodiscard]] virtual std::string anotherCopyNotice(const std::string& /*language*/) const { return {}; }

    // Asked once, before the window exists. Default: 8-bit RGBA, 24-bit depth, 8-bit stencil, no
    // multisampling.
    [[nodiscard]] virtual ContextAttributes contextAttributes() const { return {}; }
    // Return false to end at once, with exit status 1 (nothing to show).
    virtual bool applicationDidFinishLaunching() = 0;
    // Defaults: stop the loop and pause all audio; start the loop and resume all audio.
    virtual void applicationDidEnterBackground();
    virtual void applicationWillEnterForeground();

private:
    void sayAnotherCopyPlays(const DirectorOptions& options) const;
};

}  // namespace mv
