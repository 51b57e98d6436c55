// The benchmark run's own folder, made on first use.
#include "bench/FreshDataFolder.h"

#include "support/TempFolder.h"

std::string freshDataFolder() {
    static const TempFolder run("mirvaldex-bench-");
    return run.emptySubfolder("data/");
}
