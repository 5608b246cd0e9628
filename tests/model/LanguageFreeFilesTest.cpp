// The files the game writes hold the same bytes in every language, and a
// hero kept in one language continues in another: items are kept by their
// catalogue key, never by the name the player reads.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#include "common/Translation.h"
#include "model/GameModel.h"
#include "model/HeroSaveFormat.h"
#include "model/HeroState.h"
#include "model/HonourRoll.h"
#include "model/ItemCatalogue.h"

#include "tests/model/SavedGameExamples.h"
#include "tests/support/EnglishCatalogue.h"
#include "tests/support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;

// Serialises every example under whichever catalogue is active at the time; item names come from
// ItemCatalogue, so initGameModel must already have run under that catalogue.
std::vector<std::string> everySave() {
    std::vector<std::string> saves;
    for (const auto& example : saved_game_examples::all()) saves.push_back(serializeHeroSave(example.game));
    return saves;
}

std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Appends one record for a fixed hero and returns the whole file, so writes made into different
// paths can be compared byte for byte.
std::string honourRollWrittenTo(const fs::path& path) {
    HeroState hero("秦始皇");
    hero.minesCleared = 12;
    const HonourSaveResult result = appendHonourRecord(hero, path);
    EXPECT_TRUE(result.stored) << result.reason;
    return contentsOf(path);
}

class LanguageFreeFiles : public ::testing::Test {
protected:
    void SetUp() override { initGameModel(); }
};

// Reads the key under the default catalogue, then runs init again while English is active. The key
// must not change, while tr of it must differ, which shows English was really in use.
TEST_F(LanguageFreeFiles, ItemsShowInEnglishButKeepTheirKey) {
    const std::string key = ItemCatalogue.at(0).name;
    const EnglishCatalogue english;
    initGameModel();
    EXPECT_EQ(ItemCatalogue.at(0).name, key) << "the catalogue's key must not follow the language";
    EXPECT_NE(std::string(tr(ItemCatalogue.at(0).name.c_str())), key) << "the English catalogue was not in use";
}

// Saves made in each language must be identical, and each must parse while either language is
// active. The inner block ends the English catalogue before the last init restores the default.
TEST_F(LanguageFreeFiles, HeroSaveIsTheSameInChineseAndEnglishAndReadsBackInEither) {
    const std::vector<std::string> chinese = everySave();
    std::vector<std::string> english;
    {
        const EnglishCatalogue inEnglish;
        initGameModel();
        english = everySave();
        for (const std::string& save : chinese) EXPECT_TRUE(parseHeroSave(save)) << "kept in Chinese:\n" << save;
    }
    initGameModel();
    EXPECT_EQ(english, chinese);
    for (const std::string& save : english) EXPECT_TRUE(parseHeroSave(save)) << "kept in English:\n" << save;
}

// The EnglishCatalogue lives until the test ends, so only the second file is written in English.
TEST_F(LanguageFreeFiles, HonourRollIsTheSameInChineseAndEnglish) {
    const ScratchDirectory scratch;
    const std::string chinese = honourRollWrittenTo(scratch / "zh.rank");
    const EnglishCatalogue english;
    EXPECT_EQ(honourRollWrittenTo(scratch / "en.rank"), chinese);
}

}  // namespace
