// Writes the progress of a child one lesson from the end, for the web figures' garden at full growth:
// every level won with three stars but the last one of the last block, which is open.
// Usage: web_closing_state DATA_FOLDER (the state file lands there)
#include <cstdio>

#include "engine/Files.h"
#include "engine/HeadlessDriver.h"
#include "state/DataHolder.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: web_closing_state DATA_FOLDER\n", stderr);
        return 2;
    }
    mv::Files::setWritablePath(argv[1]);
    mv::HeadlessDriver driver({mv::RendererKind::Recording});
    DataHolder* data = DataHolder::getInstance();
    if (!driver.ok() || !data->loadState()) {
        return 1;
    }
    int lastBlock = data->getBlockCount() - 1;
    for (int block = 0; block <= lastBlock; ++block) {
        int levels = data->getLevelCount(block) - (block == lastBlock ? 1 : 0);
        for (int level = 0; level < levels; ++level) {
            data->completed(block, level, 3);
        }
    }
    return data->saveState() ? 0 : 1;
}
