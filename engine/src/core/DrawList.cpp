// The frame's draw list.
#include "engine/DrawList.h"

#include <algorithm>

namespace mv {

void DrawList::add(DrawCommand& command, const Node* owner) {
    entries_.push_back({&command, owner});
}

void DrawList::clear() {
    entries_.clear();
}

std::vector<DrawList::Entry> DrawList::sorted() const {
    std::vector<Entry> result = entries_;
    std::stable_sort(result.begin(), result.end(), [](const Entry& a, const Entry& b) {
        return a.command->globalZ() < b.command->globalZ();
    });
    return result;
}

}  // namespace mv
