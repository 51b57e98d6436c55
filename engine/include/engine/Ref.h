// An owning holder of an engine object: retains on copy, releases on reset and destruction.
#pragma once

#include <utility>

#include "engine/Object.h"

namespace mv {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) : object_(object) {  // NOLINT: implicit on purpose, `Ref<Node> n = Node::create();`
        if (object_) {
            object_->retain();
        }
    }
    Ref(const Ref& other) : Ref(other.object_) {}
    Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <typename U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}
    ~Ref() { reset(); }

    Ref& operator=(Ref other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    void reset() {
        if (object_) {
            std::exchange(object_, nullptr)->release();
        }
    }

    [[nodiscard]] T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    operator T*() const { return object_; }  // NOLINT: lets a holder go where a plain pointer is asked

private:
    T* object_ = nullptr;
};

}  // namespace mv
