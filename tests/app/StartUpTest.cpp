// The launch as the entry point runs it, on a headless view: it stops before
// any screen when the sprite sheet lacks a frame the game names, one line per
// missing frame, so that no screen can meet a missing frame later.
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/TextureCache.h"

#include "app/AppDelegate.h"
#include "common/GameFrames.h"
#include "common/SharedFrameCache.h"

#include "LaunchFixture.h"
#include "tests/support/EnglishCatalogue.h"
#include "tests/support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;

class StartUpTest : public app_test::LaunchFixture {
protected:
    // A copy of the game's resources whose sheets lack the named frames.
    void useSheetWithout(const std::vector<std::string>& frames) {
        const fs::path original = ZANDOREL_TEST_RESOURCE_DIR;
        fs::remove_all(resources_);
        fs::copy(original, resources_, fs::copy_options::recursive);
        const fs::path names[] = {AppDelegate::SHEET_PLIST, TITLE_SHEET.plist, HELP_SHEET.plist};
        std::string plists[std::size(names)];
        for (std::size_t sheet = 0; sheet < std::size(names); ++sheet) {
            plists[sheet] = readFile(original / names[sheet]);
        }
        for (const std::string& frame : frames) {
            const std::string key = "<key>" + frame + "</key>";
            bool found = false;
            for (std::string& plist : plists) {
                const std::size_t at = plist.find(key);
                if (at == std::string::npos) continue;
                plist.replace(at, key.size(), "<key>gone-" + frame + "</key>");
                found = true;
            }
            ASSERT_TRUE(found) << frame;
        }
        for (std::size_t sheet = 0; sheet < std::size(names); ++sheet) {
            writeFile(resources_ / names[sheet], plists[sheet]);
        }
        engine::FileUtils::getInstance()->setResourceRoot(resources_.string());
    }

    ScratchDirectory scratch_;
    const fs::path resources_ = scratch_ / "resources";
};

TEST_F(StartUpTest, AFrameMissingFromTheSheetStopsTheLaunchNamingEachMissingFrame) {
    const struct {
        const char* name;
        std::vector<std::string> missing;
    } cases[] = {
        {"the splash logo and a cell", {"GAMELOGO.png", "Mine_Close.png"}},
        {"a number, a title button and a help page", {"Mine_8.png", "btn_start.png", "help6.png"}},
        {"nothing", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        director()->reset();
        director()->setOpenGLView(&view());
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        useSheetWithout(c.missing);
        AppDelegate app;

        testing::internal::CaptureStderr();
        const bool launched = app.applicationDidFinishLaunching();
        const std::string logged = testing::internal::GetCapturedStderr();

        EXPECT_EQ(launched, c.missing.empty());
        EXPECT_EQ(director()->getSceneCount(), c.missing.empty() ? 1U : 0U) << "no screen without its frames";
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), static_cast<long>(c.missing.size())) << logged;
        for (const std::string& frame : c.missing) {
            EXPECT_NE(logged.find("\"" + frame + "\""), std::string::npos) << logged;
        }
    }
}

// In English the launch checks the English help pages, which help will
// show; without them, the Chinese ones help falls back to.
TEST_F(StartUpTest, TheHelpPagesCheckedAreThoseOfThePlayersLanguage) {
    const std::string english = "HelpPages.en.plist";
    const struct {
        const char* name;
        bool englishSheet;
        std::vector<std::string> missing;  // from the sheets there are
        const char* namedSheet;            // in the line on stderr; none when it launches
    } cases[] = {
        {"the English pages lack one", true, {"help6.png"}, "HelpPages.en.plist"},
        {"no English pages, the Chinese ones whole", false, {}, nullptr},
        {"no English pages, the Chinese ones lack one", false, {"help6.png"}, HELP_SHEET.plist},
    };
    const EnglishCatalogue inEnglish;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        director()->reset();
        director()->setOpenGLView(&view());
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        useSheetWithout({});
        const fs::path sheet = resources_ / (c.englishSheet ? english : std::string(HELP_SHEET.plist));
        std::string plist = readFile(sheet);
        for (const std::string& frame : c.missing) {
            const std::string key = "<key>" + frame + "</key>";
            const std::size_t at = plist.find(key);
            ASSERT_NE(at, std::string::npos) << frame;
            plist.replace(at, key.size(), "<key>gone-" + frame + "</key>");
        }
        writeFile(sheet, plist);
        if (!c.englishSheet) fs::remove(resources_ / english);
        AppDelegate app;

        testing::internal::CaptureStderr();
        const bool launched = app.applicationDidFinishLaunching();
        const std::string logged = testing::internal::GetCapturedStderr();

        EXPECT_EQ(launched, c.namedSheet == nullptr) << logged;
        if (c.namedSheet != nullptr) {
            EXPECT_NE(logged.find(std::string(c.namedSheet) + " has no frame"), std::string::npos) << logged;
        }
    }
}

// The title art and the help pages are checked from their frame lists
// alone: the launch neither loads their frames nor decodes their pictures.
TEST_F(StartUpTest, TheLaunchLeavesTheTitleArtAndTheHelpPagesOnDisk) {
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_TRUE(sharedFrameCache->hasSpriteFrame("GAMELOGO.png"));
    for (const SheetFiles& sheet : {TITLE_SHEET, HELP_SHEET}) {
        SCOPED_TRACE(sheet.plist);
        EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey(sheet.texture), nullptr);
    }
    EXPECT_FALSE(sharedFrameCache->hasSpriteFrame("Title02.png"));
    EXPECT_FALSE(sharedFrameCache->hasSpriteFrame("help1.png"));
}

}  // namespace
