// Writes the seed corpus of the kept-hero fuzzer: real saves of every kind
// of state, as the game writes them, and a fallen form. Run it again when
// the format changes:
//   hero_save_corpus fuzz/corpus/hero-save
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "model/GameModel.h"
#include "model/HeroSaveFormat.h"

#include "tests/model/SavedGameExamples.h"

namespace {

bool writeSeed(const std::filesystem::path& file, const std::string& content) {
    std::ofstream out(file, std::ios::binary);
    out << content;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: hero_save_corpus <folder>\n";
        return 2;
    }
    initGameModel();
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    bool written = true;
    for (const saved_game_examples::Example& example : saved_game_examples::all()) {
        written = writeSeed(folder / (std::string(example.label) + ".xml"), serializeHeroSave(example.game)) && written;
    }
    const FallenHero fallen{{"无名英雄", 12, 340, 3, 0, 95}, 41};
    written = writeSeed(folder / "Fallen.xml", serializeFallenHero(fallen)) && written;
    return written ? 0 : 1;
}
