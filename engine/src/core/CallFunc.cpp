// Calls a function at its moment in a sequence.
#include "engine/CallFunc.h"

#include "engine/Node.h"

namespace mv {

CallFunc* CallFunc::create(std::function<void()> function) {
    return adopt(new CallFunc(std::move(function)), true);
}

void CallFunc::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    called_ = false;
}

void CallFunc::update(float t) {
    if (t >= 1.0f && !called_) {
        called_ = true;
        if (function_) {
            function_();
        }
    }
}

}  // namespace mv
