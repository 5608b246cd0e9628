// A running mission with the item catalogue registered, items made on demand
// (their rarity roll forced to pass), and the game's random draws scripted
// or counted where a test needs to know them.
#pragma once

#include <cstddef>
#include <deque>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "engine/events/EventKeyboard.h"
#include "engine/ui/Menu.h"

#include "common/Random.h"
#include "hud/Bag.h"
#include "hud/Stuff.h"
#include "model/GameModel.h"
#include "model/ItemCatalogue.h"

#include "MissionFixture.h"

namespace item_test {

// While alive, the game's random draws come from a queue (and then from
// `fallback`), and are counted.
class ScriptedDraws {
public:
    explicit ScriptedDraws(std::deque<int> queue = {}, int fallback = 0)
        : queue_(std::move(queue)), fallback_(fallback) {
        random_source::scriptDraws([this] {
            ++count_;
            if (queue_.empty()) return fallback_;
            const int next = queue_.front();
            queue_.pop_front();
            return next;
        });
    }
    ~ScriptedDraws() { random_source::scriptDraws({}); }
    ScriptedDraws(const ScriptedDraws&) = delete;
    ScriptedDraws& operator=(const ScriptedDraws&) = delete;

    int count() const { return count_; }

private:
    std::deque<int> queue_;
    int fallback_;
    int count_ = 0;
};

// Catalogue entries by their place in the catalogue.
enum Entry : std::size_t { DRINK = 0, MINE_GUARD = 1, RATION = 2 };

class ItemFixture : public mission_test::MissionFixture {
protected:
    void SetUp() override {
        initGameModel();
        MissionFixture::SetUp();
    }

    void TearDown() override {
        random_source::scriptDraws({});
        MissionFixture::TearDown();
    }

    // For tests that play several games in turn: a clean director and a new
    // hero, so that nothing the last game handed over reaches the next one.
    void startAfresh() {
        director()->reset();
        director()->setOpenGLView(&view());
        const bool noItems = livingHero()->noItems;
        makeHero("测试英雄");
        livingHero()->noItems = noItems;
    }

    // An item of that catalogue entry; a draw of 0 passes every roll.
    static Stuff* makeItem(Entry entry) {
        const ScriptedDraws passing;
        return Stuff::create(ItemCatalogue[entry]);
    }

    // Hands the item to the bag as a find at that scene point would.
    static Stuff* addFoundItem(Bag* bag, Entry entry, const engine::Vec2& scenePoint = engine::Vec2(500, 400)) {
        Stuff* item = makeItem(entry);
        item->setPosition(scenePoint);
        EXPECT_TRUE(bag->addItem(item));
        return item;
    }

    // Scene point of an item's centre.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width * 0.5F, size.height * 0.5F));
    }

    static engine::Node* button(const Stuff* item, int tag) { return item->panel->getChildByTag(tag); }

    static void key(engine::KeyCode keyCode) {
        input().keyDown(keyCode);
        input().keyUp(keyCode);
    }

    static bool holds(const Bag* bag, const Stuff* item) { return item->getParent() == bag; }
};

}  // namespace item_test
