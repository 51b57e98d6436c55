// Runs actions. Entries are only marked while the pass runs and compacted after it, so handlers may
// add or stop actions (and remove nodes) at any point.
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Assert.h"
#include "engine/Node.h"

namespace mv {

// Nothing starts here: startWithTarget() waits for the first update() that finds the target
// running. No check for duplicates is made, so an action added twice has two entries and is
// stepped twice a frame.
void ActionManager::add(Action* action, Node* target) {
    MV_ASSERT(action && target, "an action needs a target");
    entries_.push_back({Ref<Action>(action), target, false, false});
}

void ActionManager::remove(Action* action) {
    for (Entry& entry : entries_) {
        if (entry.action.get() == action && !entry.removed) {
            entry.removed = true;
            // An action whose target has not run since it was added never had startWithTarget(),
            // so it gets no stop() either.
            if (entry.started) {
                entry.action->stop();
            }
        }
    }
    // Erasing during a pass would shift the entries that update() reaches by index and leave fewer
    // than the count it fixed at its start.
    if (!updating_) {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }
}

// Takes only the first live match; another action with the same tag on this target stays.
void ActionManager::removeByTag(int tag, const Node* target) {
    if (Action* action = getByTag(tag, target)) {
        remove(action);
    }
}

void ActionManager::removeAllFromTarget(const Node* target) {
    for (Entry& entry : entries_) {
        if (entry.target == target && !entry.removed) {
            entry.removed = true;
            if (entry.started) {
                entry.action->stop();
            }
        }
    }
    if (!updating_) {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }
}

Action* ActionManager::getByTag(int tag, const Node* target) const {
    for (const Entry& entry : entries_) {
        if (!entry.removed && entry.target == target && entry.action->getTag() == tag) {
            return entry.action.get();
        }
    }
    return nullptr;
}

std::size_t ActionManager::countForTarget(const Node* target) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [target](const Entry& e) {
        return !e.removed && e.target == target;
    }));
}

// Actions on a node that is not running do not count, so they do not keep Director::isResting()
// from letting the loop rest.
bool ActionManager::hasRunning() const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const Entry& e) { return !e.removed && e.target->isRunning(); });
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Actions added during the pass wait for the next frame.
    const std::size_t count = entries_.size();
    // By index, since a callback's add() may move the vector's storage and leave an iterator or
    // reference dangling.
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || !entries_[i].target->isRunning()) {
            continue;
        }
        Ref<Node> target = entries_[i].target;  // a callback may remove and release it mid-step
        Ref<Action> action = entries_[i].action;
        if (!entries_[i].started) {
            entries_[i].started = true;
            action->startWithTarget(target.get());
        }
        action->step(dt);
        // If the step's own callback removed the action, remove() has already called stop(); the
        // check keeps it from being stopped twice.
        if (!entries_[i].removed && action->isDone()) {
            entries_[i].removed = true;
            action->stop();
        }
    }
    updating_ = false;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

}  // namespace mv
