// The base of actions: the target it runs on.
#include "engine/Action.h"

namespace mv {

void Action::startWithTarget(Node* target) {
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

}  // namespace mv
