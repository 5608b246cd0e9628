/*
 * Tests SoftwareRenderer by drawing fills and SdlTexture quads with affine transforms, then
 * reading the picture back through Picture in scene coordinates with y up. Each test opens a frame
 * with beginFrame over a damage rect, draws, and closes it with endFrame, after which readPixels
 * returns the picture. The cases cover placement, texture orientation and mirroring, rotation,
 * tints and additive blending, clearing inside the damage, the rect handed to the presenter,
 * gapless scaled neighbours, draw order between blits and rendered quads, cropping of magnified
 * images, and drawing into a surface the caller gives.
 */
#include <SDL.h>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

#include "engine/platform/SdlTexture.h"
#include "engine/platform/SoftwareRenderer.h"

namespace {

using engine::AffineTransform;
using engine::BlendMode;
using engine::Color4B;
using engine::PixelRect;
using engine::Rect;
using engine::Size;
using engine::SoftwareRenderer;

// The renderer's picture has the design size, so one unit is one pixel; the presenter test's row
// 700 − 60 depends on this height.
constexpr Size DESIGN{1024.0F, 700.0F};
// Colours are 0xAARRGGBB, the layout of the ARGB8888 surfaces used below; untouched and cleared
// pixels read as this opaque black.
constexpr std::uint32_t BLACK = 0xFF000000U;
constexpr std::uint32_t RED = 0xFFFF0000U;
constexpr std::uint32_t GREEN = 0xFF00FF00U;
constexpr std::uint32_t WHITE = 0xFFFFFFFFU;

// The six values are a, b, c, d, tx, ty; the last two move the quad and a and d scale it.
AffineTransform translation(float x, float y) { return {1.0F, 0.0F, 0.0F, 1.0F, x, y}; }
AffineTransform scaling(float sx, float sy, float x, float y) { return {sx, 0.0F, 0.0F, sy, x, y}; }

// Reads the picture at a scene point (y up).
class Picture {
public:
    // width_ and height_ are declared before pixels_, so both are set before readPixels is given
    // them to fill in along with the pixels.
    explicit Picture(SoftwareRenderer& renderer) : pixels_(renderer.readPixels(width_, height_)) {}
    std::uint32_t at(int sceneX, int sceneY) const {
        // Rows are stored top first, so scene y 0 is the last row; with 700 rows, sceneY 0 reads
        // row 699.
        return pixels_[static_cast<std::size_t>((height_ - 1 - sceneY) * width_ + sceneX)];
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

// A texture of 2 × 2 pixels: red, green on top; white, black below.
engine::RefPtr<engine::SdlTexture> checkerTexture() {
    engine::SdlPtr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888));
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    // pitch is in bytes and rows may be padded, so the second row starts at pitch / 4 pixels, not
    // at 2.
    const int stride = surface->pitch / 4;
    pixels[0] = RED;
    pixels[1] = GREEN;
    pixels[stride] = WHITE;
    pixels[stride + 1] = BLACK;
    return engine::RefPtr<engine::SdlTexture>(engine::SdlTexture::createWithSurface(std::move(surface)));
}

engine::RefPtr<engine::SdlTexture> plainTexture(int side, std::uint32_t colour) {
    engine::SdlPtr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888));
    // A null rect fills the whole surface.
    SDL_FillRect(surface.get(), nullptr, colour);
    return engine::RefPtr<engine::SdlTexture>(engine::SdlTexture::createWithSurface(std::move(surface)));
}

void paintEverything(SoftwareRenderer& renderer, Color4B color) {
    renderer.beginFrame({0.0F, 0.0F, DESIGN.width, DESIGN.height});
    renderer.fillRect(DESIGN, AffineTransform::IDENTITY, color);
    renderer.endFrame();
}

