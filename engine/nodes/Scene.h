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
    // While this scene runs, whether a replace by `next` is its own
    // hand-over, which goes through at once; other stack calls wait until a
    // transition has handed over.
    virtual bool handsOverTo(const Scene* /*next*/) const { return false; }

protected:
    friend class Creation;
    Scene() = default;
};

}  // namespace engine
