// Eases its inner action on a quarter sine wave: gentle start, fast end.
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);
    bool init(ActionInterval* action);
};

}  // namespace engine
