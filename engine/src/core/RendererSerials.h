// The serial numbers by which a renderer keeps its own copy of an object (a texture, a vertex buffer),
// and the hook that tells it when the object is gone. Each kind of object counts its serials from 1.
#pragma once

#include <cstdint>
#include <functional>

namespace mv {

class RendererSerials {
public:
    // The serials and hook of `Kind`, made on first use.
    template <class Kind>
    [[nodiscard]] static RendererSerials& of() {
        static RendererSerials serials;
        return serials;
    }

    [[nodiscard]] std::uint64_t next() { return next_++; }
    void setDestroyedHook(std::function<void(std::uint64_t)> hook) { destroyedHook_ = std::move(hook); }
    void destroyed(std::uint64_t serial) const {
        if (destroyedHook_) {
            destroyedHook_(serial);
        }
    }

private:
    std::uint64_t next_ = 1;
    std::function<void(std::uint64_t)> destroyedHook_;
};

}  // namespace mv
