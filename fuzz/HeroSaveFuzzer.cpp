// Runs the kept-hero reader on arbitrary bytes: a damaged or hand-edited
// "Hero.save" must be read or refused, never crash or hang. Whatever it
// accepts must also write back to the same text and read back the same, so
// that a hero continued from a file is the hero the file holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/GameModel.h"
#include "model/HeroSaveFormat.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    initGameModel();  // the item catalogue the reader checks names against
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const HeroSaveContent content = readHeroSave(bytes);
    if (content.game && content.fallen) __builtin_trap();
    if (!content.game && !content.fallen && content.refusal.empty()) __builtin_trap();
    if (content.game) {
        const std::string written = serializeHeroSave(*content.game);
        const HeroSaveContent again = readHeroSave(written);
        if (!again.game || !(*again.game == *content.game) || serializeHeroSave(*again.game) != written) {
            __builtin_trap();
        }
    }
    if (content.fallen) {
        const HeroSaveContent again = readHeroSave(serializeFallenHero(*content.fallen));
        if (!again.fallen || !(*again.fallen == *content.fallen)) __builtin_trap();
    }
    return 0;
}
