/*
 * Builds the three frame-name lists once each, on first use, and keeps them in function-local
 * statics for the life of the process. helpSheet picks the help sheet for the catalogue's
 * language, and falls back to HELP_SHEET when no language is set or either of that sheet's files
 * is absent. missingGameFrames checks the game list against a loaded frame cache, while
 * framesMissingFromList reads only a sheet's plist and checks names against the keys of its frames
 * dictionary. Both return the missing names in the order they were given.
 */
#include "common/GameFrames.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/formats/PlistReader.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"

#include "common/Translation.h"

namespace {

// Cell faces Mine_1.png to Mine_8.png are appended after the fixed names.
constexpr int HIGHEST_CELL_NUMBER = 8;
// Pages help1.png to help6.png, in order.
constexpr int HELP_PAGES = 6;

std::vector<std::string> listFrames() {
    std::vector<std::string> names = {
        // Splash.
        "GAMELOGO.png",
        // The board.
        "Mine_Close.png",
        "Mine_Close_Check.png",
        "Mine_Flag.png",
        "Mine_Open.png",
        "Mine_Open_Boom6.png",
        "Mine_Open_Mine.png",
        "Mine_Open_Unexploded.png",
        "Mine_Flag_Wrong.png",
        // Status bar, bag, items and their panel, the buff.
        "peo_head2_0.png",
        "peo_head2_1.png",
        "peo_head2_2.png",
        "peo_head_hit.png",
        "peo_bloodborder.png",
        "peo_bloodmask.png",
        "peo_blood.png",
        "peo_bag.png",
        "deshbar_time.png",
        "deshbar_boom.png",
        "deshbar_flag.png",
        "deshbar_boomed.png",
        "stuff_JI.png",
        "stuff_JI2.png",
        "stuff_cailei.png",
        "stuff_use.png",
        "stuff_drop.png",
        "stuff_cancel.png",
        "buff.png",
        // Game screen and game menu.
        "menu_bg.png",
        "menu_title.png",
        "menu_back.png",
        "menu_reload.png",
        "menu_help.png",
        "help_banner.png",
        // Mission end and honour roll.
        "GAMEOVER_clear_pic.png",
        "GAMEOVER_clear.png",
        "GAMEOVER_beclear_pic.png",
        "GAMEOVER_beclear.png",
        "GAMEOVER_flag.png",
        "GAMEOVER_relpay.png",
        "hero_bg.png",
    };
    for (int n = 1; n <= HIGHEST_CELL_NUMBER; ++n) names.push_back("Mine_" + std::to_string(n) + ".png");
    return names;
}

// Title face, hero creation and new-game setup.
std::vector<std::string> listTitleFrames() {
    return {"TITLE.png",          "Title02.png",      "btn_start.png",
            "btn_rank.png",       "btn_stats.png",    "btn_help.png",     "btn_end.png",
            "SelectDiff.png",     "selectB.png",      "sliderTrack.png",
            "sliderProgress.png", "sliderThumb.png",  "noneItem_true.png",
            "noneItem_false.png", "noGuess_true.png", "noGuess_false.png",
            "peo_bg.png",         "peo_data.png",     "9.png"};
}

std::vector<std::string> listHelpFrames() {
    std::vector<std::string> names;
    for (int page = 1; page <= HELP_PAGES; ++page) names.push_back("help" + std::to_string(page) + ".png");
    return names;
}

}  // namespace

// Built on the first call; every later caller gets the same reference.
const std::vector<std::string>& gameFrameNames() {
    static const std::vector<std::string> names = listFrames();
    return names;
}

const std::vector<std::string>& titleFrameNames() {
    static const std::vector<std::string> names = listTitleFrames();
    return names;
}

const std::vector<std::string>& helpFrameNames() {
    static const std::vector<std::string> names = listHelpFrames();
    return names;
}

SheetFiles helpSheet() {
    const std::string language = Translation::language();
    // No catalogue language means the Chinese default sheet.
    if (language.empty()) return HELP_SHEET;
    // Leases keep the names they are given: these stay for the process.
    static std::map<std::string, std::pair<std::string, std::string>> sheets;
    // try_emplace makes the names only for a language not seen before, so "en" gives
    // HelpPages.en.plist and HelpPages.en.picture; map nodes never move, so the c_str pointers
    // returned below stay valid.
    const auto& [plist, texture] =
        sheets.try_emplace(language, "HelpPages." + language + ".plist", "HelpPages." + language + ".picture")
            .first->second;
    const engine::FileUtils* files = engine::FileUtils::getInstance();
    // Half a sheet is no sheet: the Chinese pages rather than none.
    if (!files->isFileExist(files->fullPathForFilename(plist)) ||
        !files->isFileExist(files->fullPathForFilename(texture)))
        return HELP_SHEET;
    return {plist.c_str(), texture.c_str()};
}

// Only gameFrameNames is checked here, with one cache lookup per name.
std::vector<std::string> missingGameFrames(const engine::SpriteFrameCache& cache) {
    std::vector<std::string> missing;
    for (const std::string& name : gameFrameNames()) {
        if (!cache.hasSpriteFrame(name)) missing.push_back(name);
    }
    return missing;
}

// An unreadable list (the reader says why on stderr) holds no frame.
std::vector<std::string> framesMissingFromList(const std::vector<std::string>& names, const std::string& plist) {
    const std::optional<engine::PlistValue> sheet = engine::PlistReader::readFile(plist);
    // A failed read, or a list without a frames dictionary, leaves listed empty, so every name
    // comes back missing.
    const engine::PlistValue* frames = sheet ? sheet->find("frames") : nullptr;
    const std::vector<std::string> none;
    const std::vector<std::string>& listed = frames && frames->isDictionary() ? frames->getKeys() : none;
    std::vector<std::string> missing;
    for (const std::string& name : names) {
        // A linear search per name; a name given twice is reported twice when it is absent.
        if (std::find(listed.begin(), listed.end(), name) == listed.end()) missing.push_back(name);
    }
    return missing;
}
