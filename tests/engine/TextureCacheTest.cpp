/*
 * Checks the process-wide texture cache as it reads images from a scratch directory that is set as
 * the resource root. The fixture saves the previous root and restores it in TearDown, after
 * emptying the cache and the autorelease pool, so no texture or root outlives its test. writePng
 * saves a blank surface as PNG under any name. The tests show that loading decodes PNG whatever
 * the extension and happens once per name, that a missing file gives null with one line on stderr,
 * and that preloading yields the same texture addImage alone would.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SdlPtr.h"
#include "engine/platform/TextureCache.h"

#include "tests/support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;
using engine::TextureCache;

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved so TearDown can put the root back for the other test suites.
        savedRoot_ = engine::FileUtils::getInstance()->getResourceRoot();
        engine::FileUtils::getInstance()->setResourceRoot(root_.string());
    }
    void TearDown() override {
        TextureCache::getInstance()->removeAllTextures();
        engine::AutoreleasePool::getInstance().clear();
        engine::FileUtils::getInstance()->setResourceRoot(savedRoot_);
    }

    // Writes a PNG of this size under the given name, whatever its extension.
    void writePng(const std::string& name, int width, int height) {
        engine::SdlPtr<SDL_Surface> surface(
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        // IMG_SavePNG returns 0 on success. The file is written straight into the scratch root
        // that addImage searches.
        ASSERT_EQ(IMG_SavePNG(surface.get(), (root_ / name).c_str()), 0);
    }

    // Declared before root_ so that it is built first: root_ is initialised from its path.
    ScratchDirectory scratch_;
    const fs::path root_ = scratch_.path();
    std::string savedRoot_;
};

TEST_F(TextureCacheTest, LoadsPngDataWhateverTheExtensionOnceEach) {
    writePng("sheet.png", 64, 32);
    writePng("particle.jpg", 8, 8);
    engine::Texture2D* sheet = TextureCache::getInstance()->addImage("sheet.png");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->getPixelsWide(), 64);
    EXPECT_EQ(sheet->getPixelsHigh(), 32);
    // The same pointer on the second call: the name is loaded once and then served from the cache.
    EXPECT_EQ(TextureCache::getInstance()->addImage("sheet.png"), sheet);
    // This holds PNG data despite its .jpg name.
    engine::Texture2D* particle = TextureCache::getInstance()->addImage("particle.jpg");
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->getPixelsWide(), 8);
}

TEST_F(TextureCacheTest, AMissingImageIsNullWithOneLineNamingIt) {
    ::testing::internal::CaptureStderr();
    engine::Texture2D* missing = TextureCache::getInstance()->addImage("nothing.png");
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(report.find("nothing.png"), std::string::npos);
    // Exactly one newline, so the report is a single line.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1);
}

// Start-up decodes the sheet while the window opens: the texture is the one
// addImage alone would give, and a failed decode is reported as before.
TEST_F(TextureCacheTest, APreloadedImageIsTheOneAddImageGives) {
    TextureCache* cache = TextureCache::getInstance();
    writePng("sheet.png", 64, 32);
    cache->preloadImage("sheet.png");
    // Preloading the same name twice must still leave one texture behind it.
    cache->preloadImage("sheet.png");
    engine::Texture2D* sheet = cache->addImage("sheet.png");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->getPixelsWide(), 64);
    EXPECT_EQ(sheet->getPixelsHigh(), 32);
    EXPECT_EQ(cache->addImage("sheet.png"), sheet);

    // There is no such file. Stderr is captured only afterwards, so the check below sees what
    // addImage itself reports.
    cache->preloadImage("title.png");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(cache->addImage("title.png"), nullptr);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("title.png"), std::string::npos);
}

}  // namespace
