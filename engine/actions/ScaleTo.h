// Scales its target linearly from its scale at start to the given one, about
// its anchor point.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class ScaleTo : public ActionInterval {
public:
    // The single value sets all three axes; the two-value form ends the
    // depth scale at 1.
    static ScaleTo* create(float durationSec, float scale);
    static ScaleTo* create(float durationSec, float scaleX, float scaleY);
    bool init(float durationSec, float scaleX, float scaleY, float scaleZ);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    struct Scale3 {
        float x = 1.0F;
        float y = 1.0F;
        float z = 1.0F;
    };
    Scale3 start_;
    Scale3 end_;
};

}  // namespace engine
