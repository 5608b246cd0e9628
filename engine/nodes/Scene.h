// The root of a tree the director shows: window-sized, its bottom-left
// corner at the origin.
#pragma once

#include "engine/nodes/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    // A transition scene takes over the enter and exit calls of the scenes
    // it joins: when the director switches to a transition the old scene
    // does not exit, and when it switches away from one the new scene does
    // not enter (the transition has done both).
    virtual bool isTransition() const { return false; }

protected:
    friend class Creation;
    Scene() = default;
};

}  // namespace engine
