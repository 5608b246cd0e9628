// The instructions: six full-screen pages shown one after another. The
// release of any mouse button turns to the next page, and the release on the
// last page closes help; Escape closes it at once. Help is always pushed over
// the screen that asked for it, so closing it shows that screen as it was.
// The pages' sheet, drawn in the player's language where the resource
// pipeline drew one, is loaded for each help screen and dropped with it.
#pragma once

#include "common/BaseScene.h"
#include "common/GameFrames.h"
#include "common/SheetLease.h"

namespace engine {
class Scene;
class Sprite;
enum class KeyCode;
}  // namespace engine

class Help : public BaseScene {
public:
    static constexpr int PAGE_COUNT = 6;

    static Help* create();
    static engine::Scene* createScene();
    bool init() override;

private:
    friend class engine::Creation;

    Help() = default;

    void turnPage();
    void onKeyPressed(engine::KeyCode keyCode);
    void close();

    SheetLease sheet{helpSheet()};
    int page = 1;                          // past PAGE_COUNT once help is closing
    engine::Sprite* pageSprite = nullptr;  // a child of this layer; null when the sheet could not be loaded
};
