// The base of every action. One contract composes them all: advance(dt)
// consumes up to dt seconds and returns what it did not use, so a sequence
// hands the rest of a frame to its next part.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Called when the action is run, or when its turn comes inside a
    // composite: takes the start values from the target.
    virtual void startWithTarget(Node* target);
    // Called once, on natural completion only; an action removed early is
    // not stopped.
    virtual void stop() {}
    virtual bool isDone() const = 0;

    // The manager's per-frame call. The first step after start shows the
    // start state and consumes no time, so an action of duration D ends D
    // plus one frame after the frame it was run in.
    void step(float dtSec);
    // Returns the part of dtSec left over once the action is done (0 while
    // it still runs). Never called on a done action.
    virtual float advance(float dtSec) = 0;

    // Seconds of the action's own time during which advancing it would show
    // or call nothing new; 0 for actions that change their target every
    // frame (the default). The loop may sleep that long.
    virtual float getSecondsUntilChange() const { return 0.0F; }
    // Were the action started again now, on the same target: seconds of its
    // own time before it first shows something new. 0 (the default) when the
    // start itself may change the target. A repeat asks this at a round's end,
    // so that a round that begins where the last one ended costs no wake.
    virtual float getSecondsUntilChangeAfterRestart() const { return 0.0F; }
    // Run but not stepped yet: its first step is due at the next frame.
    bool isAwaitingFirstStep() const { return firstStep_; }

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;

private:
    Node* target_ = nullptr;  // the action manager holds the node while the action runs
    int tag_ = INVALID_TAG;
    bool firstStep_ = true;
};

}  // namespace engine
