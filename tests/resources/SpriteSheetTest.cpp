/*
 * Checks each sprite sheet's property list against its PNG texture and against the frame names and
 * sizes the game relies on. SetUp loads the resident sheet. load replaces both the parsed document
 * and the name-ordered frames map, so tests that walk several sheets reload before each one, and
 * the helpers always read the sheet loaded last. field parses one geometry entry of a frame
 * strictly through SheetRect. readPngSize reads the texture's true size from the file header to
 * compare with the sheet's metadata.
 */
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "engine/formats/PlistReader.h"
#include "engine/platform/FileUtils.h"

#include "common/GameFrames.h"

#include "ResourcePath.h"
#include "SheetRect.h"
#include "tests/support/EnglishCatalogue.h"

using engine::PlistValue;
using resources_test::SheetRect;

namespace {

// valid stays false, with width and height 0, when the file is short, lacks the PNG signature, or
// has no IHDR where it is expected.
struct PngSize {
    bool valid = false;
    int width = 0;
    int height = 0;
};

// The size from the PNG header (signature, then the IHDR chunk).
PngSize readPngSize(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // 24 bytes cover the 8-byte signature, the IHDR chunk's 4-byte length and 4-byte type, then
    // its width and height.
    std::vector<unsigned char> head(24);
    if (!file.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()))) {
        return {};
    }
    const std::vector<unsigned char> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature.begin(), signature.end(), head.begin()) ||
        std::string(head.begin() + 12, head.begin() + 16) != "IHDR") {
        return {};
    }
    // PNG stores integers most significant byte first; for example, bytes 00 00 04 00 give 1024.
    auto bigEndian = [&](std::size_t at) {
        return static_cast<int>((std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
                                (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]});
    };
    return {true, bigEndian(16), bigEndian(20)};
}

const SheetFiles RESIDENT_SHEET{"PicLib.plist", "PicLib.picture"};

class SpriteSheetTest : public ::testing::Test {
protected:
    // A fatal failure inside load ends SetUp, and googletest then skips the test body.
    void SetUp() override { load(RESIDENT_SHEET); }

    // Its ASSERTs return only from load itself, so callers that go on afterwards wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test.
    void load(const SheetFiles& files) {
        auto document = engine::PlistReader::readFile(resources_test::resourcePath(files.plist));
        ASSERT_TRUE(document && document->isDictionary()) << files.plist << " is missing or not a property list";
        // Kept whole so that checkFramesInsideTextureAndSource can read the metadata of the last
        // sheet loaded.
        sheet = *document;
        const PlistValue* list = sheet.find("frames");
        ASSERT_TRUE(list != nullptr && list->isDictionary()) << files.plist << " has no frames dictionary";
        // Cleared so that no frame from an earlier sheet lingers when the next sheet is loaded.
        frames.clear();
        // Keys and items are read as parallel sequences, key i naming item i; emplace keeps the
        // first item if a name repeats.
        for (std::size_t i = 0; i < list->getKeys().size(); ++i) {
            frames.emplace(list->getKeys()[i], list->getItems()[i]);
        }
    }

    // Parses one geometry string of a frame. A missing key or unreadable text records a non-fatal
    // failure and gives an all-zero rect, so the caller's checks still run. frames.at throws on an
    // absent frame, so callers assert the name first.
    SheetRect field(const std::string& frame, const std::string& key, bool isSize) const {
        const PlistValue* node = frames.at(frame).find(key);
        EXPECT_NE(node, nullptr) << frame << " lacks " << key;
        const std::string text = node ? node->asString() : "";
        auto rect = node ? (isSize ? resources_test::parseSize(text) : resources_test::parseRect(text)) : std::nullopt;
        EXPECT_TRUE(rect) << frame << ": cannot read " << key << " '" << text << "'";
        return rect.value_or(SheetRect{});
    }

    // sourceSize uses the "{w,h}" form, so its x and y are always 0.
    SheetRect sourceSize(const std::string& frame) const { return field(frame, "sourceSize", true); }
    void checkFramesInsideTextureAndSource(const SheetFiles& files) const;

    PlistValue sheet = PlistValue::dictionary();
    // Ordered by name, so that failures list in the same order every run.
    std::map<std::string, PlistValue> frames;
};

