#include "screens/Help.h"

#include <string>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

#include "common/SharedFrameCache.h"
#include "screens/Navigator.h"

using namespace engine;

namespace {

// The page number one past the last: the click that reaches it closes help.
constexpr int CLOSING_PAGE = Help::PAGE_COUNT + 1;

SpriteFrame* pageFrame(int page) { return sharedFrame("help" + std::to_string(page) + ".png"); }

}  // namespace

Help* Help::create() { return createAutoreleased<Help>(); }

Scene* Help::createScene() {
    Help* help = create();
    if (help == nullptr) return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(help);
    return scene;
}

bool Help::init() {
    if (!BaseScene::init()) return false;
    const Size visible = Director::getInstance()->getVisibleSize();
    page = 1;
    pageSprite = Sprite::createWithSpriteFrame(pageFrame(page));
    if (pageSprite != nullptr) {
        pageSprite->setPosition(visible.width / 2, visible.height / 2);
        addChild(pageSprite);
    }

    auto* mouse = EventListenerMouse::create();
    mouse->onMouseUp = [this](EventMouse* /*event*/) { turnPage(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(mouse, this);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode keyCode, Event* /*event*/) { onKeyPressed(keyCode); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void Help::turnPage() {
    if (page >= PAGE_COUNT) {
        close();
        return;
    }
    ++page;
    if (pageSprite != nullptr) pageSprite->setSpriteFrame(pageFrame(page));
}

void Help::onKeyPressed(KeyCode keyCode) {
    if (keyCode == KeyCode::KEY_ESCAPE) close();
}

// Releases or keys that arrive after the closing one, before the scene has
// gone, change nothing: there is no page past the last.
void Help::close() {
    if (page >= CLOSING_PAGE) return;
    page = CLOSING_PAGE;
    Navigator::current().back();
}