TEST(SoftwareRenderer, FillsAQuadAtItsScenePositionWithYUp) {
    SoftwareRenderer renderer(DESIGN);
    renderer.beginFrame({0.0F, 0.0F, DESIGN.width, DESIGN.height});
    renderer.fillRect({10.0F, 20.0F}, translation(100.0F, 50.0F), {255, 0, 0, 255});
    renderer.endFrame();
    const Picture picture(renderer);
    // The 10 × 20 quad at (100, 50) covers x 100..109 and y 50..69; the other checks sit one pixel
    // past each edge.
    EXPECT_EQ(picture.at(100, 50), RED);
    EXPECT_EQ(picture.at(109, 69), RED);
    EXPECT_EQ(picture.at(110, 60), BLACK);
    EXPECT_EQ(picture.at(105, 70), BLACK);
    EXPECT_EQ(picture.at(99, 50), BLACK);
    EXPECT_EQ(picture.at(105, 49), BLACK);
}

TEST(SoftwareRenderer, DrawsATextureScaledWithItsTopRowUpAndMirroredByNegativeScale) {
    const auto texture = checkerTexture();
    SoftwareRenderer renderer(DESIGN);
    renderer.beginFrame({0.0F, 0.0F, DESIGN.width, DESIGN.height});
    renderer.drawTexture(*texture, {0.0F, 0.0F, 2.0F, 2.0F}, {2.0F, 2.0F}, scaling(20.0F, 20.0F, 200.0F, 300.0F),
                         Color4B::WHITE, BlendMode::Alpha);
    // Mirrored horizontally: its quad spans x 460..500.
    renderer.drawTexture(*texture, {0.0F, 0.0F, 2.0F, 2.0F}, {2.0F, 2.0F}, scaling(-20.0F, 20.0F, 500.0F, 300.0F),
                         Color4B::WHITE, BlendMode::Alpha);
    renderer.endFrame();
    const Picture picture(renderer);
    // Scale 20 makes each texel 20 × 20: the quad covers 200..240 × 300..340, with the red and
    // green row in y 320..340, and x 241 is outside it.
    EXPECT_EQ(picture.at(210, 330), RED);
    EXPECT_EQ(picture.at(230, 330), GREEN);
    EXPECT_EQ(picture.at(210, 310), WHITE);
    EXPECT_EQ(picture.at(230, 310), BLACK);
    EXPECT_EQ(picture.at(241, 310), BLACK);
    // Scale −20 from 500 puts green on the left (460..480) and red on the right.
    EXPECT_EQ(picture.at(470, 330), GREEN);
    EXPECT_EQ(picture.at(490, 330), RED);
}

// Shrunk images are kept ready-scaled; a new texture must never be served
// the old one's copy, even at the same address.
TEST(SoftwareRenderer, ShrunkImagesFollowTheirTexture) {
    SoftwareRenderer renderer(DESIGN);
    for (const std::uint32_t colour : {RED, GREEN, RED}) {
        const auto texture = plainTexture(40, colour);
        renderer.beginFrame({0.0F, 0.0F, DESIGN.width, DESIGN.height});
        // Scale 0.33 shrinks 40 units to 13.2 pixels, covering x 10 to 23.2, so column 23 stays
        // black.
        renderer.drawTexture(*texture, {0.0F, 0.0F, 40.0F, 40.0F}, {40.0F, 40.0F}, scaling(0.33F, 0.33F, 10.0F, 10.0F),
                             Color4B::WHITE, BlendMode::Alpha);
        renderer.endFrame();
        const Picture picture(renderer);
        EXPECT_EQ(picture.at(16, 16), colour);
        EXPECT_EQ(picture.at(10, 10), colour);
        EXPECT_EQ(picture.at(23, 16), BLACK);
    }
}

