// One finger (or the mouse) on the screen, in design units.
#pragma once

#include "engine/Math.h"

namespace mv {

// Tracks one touch by id; all three points begin equal, so movement reads zero until the first
// moveTo.
class Touch {
public:
    Touch() = default;
    Touch(int id, Point location) : id_(id), start_(location), previous_(location), location_(location) {}

    [[nodiscard]] int getId() const { return id_; }
    [[nodiscard]] Point getLocation() const { return location_; }
    [[nodiscard]] Point getStartLocation() const { return start_; }
    [[nodiscard]] Point getPreviousLocation() const { return previous_; }

    void moveTo(Point location) {
        // Saved before the overwrite, or both would match: began at 0, moved to 3 then 5 gives
        // previous 3, start 0.
        previous_ = location_;
        location_ = location;
    }

private:
    int id_ = 0;
    Point start_{0.0f, 0.0f};
    Point previous_{0.0f, 0.0f};
    Point location_{0.0f, 0.0f};
};

}  // namespace mv
