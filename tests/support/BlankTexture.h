// A texture of a given size without pixels, for tests that only look at
// what would be drawn from it.
#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace test_support {

class BlankTexture : public engine::Texture2D {
public:
    static BlankTexture* create(int wide, int high) {
        auto* texture = new BlankTexture(wide, high);
        texture->autorelease();
        return texture;
    }

private:
    BlankTexture(int wide, int high) : Texture2D(wide, high) {}
};

}  // namespace test_support