TEST(SoftwareRenderer, TurnsAQuadCounterClockwiseForAPositiveAngle) {
    const auto texture = checkerTexture();
    SoftwareRenderer renderer(DESIGN);
    renderer.beginFrame({0.0F, 0.0F, DESIGN.width, DESIGN.height});
    // A 40 × 10 bar of the white texel turned a quarter about its corner at (200, 200).
    renderer.drawTexture(*texture, {0.0F, 1.0F, 1.0F, 1.0F}, {40.0F, 10.0F}, {0.0F, 1.0F, -1.0F, 0.0F, 200.0F, 200.0F},
                         Color4B::WHITE, BlendMode::Alpha);
    renderer.endFrame();
    const Picture picture(renderer);
    // x' = a·x + c·y + tx and y' = b·x + d·y + ty send the bar's (40, 0) corner to (200, 240) and
    // (0, 10) to (190, 200): the bar covers x 190..200 and y 200..240.
    EXPECT_EQ(picture.at(195, 220), WHITE);
    EXPECT_EQ(picture.at(195, 236), WHITE);
    EXPECT_EQ(picture.at(220, 205), BLACK);
    EXPECT_EQ(picture.at(205, 220), BLACK);
}

TEST(SoftwareRenderer, TintsMultiplyAndAdditiveBlendAdds) {
    const auto texture = checkerTexture();
    SoftwareRenderer renderer(DESIGN);
    renderer.beginFrame({0.0F, 0.0F, DESIGN.width, DESIGN.height});
    // A 100 × 100 dark blue square (0, 0, 100) under the texel drawn next.
    renderer.fillRect({100.0F, 100.0F}, AffineTransform::IDENTITY, {0, 0, 100, 255});
    // The white texel, tinted half red, added over dark blue.
    renderer.drawTexture(*texture, {0.0F, 1.0F, 1.0F, 1.0F}, {10.0F, 10.0F}, AffineTransform::IDENTITY,
                         {128, 0, 0, 255}, BlendMode::Additive);
    renderer.endFrame();
    const std::uint32_t pixel = Picture(renderer).at(5, 5);
    // White × the tint (128, 0, 0) is (128, 0, 0); added to (0, 0, 100) it gives (128, 0, 100),
    // with one step allowed for rounding.
    EXPECT_NEAR(static_cast<int>((pixel >> 16U) & 0xFFU), 128, 1);
    EXPECT_EQ((pixel >> 8U) & 0xFFU, 0U);
    EXPECT_EQ(pixel & 0xFFU, 100U);
}

TEST(SoftwareRenderer, RepaintsOnlyInsideTheDamageAndClearsItFirst) {
    SoftwareRenderer renderer(DESIGN);
    paintEverything(renderer, Color4B::WHITE);

    // The damage covers 100..150 on both axes; the quad covers 80..120 and is drawn only where the
    // two overlap.
    renderer.beginFrame({100.0F, 100.0F, 50.0F, 50.0F});
    renderer.fillRect({40.0F, 40.0F}, translation(80.0F, 80.0F), {0, 255, 0, 255});
    renderer.endFrame();

    const Picture picture(renderer);
    EXPECT_EQ(picture.at(99, 110), WHITE);   // left of the damage: untouched
    EXPECT_EQ(picture.at(110, 110), GREEN);  // damage and quad
    EXPECT_EQ(picture.at(130, 130), BLACK);  // damage, no quad: cleared
    EXPECT_EQ(picture.at(110, 150), WHITE);  // above the damage
    EXPECT_EQ(picture.at(500, 500), WHITE);
}

TEST(SoftwareRenderer, HandsThePresenterTheDamageInPictureRows) {
    SoftwareRenderer renderer(DESIGN);
    std::vector<PixelRect> presented;
    renderer.setPresenter([&presented](const PixelRect& damage) { presented.push_back(damage); });
    renderer.beginFrame({10.5F, 20.0F, 30.0F, 40.0F});
    renderer.endFrame();
    ASSERT_EQ(presented.size(), 1U);
    EXPECT_EQ(presented[0].x, 10);
    // y is flipped to picture rows: scene 20..60 starts at row 700 − 60 = 640 and is 40 rows tall.
    EXPECT_EQ(presented[0].w, 31);  // 10.5..40.5 rounded outwards
    EXPECT_EQ(presented[0].y, 700 - 60);
    EXPECT_EQ(presented[0].h, 40);
    // The count goes up by one for each endFrame that reached the presenter.
    EXPECT_EQ(renderer.getPresentedFrames(), 1U);
}

