// A first launch's data folder for the benchmarks that start the game.
#pragma once

#include <string>

// Emptied on each call, under a temporary folder of the run's own that goes when the run ends, so that
// runs side by side never share one.
[[nodiscard]] std::string freshDataFolder();