// The title art and the help pages live in sheets of their own, which only
// their screens load; each sheet holds exactly the frames listed for it.
TEST_F(SpriteSheetTest, HoldsEveryFrameTheGameNames) {
    // count pins each expected list's length, so a name dropped from both the list and the sheet
    // is still caught.
    const struct {
        SheetFiles files;
        const std::vector<std::string>& names;
        std::size_t count;
    } sheets[] = {{RESIDENT_SHEET, gameFrameNames(), 49u},
                  {TITLE_SHEET, titleFrameNames(), 19u},
                  {HELP_SHEET, helpFrameNames(), 6u}};
    for (const auto& expected : sheets) {
        SCOPED_TRACE(expected.files.plist);
        ASSERT_NO_FATAL_FAILURE(load(expected.files));
        EXPECT_EQ(expected.names.size(), expected.count);
        // An equal size, with every expected name present, means the sheet holds no extra frames,
        // provided the expected names are distinct.
        EXPECT_EQ(frames.size(), expected.names.size());
        for (const auto& name : expected.names) EXPECT_TRUE(frames.count(name)) << "missing frame " << name;
    }
}

// Each language with a catalogue has its help pages drawn in it, and help
// shows those; a language without them gets the Chinese pages.
TEST_F(SpriteSheetTest, HelpShowsThePagesDrawnInTheCataloguesLanguage) {
    engine::FileUtils::getInstance()->setResourceRoot(ZANDOREL_TEST_RESOURCE_DIR);
    // With no catalogue alive, the default help sheet is expected; the English catalogue made next
    // must change the answer while it exists.
    EXPECT_STREQ(helpSheet().plist, HELP_SHEET.plist);
    const EnglishCatalogue english;
    const SheetFiles shown = helpSheet();
    EXPECT_STREQ(shown.plist, "HelpPages.en.plist");
    EXPECT_STREQ(shown.texture, "HelpPages.en.picture");
    ASSERT_NO_FATAL_FAILURE(load(shown));
    EXPECT_EQ(frames.size(), helpFrameNames().size());
    for (const auto& name : helpFrameNames()) EXPECT_TRUE(frames.count(name)) << "missing frame " << name;
    // The texture named for the language must exist as well as its list.
    EXPECT_TRUE(std::ifstream(resources_test::resourcePath(shown.texture)).good());
}

TEST_F(SpriteSheetTest, CellFramesTileTheBoardAtFortyUnits) {
    for (const char* name :
         {"Mine_Close.png", "Mine_Open.png", "Mine_Flag.png", "Mine_Close_Check.png", "Mine_Open_Boom6.png",
          "Mine_Open_Mine.png", "Mine_Open_Unexploded.png", "Mine_Flag_Wrong.png"}) {
        SCOPED_TRACE(name);
        // Asserted before field is called, because field's frames.at would throw on a missing
        // name.
        ASSERT_TRUE(frames.count(name));
        const SheetRect size = sourceSize(name);
        const SheetRect frame = field(name, "frame", false);
        EXPECT_EQ(size.width, 40);
        EXPECT_EQ(size.height, 40);
        EXPECT_EQ(frame.width, 40) << "a cell must be opaque edge to edge, not trimmed";
        EXPECT_EQ(frame.height, 40);
    }
}

TEST_F(SpriteSheetTest, DigitsFitInsideACell) {
    for (int n = 1; n <= 8; ++n) {
        const std::string name = "Mine_" + std::to_string(n) + ".png";
        SCOPED_TRACE(name);
        ASSERT_TRUE(frames.count(name));
        const SheetRect size = sourceSize(name);
        EXPECT_GT(size.width, 0);
        // Both sides must stay within 28, smaller than the 40-unit cell the digit is drawn on.
        EXPECT_LE(size.width, 28);
        EXPECT_LE(size.height, 28);
    }
}

TEST_F(SpriteSheetTest, FramesHaveTheSizesTheLayoutsAssume) {
    struct Case {
        const SheetFiles& sheet;
        const char* name;
        int width;
        int height;
    };
    const Case cases[] = {
        {RESIDENT_SHEET, "peo_head2_0.png", 40, 40},
        {RESIDENT_SHEET, "peo_head2_1.png", 40, 40},
        {RESIDENT_SHEET, "peo_head2_2.png", 40, 40},
        {RESIDENT_SHEET, "peo_head_hit.png", 40, 40},
        {RESIDENT_SHEET, "peo_blood.png", 200, 14},
        {RESIDENT_SHEET, "peo_bloodmask.png", 200, 14},
        {RESIDENT_SHEET, "peo_bloodborder.png", 202, 16},
        {RESIDENT_SHEET, "peo_bag.png", 186, 150},
        {RESIDENT_SHEET, "menu_bg.png", 256, 175},
        {RESIDENT_SHEET, "GAMEOVER_flag.png", 40, 40},
        {TITLE_SHEET, "peo_bg.png", 512, 350},
        {TITLE_SHEET, "Title02.png", 1024, 700},
        {HELP_SHEET, "help1.png", 1024, 700},
        {HELP_SHEET, "help2.png", 1024, 700},
        {HELP_SHEET, "help3.png", 1024, 700},
        {HELP_SHEET, "help4.png", 1024, 700},
        {HELP_SHEET, "help5.png", 1024, 700},
        {HELP_SHEET, "help6.png", 1024, 700},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        // Reloads for every case, even when consecutive cases share a sheet, so each case reads
        // its own sheet.
        ASSERT_NO_FATAL_FAILURE(load(expected.sheet));
        ASSERT_TRUE(frames.count(expected.name));
        const SheetRect size = sourceSize(expected.name);
        EXPECT_EQ(size.width, expected.width);
        EXPECT_EQ(size.height, expected.height);
    }
}

