// Eases its inner action on half a cosine wave: gentle at both ends.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);
    bool init(ActionInterval* action);
};

}  // namespace engine
