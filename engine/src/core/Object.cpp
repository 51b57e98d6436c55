// Reference counting and the autorelease pool.
#include "engine/Object.h"

#include <algorithm>

#include "engine/Assert.h"
#include "engine/AutoreleasePool.h"

namespace mv {

namespace {
// Lets objects delete themselves when their reference count reaches zero, and lets a process-wide
// pool hold releases back until it is drained.
int gLiveObjects = 0;
}

Object::Object() {
    ++gLiveObjects;
}

Object::~Object() {
    --gLiveObjects;
}

void Object::retain() {
    MV_ASSERT(referenceCount_ > 0, "retain of a released object");
    ++referenceCount_;
}

void Object::release() {
    MV_ASSERT(referenceCount_ > 0, "release of a released object");
    if (--referenceCount_ == 0) {
        delete this;
    }
}

Object* Object::autorelease() {
    // No retain happens here: the pool takes over a reference the caller already holds, and drain
    // gives it back once per entry.
    AutoreleasePool::instance().add(this);
    return this;
}

int Object::liveCount() {
    return gLiveObjects;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Object* object) {
    objects_.push_back(object);
}

void AutoreleasePool::drain() {
    // Releasing may autorelease more objects (a destructor creating one): drain until empty.
    while (!objects_.empty()) {
        std::vector<Object*> batch;
        // Emptying objects_ first lets releases append to it without disturbing the loop over
        // batch; the outer loop picks up those additions.
        batch.swap(objects_);
        for (Object* object : batch) {
            object->release();
        }
    }
}

bool AutoreleasePool::contains(const Object* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace mv
