// The title screen in a running headless scene: the sprite sheet loaded, no
// hero unless a test makes one, the engine's text-menu size restored after
// each test, and helpers that find the screen's items and click them where
// a player would.
#pragma once

#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/SimpleAudioEngine.h"
#include "engine/ui/ControlSlider.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemFont.h"

#include "minefield/BoardLayer.h"
#include "model/HeroState.h"
#include "screens/Game.h"
#include "screens/Title.h"

#include "tests/support/GameFixture.h"

namespace title_test {

class TitleFixture : public test_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        noGuessMissions = false;
        audio()->stopBackgroundMusic();
    }

    void TearDown() override {
        audio()->stopBackgroundMusic();
        engine::MenuItemFont::setFontSize(engine::MenuItemFont::DEFAULT_FONT_SIZE);
        GameFixture::TearDown();
    }

    static engine::SimpleAudioEngine* audio() { return engine::SimpleAudioEngine::getInstance(); }

    // A title screen on stage, as the splash or the replay button shows it.
    Title* showTitle() {
        engine::Scene* scene = engine::Scene::create();
        Title* title = Title::create(navigator.hero());
        scene->addChild(title);
        if (director()->getRunningScene() == nullptr) {
            runScene(scene);
        } else {
            director()->replaceScene(scene);
            step();
        }
        return title;
    }

    Title* showTitleFor(const std::string& heroName) {
        makeHero(heroName);
        return showTitle();
    }

    // The layer of the running scene, if it is of that kind.
    template <class Screen>
    static Screen* shown() {
        engine::Scene* scene = director()->getRunningScene();
        if (scene == nullptr || scene->getChildrenCount() == 0) return nullptr;
        return dynamic_cast<Screen*>(scene->getChildren().front());
    }

    // A menu item of the screen; tags 822 and 839 on the layer itself are
    // the marker and the panel, so only menus are searched.
    template <class Item = engine::MenuItem>
    static Item* item(const Title* title, int tag) {
        for (engine::Node* child : title->getChildren()) {
            if (dynamic_cast<engine::Menu*>(child) == nullptr) continue;
            if (engine::Node* found = child->getChildByTag(tag)) return dynamic_cast<Item*>(found);
        }
        return nullptr;
    }

    static engine::ControlSlider* slider(const Title* title, int tag) {
        return dynamic_cast<engine::ControlSlider*>(title->getChildByTag(tag));
    }

    // The label of a slider, or of the layer when `sliderTag` is 0.
    static std::string text(const Title* title, int labelTag, int sliderTag = 0) {
        const engine::Node* parent = sliderTag == 0 ? title : title->getChildByTag(sliderTag);
        const auto* label = dynamic_cast<const engine::Label*>(parent->getChildByTag(labelTag));
        return label == nullptr ? std::string("<no label>") : label->getString();
    }

    static engine::Vec2 worldCentre(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }

    // A left click on the item's centre, and the frame that follows it.
    static void clickOn(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        click(worldCentre(node));
        step();
    }

    // The board the running game screen was built with.
    static const BoardLayer* shownBoard() {
        const Game* game = shown<Game>();
        return game == nullptr ? nullptr : dynamic_cast<const BoardLayer*>(game->getChildByTag(Game::TAG_BOARD));
    }
};

}  // namespace title_test
