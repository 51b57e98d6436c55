// Tells the player that progress is not being kept, where the platform has a place to say it: the
// browser's page shows it over the game in the game's language; on the desktop the log line is all.
#pragma once

#include <vector>

namespace mv {

class ProgressNotice {
public:
    enum class Span {
        ForNow,      // this save was refused; the next one tries again
        ForThisRun,  // nothing more is kept until the game starts again
    };

    static void show(Span span);
    // Every notice shown in this process, oldest first.
    [[nodiscard]] static const std::vector<Span>& shown();
};

}  // namespace mv
