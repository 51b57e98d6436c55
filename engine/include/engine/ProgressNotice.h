// Tells the player that progress is not being kept: the browser's page shows it over the game in the
// game's language; on the desktop the game's window shows the words it is given at its foot.
#pragma once

#include <string>
#include <vector>

namespace mv {

class ProgressNotice {
public:
    enum class Span {
        ForNow,      // this save was refused; the next one tries again
        ForThisRun,  // nothing more is kept until the game starts again
    };

    // `words`: what the window says where the platform has no words of its own (the desktop).
    static void show(Span span, const std::string& words);
    // Every notice shown in this process, oldest first.
    [[nodiscard]] static const std::vector<Span>& shown();
};

}  // namespace mv
