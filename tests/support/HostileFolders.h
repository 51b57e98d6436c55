// Data folders as a hostile or broken machine leaves them, each with what the game must make of it:
// the store's table test checks the outcomes, the start-up benchmark times the game starting in each.
#pragma once

#include <sys/resource.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "state/StateData.h"

struct HostileFolder {
    enum class Outcome {
        KeptAside,     // moved to ".bad", one line, a fresh state from the initial data that saves again
        LeftAlone,     // not touched, one line saying this run keeps no progress, the initial data played
        SavesThrough,  // the progress loads, and the next save reaches the file all the same
        StaysAsItWas,  // the progress loads; saves that cannot be made leave the file as it was and retry
        SavesNoMore,   // the progress loads; the first refused save says that this run keeps no progress
    };

    const char* name;
    // Changes the saved progress before it is written, for data that no save of the game makes.
    void (*change)(StateData&) = nullptr;
    // Then spoils the folder around the state file.
    std::function<void(const std::string& statePath)> spoil;
    Outcome outcome = Outcome::KeptAside;
    // Permissions only bite for an ordinary user: run as one (see AsOrdinaryUser).
    bool asOrdinaryUser = false;
    // Bytes a file may grow to while the game saves (see FullDisk); 0 for no limit.
    rlim_t diskBytes = 0;

    // Writes `progress` (changed) at `statePath`, then spoils the folder. The bytes written before the
    // spoiling, or nothing (logged) on failure.
    [[nodiscard]] std::optional<std::string> make(const std::string& statePath,
                                                  const StateData& progress) const;
};

[[nodiscard]] const std::vector<HostileFolder>& hostileFolders();
void PrintTo(const HostileFolder& folder, std::ostream* out);

// Root opens any file whatever its mode: while this lives, the process acts as the user nobody (when
// run as root; an ordinary user stays as it is). The folders it must reach are opened to others.
class AsOrdinaryUser {
public:
    explicit AsOrdinaryUser(const std::vector<std::string>& folders);
    ~AsOrdinaryUser();
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

private:
    bool switched_ = false;
};