// 49 cells of 40 units scaled to 650 units in all are 13.27 pixels wide:
// rounding origin and size separately would leave gaps between cells.
TEST(SoftwareRenderer, ScaledNeighboursMeetWithoutGaps) {
    constexpr int CELLS = 49;
    constexpr float BOARD = 650.0F;
    constexpr float CELL = 40.0F;
    // 650 / (49 × 40) ≈ 0.3316, so each cell is about 13.27 pixels.
    const float scale = BOARD / (CELLS * CELL);
    SoftwareRenderer renderer(DESIGN);
    renderer.beginFrame({0.0F, 0.0F, DESIGN.width, DESIGN.height});
    for (int i = 0; i < CELLS; ++i) {
        const std::uint8_t shade = i % 2 == 0 ? 255 : 128;
        // Each cell's origin is i × CELL × scale, so a cell's right edge is exactly where the next
        // one starts.
        renderer.fillRect({CELL, CELL}, scaling(scale, scale, 100.0F + static_cast<float>(i) * CELL * scale, 10.0F),
                          {shade, 0, 0, 255});
    }
    renderer.endFrame();
    const Picture picture(renderer);
    for (int x = 100; x < 100 + static_cast<int>(BOARD); ++x) {
        // Every column across the board is checked at y 12, inside the row of cells that starts at
        // y 10.
        ASSERT_NE(picture.at(x, 12), BLACK) << "gap at x = " << x;
    }
}

// Upright quads are blitted, fills and turned quads go through SDL's
// renderer: whichever comes later in a frame must end on top.
TEST(SoftwareRenderer, BlitsAndRendererDrawsLandInTheirOrder) {
    const auto green = plainTexture(10, GREEN);
    const auto red = plainTexture(10, RED);
    SoftwareRenderer renderer(DESIGN);
    renderer.beginFrame({0.0F, 0.0F, DESIGN.width, DESIGN.height});
    renderer.drawTexture(*green, {0.0F, 0.0F, 10.0F, 10.0F}, {10.0F, 10.0F}, translation(100.0F, 100.0F),
                         Color4B::WHITE, BlendMode::Alpha);
    renderer.fillRect({10.0F, 10.0F}, translation(100.0F, 100.0F), {255, 255, 255, 255});
    // Turned by a half turn about its corner: it covers 190..200 × 190..200.
    renderer.drawTexture(*red, {0.0F, 0.0F, 10.0F, 10.0F}, {10.0F, 10.0F}, {-1.0F, 0.0F, 0.0F, -1.0F, 200.0F, 200.0F},
                         Color4B::WHITE, BlendMode::Alpha);
    renderer.drawTexture(*green, {0.0F, 0.0F, 10.0F, 10.0F}, {10.0F, 10.0F}, translation(190.0F, 190.0F),
                         Color4B::WHITE, BlendMode::Alpha);
    renderer.endFrame();
    const Picture picture(renderer);
    // The white fill drawn after the green blit ends on top.
    EXPECT_EQ(picture.at(105, 105), WHITE);
    // The green blit drawn after the turned red quad ends on top of it.
    EXPECT_EQ(picture.at(195, 195), GREEN);
}

