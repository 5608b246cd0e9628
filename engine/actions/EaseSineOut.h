// Eases its inner action on a quarter sine wave: fast start, gentle end.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    bool init(ActionInterval* action);
};

}  // namespace engine
