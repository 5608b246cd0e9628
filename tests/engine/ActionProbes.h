// Actions and nodes that report what the action machinery does to them.
#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"

namespace engine::actiontest {

// Records every normalised time it is updated with, and its stop() calls.
class TimeProbe : public ActionInterval {
public:
    static TimeProbe* create(float durationSec) { return createAutoreleased<TimeProbe>(durationSec); }
    bool init(float durationSec) { return initWithDuration(durationSec); }

    void update(float t) override { times.push_back(t); }
    void stop() override { ++stops; }

    std::vector<float> times;
    int stops = 0;
};

// A node that reports its own destruction.
class DoomedNode : public Node {
public:
    static DoomedNode* create(bool* destroyed) {
        auto* node = createAutoreleased<DoomedNode>();
        node->destroyed_ = destroyed;
        return node;
    }
    ~DoomedNode() override {
        if (destroyed_) *destroyed_ = true;
    }

private:
    bool* destroyed_ = nullptr;
};

}  // namespace engine::actiontest
