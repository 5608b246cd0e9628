// One touch: on the desktop, a press of the left mouse button, from press to
// release. Locations are in scene coordinates.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Touch : public Ref {
public:
    Touch(int id, const Vec2& location) : id_(id), start_(location), previous_(location), location_(location) {}

    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    void moveTo(const Vec2& location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 start_;
    Vec2 previous_;
    Vec2 location_;
};

}  // namespace engine
