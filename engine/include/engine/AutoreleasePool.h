// The pool that keeps freshly created objects alive until the end of the current frame.
#pragma once

#include <vector>

namespace mv {

class Object;

class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void add(Object* object);
    // Releases every object added so far; the director calls this at the end of each frame.
    void drain();
    [[nodiscard]] bool contains(const Object* object) const;
    [[nodiscard]] std::size_t size() const { return objects_.size(); }

private:
    std::vector<Object*> objects_;
};

}  // namespace mv