TEST_F(SpriteSheetTest, EveryFrameLiesInsideTheTextureAndItsSource) {
    // Each sheet is loaded in turn; a fatal failure inside the check below skips only that sheet's
    // remaining frames, and the loop goes on to the next sheet.
    for (const SheetFiles& files : {RESIDENT_SHEET, TITLE_SHEET, HELP_SHEET}) {
        SCOPED_TRACE(files.plist);
        ASSERT_NO_FATAL_FAILURE(load(files));
        checkFramesInsideTextureAndSource(files);
    }
}

// Reads the sheet and frames members that load filled, so it must run after load. Its ASSERTs
// return from this method only.
void SpriteSheetTest::checkFramesInsideTextureAndSource(const SheetFiles& files) const {
    const PlistValue* metadata = sheet.find("metadata");
    ASSERT_NE(metadata, nullptr);
    // The frame checks below accept only metadata format 2.
    EXPECT_EQ(metadata->numberForKey("format"), 2);
    ASSERT_NE(metadata->find("textureFileName"), nullptr);
    EXPECT_EQ(metadata->find("textureFileName")->asString(), files.texture);

    const PngSize texture = readPngSize(resources_test::resourcePath(files.texture));
    ASSERT_TRUE(texture.valid) << files.texture << " is not PNG data";
    ASSERT_NE(metadata->find("size"), nullptr);
    // The size the plist declares must equal the size read from the PNG header itself.
    const auto declared = resources_test::parseSize(metadata->find("size")->asString());
    ASSERT_TRUE(declared);
    EXPECT_EQ(declared->width, texture.width);
    EXPECT_EQ(declared->height, texture.height);

    for (const auto& [name, entry] : frames) {
        SCOPED_TRACE(name);
        ASSERT_NE(entry.find("rotated"), nullptr);
        // Rotated frames are refused, so every frame rectangle below is read as width by height,
        // with no swap.
        EXPECT_EQ(entry.find("rotated")->asString(), "false");
        const SheetRect frame = field(name, "frame", false);
        EXPECT_GE(frame.x, 0);
        EXPECT_GE(frame.y, 0);
        // A frame may end exactly on the edge: a 40-wide frame at x 984 gives 984 + 40 = 1024 and
        // fits a 1024-wide texture.
        EXPECT_LE(frame.x + frame.width, texture.width);
        EXPECT_LE(frame.y + frame.height, texture.height);

        // The trimmed rectangle sits inside the source image, and the offset
        // is its centre's distance from the source centre (y pointing up).
        const SheetRect source = sourceSize(name);
        const SheetRect trimmed = field(name, "sourceColorRect", false);
        const SheetRect offset = field(name, "offset", true);
        // The packed frame is the trimmed image as it is, so the two rectangles must have the same
        // size.
        EXPECT_EQ(trimmed.width, frame.width);
        EXPECT_EQ(trimmed.height, frame.height);
        EXPECT_LE(trimmed.x + trimmed.width, source.width);
        EXPECT_LE(trimmed.y + trimmed.height, source.height);
        // Doubling avoids halving odd sizes. For a 20×10 trim at (4, 6) in a 40×40 source:
        // 2·offset.x = 8 + 20 − 40 = −12, so offset.x is −6 (trim centre 14, source centre 20). On
        // the next line, 2·offset.y = 40 − 12 − 10 = 18, so offset.y is 9, because y counts down
        // in the rect but up in the offset.
        EXPECT_EQ(2 * offset.width, 2 * trimmed.x + trimmed.width - source.width);
        EXPECT_EQ(2 * offset.height, source.height - 2 * trimmed.y - trimmed.height);
    }
}

}  // namespace
