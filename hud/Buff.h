// The passive effect an item carries while it is in the bag: a hidden node,
// child of its item, holding the health the bag's after-opening pass adds.
// It and its labels are never shown.
#pragma once

#include <string>

#include "engine/nodes/Sprite.h"

#include "common/Translation.h"

namespace engine {
class Label;
}

class Buff : public engine::Sprite {
public:
    static constexpr const char* DEFAULT_TITLE = N_("未命名");
    static constexpr const char* DEFAULT_DESCRIPTION = N_("未填写说明");

    // Null when the image frame is missing.
    static Buff* create(const std::string& imageFrame, int code, float healthPerOpeningValue, float extra);
    bool init(const std::string& imageFrame, int code, float healthPerOpeningValue, float extra);

    engine::Label* titleLabel = nullptr;        // a child
    engine::Label* descriptionLabel = nullptr;  // a child
    int buffCode = 0;                           // carried along; nothing depends on it
    float healthPerOpening = 0.0F;
    float buffExtra = 0.0F;  // carried along; nothing depends on it

private:
    friend class engine::Creation;

    Buff() = default;
    // Only the init with the values makes a usable buff.
    using engine::Sprite::init;
};
