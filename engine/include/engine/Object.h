// The base of every engine object: an intrusive reference count and the frame's autorelease pool.
// Objects come from `T::create(...)` autoreleased; keep them with `Ref<T>` or by adding them to a parent.
#pragma once

#include <cstdint>

namespace mv {

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    void retain();
    // Deletes the object when the last reference goes.
    void release();
    // Hands one reference to the autorelease pool, which releases it when the frame ends.
    Object* autorelease();
    [[nodiscard]] int referenceCount() const { return referenceCount_; }

    // The body of every `create`: deletes `object` when its set-up failed, else autoreleases it.
    template <typename T>
    static T* adopt(T* object, bool initialised) {
        if (!initialised) {
            delete object;
            return nullptr;
        }
        object->autorelease();
        return object;
    }

    // Objects alive now; a debug aid for leak reports at shutdown.
    [[nodiscard]] static int liveCount();

private:
    int referenceCount_ = 1;
};

}  // namespace mv