// A magnified image cut by the picture's edge keeps its proportions: each
// visible pixel shows the source pixel it covers.
TEST(SoftwareRenderer, AMagnifiedImageCutByTheEdgeKeepsItsProportions) {
    const auto texture = checkerTexture();
    struct Case {
        float scale;
        float x;  // the image's left edge, outside the picture
    };
    // With scale 3 from −5 the image covers −5..1, so only its green column shows; from −2 pixel 0
    // is red and pixels 1..3 green; with scale 100 from −100 the left column lies wholly outside.
    for (const Case c : {Case{3.0F, -5.0F}, Case{3.0F, -2.0F}, Case{100.0F, -100.0F}}) {
        SCOPED_TRACE(c.x);
        SoftwareRenderer renderer(DESIGN);
        renderer.beginFrame({0.0F, 0.0F, DESIGN.width, DESIGN.height});
        renderer.drawTexture(*texture, {0.0F, 0.0F, 2.0F, 2.0F}, {2.0F, 2.0F}, scaling(c.scale, c.scale, c.x, 0.0F),
                             Color4B::WHITE, BlendMode::Alpha);
        renderer.endFrame();
        const Picture picture(renderer);
        // The image's width in pixels; its top row is side − 1.
        const int side = static_cast<int>(2.0F * c.scale);
        const int rightEdge = static_cast<int>(c.x) + side;
        for (int x = 0; x < rightEdge; ++x) {
            // A pixel belongs to the left column while it lies less than one texel (c.scale
            // pixels) from the image's left edge.
            const bool leftColumn = static_cast<float>(x) - c.x < c.scale;
            EXPECT_EQ(picture.at(x, side - 1), leftColumn ? RED : GREEN) << x;
            EXPECT_EQ(picture.at(x, 0), leftColumn ? WHITE : BLACK) << x;
        }
        EXPECT_EQ(picture.at(rightEdge, side - 1), BLACK) << "nothing right of the image";
    }
}

// A window's framebuffer (32-bit, no alpha) can be drawn into directly; back
// on its own picture the renderer leaves that surface alone.
TEST(SoftwareRenderer, DrawsIntoTheGivenSurfaceUntilToldOtherwise) {
    engine::SdlPtr<SDL_Surface> framebuffer(SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(DESIGN.width), static_cast<int>(DESIGN.height), 32, SDL_PIXELFORMAT_RGB888));
    // Reads a framebuffer pixel at a scene point through its pitch, bottom row first; the top byte
    // is dropped because the format has no alpha.
    const auto pixelOf = [&framebuffer](int sceneX, int sceneY) {
        const auto* row = static_cast<const std::uint8_t*>(framebuffer->pixels) +
                          static_cast<std::ptrdiff_t>(framebuffer->h - 1 - sceneY) * framebuffer->pitch;
        return reinterpret_cast<const std::uint32_t*>(row)[sceneX] & 0xFFFFFFU;
    };
    const auto texture = checkerTexture();
    SoftwareRenderer renderer(DESIGN);
    renderer.drawInto(framebuffer.get());
    EXPECT_EQ(renderer.getPicture(), framebuffer.get());
    renderer.beginFrame({0.0F, 0.0F, DESIGN.width, DESIGN.height});
    renderer.drawTexture(*texture, {0.0F, 0.0F, 2.0F, 2.0F}, {2.0F, 2.0F}, scaling(10.0F, 10.0F, 50.0F, 50.0F),
                         Color4B::WHITE, BlendMode::Alpha);
    renderer.endFrame();
    // Scale 10 from (50, 50) covers 50..70; the top row (y 60..70) has red left and green right,
    // the bottom row white left.
    EXPECT_EQ(pixelOf(55, 65), RED & 0xFFFFFFU);
    EXPECT_EQ(pixelOf(65, 65), GREEN & 0xFFFFFFU);
    EXPECT_EQ(pixelOf(55, 55), WHITE & 0xFFFFFFU);

    renderer.drawInto(nullptr);
    EXPECT_NE(renderer.getPicture(), framebuffer.get());
    // Back on its own picture, the blue fill leaves the framebuffer's red in place and lands in
    // the renderer's picture instead.
    paintEverything(renderer, {0, 0, 255, 255});
    EXPECT_EQ(pixelOf(55, 65), RED & 0xFFFFFFU);
    EXPECT_EQ(Picture(renderer).at(55, 65), 0xFF0000FFU);
}

}  // namespace
