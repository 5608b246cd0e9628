#include "model/GameModel.h"

#include <functional>
#include <utility>

#include "common/Random.h"
#include "common/Translation.h"
#include "model/HeroState.h"
#include "model/ItemCatalogue.h"
#include "model/ItemEffects.h"

namespace {

constexpr float DRINK_HEAL = 0.1f;
constexpr float BISCUIT_HEAL = 0.12f;
constexpr float BISCUIT_HEALTH_PER_OPENING = 0.002f;

// Each entry starts from a fresh record, so nothing of one entry carries over
// into the next; the buff's title, description, code and extra stay empty.
ItemDef makeItem(const char* image, const char* name, const char* description, int chance,
                 std::function<void(HeroState&)> effect, bool hasBuff, const char* buffImage, float healthPerOpening) {
    ItemDef item;
    item.image = image;
    item.name = name;
    item.description = description;
    item.usable = true;
    item.chance = chance;
    item.effect = std::move(effect);
    item.hasBuff = hasBuff;
    item.buffImage = buffImage;
    item.healthPerOpening = healthPerOpening;
    return item;
}

void registerItems() {
    ItemCatalogue.clear();
    // The drink names a buff image but has no buff, so the image is never shown.
    ItemCatalogue.push_back(makeItem(
        "stuff_JI.png", N_("军用王老吉"), N_("2000年品牌，\n立刻回血10%"), 3,
        [](HeroState& hero) { healHero(hero, DRINK_HEAL); }, false, "buff.png", 0.0f));
    ItemCatalogue.push_back(makeItem("stuff_cailei.png", N_("猜雷器"),
                                     N_("使用后鼠标的下一次点击\n如果翻到地雷不会爆炸\n(翻开的地雷不计算分数)"), 2,
                                     armMineGuard, false, "", 0.0f));
    ItemCatalogue.push_back(makeItem(
        "stuff_JI2.png", N_("压缩饼干"), N_("配方是国家机密\n带在身上就可以慢慢回血0.2%\n吃掉可以立即回血12%"), 2,
        [](HeroState& hero) { healHero(hero, BISCUIT_HEAL); }, true, "stuff_JI2.png", BISCUIT_HEALTH_PER_OPENING));
}

}  // namespace

void initGameModel() {
    random_source::seedFromClock();
    restartRequested = false;
    noGuessMissions = false;
    registerItems();
}
