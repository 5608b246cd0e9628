// One touch: on the desktop, a press of the left mouse button, from press to
// release. Locations are in scene coordinates.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Touch : public Ref {
public:
    explicit Touch(const Vec2& location) : location_(location) {}

    Vec2 getLocation() const { return location_; }

    void moveTo(const Vec2& location) { location_ = location; }

private:
    Vec2 location_;
};

}  // namespace engine
