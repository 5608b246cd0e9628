/*
 * Renders text into pictures. render first waits for any preload, then hands over the preloaded
 * picture when text and style match, or else draws. Drawing picks a face that has every glyph of
 * the text (the style's face, then its unsubstituted face, then the fallback) and cuts the text to
 * what fits in MAX_PICTURE_SIDE. It then renders the text wrapped in white and pads it into the
 * style's box by its alignments. preloadText runs the same draw on an async thread, and render and
 * preloadText both wait for that thread before touching the faces.
 */
#include "engine/platform/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/base/Log.h"
#include "engine/base/Utf8Codec.h"
#include "engine/platform/PositionalFile.h"
#include "engine/platform/SdlTexture.h"

namespace engine {

namespace {

const SDL_Color WHITE{255, 255, 255, 255};
// The open face reads its file for as long as it lives.
constexpr int CLOSE_WITH_FONT = 1;

bool ensureTtf() {
    // The static is set once, so if TTF_Init fails, every later call returns false without trying
    // again.
    static const bool ready = TTF_WasInit() > 0 || TTF_Init() == 0;
    return ready;
}

// Malformed sequences are not looked up: no face has a glyph for them.
bool hasAllGlyphs(TTF_Font* font, const std::string& text) {
    // utf8::next advances `position` past each sequence; newlines are skipped because they
    // separate lines rather than needing a glyph.
    for (std::size_t position = 0; position < text.size();) {
        const std::optional<char32_t> c = utf8::next(text, position);
        if (c && *c != U'\n' && TTF_GlyphIsProvided32(font, *c) == 0) return false;
    }
    return true;
}

int ttfAlign(TextHAlignment align) {
    switch (align) {
        case TextHAlignment::CENTER: return TTF_WRAPPED_ALIGN_CENTER;
        case TextHAlignment::RIGHT: return TTF_WRAPPED_ALIGN_RIGHT;
        case TextHAlignment::LEFT: break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// SDL_ttf's default 72 dpi makes the point size a pixel size.
int pixelSizeOf(float fontSize) { return std::max(1, static_cast<int>(std::lround(fontSize))); }

// Both alignment enums run start (0), middle (1), end (2).
int offsetFor(int freeSpace, int alignment) { return alignment == 0 ? 0 : alignment == 1 ? freeSpace / 2 : freeSpace; }

}  // namespace

TextRenderer* TextRenderer::getInstance() {
    static TextRenderer instance;
    return &instance;
}

void TextRenderer::preloadText(const std::string& text, const TextStyle& style) {
    finishPreload();
    // Finishing the previous preload first keeps a single loader thread writing preloaded_; an
    // unclaimed earlier picture is overwritten. Text and style are captured by copy, so the
    // caller's may go away.
    preload_ = std::async(std::launch::async, [this, text, style] { preloaded_ = {text, style, draw(text, style)}; });
}

void TextRenderer::finishPreload() {
    // get() makes the future invalid, so a second call does nothing, and it rethrows anything the
    // loader thread threw.
    if (preload_.valid()) preload_.get();
}

TTF_Font* TextRenderer::font(const FontFace& face, int pixelSize) {
    // One open font per file and face index, whatever the size; the size is changed on the same
    // font below.
    const auto key = std::make_pair(face.path, face.index);
    auto found = faces_.find(key);
    if (found == faces_.end()) {
        SdlPtr<TTF_Font> opened(
            TTF_OpenFontIndexRW(openPositionalFile(face.path), CLOSE_WITH_FONT, pixelSize, face.index));
        // A face that fails to open is still stored with a null font, so the failure is reported
        // once and later calls return null without reopening.
        if (!opened) engine::report("cannot open font ", face.path, ": ", TTF_GetError());
        found = faces_.emplace(key, OpenFace{std::move(opened), pixelSize}).first;
    }
    OpenFace& open = found->second;
    // If resizing fails, pixelSize keeps the old size and the check below returns null. Example: a
    // face open at 18 asked for 24 gets resized on success, but returns null on failure.
    if (open.font && open.pixelSize != pixelSize && TTF_SetFontSize(open.font.get(), pixelSize) == 0) {
        open.pixelSize = pixelSize;
    }
    return open.pixelSize == pixelSize ? open.font.get() : nullptr;
}

TTF_Font* TextRenderer::fontFor(const std::string& text, const TextStyle& style) {
    FontResolver* resolver = FontResolver::getInstance();
    const int pixelSize = pixelSizeOf(style.fontSize);
    TTF_Font* chosen = font(resolver->resolve(style.fontName), pixelSize);
    if (chosen && hasAllGlyphs(chosen, text)) return chosen;
    // Text a substitute for another script cannot show keeps the face it
    // was written for, rather than the plain fallback.
    if (const FontFace* own = resolver->unsubstituted(style.fontName)) {
        TTF_Font* ownFont = font(*own, pixelSize);
        if (ownFont && hasAllGlyphs(ownFont, text)) return ownFont;
    }
    TTF_Font* fallback = font(resolver->fallback(), pixelSize);
    // When the fallback cannot be opened, the first choice is returned even though it lacks
    // glyphs, or null if it too failed.
    return fallback ? fallback : chosen;
}

std::string TextRenderer::fitToPicture(TTF_Font* ttf, const std::string& text) const {
    // Example: a line skip of 20 allows 4096 / 20 = 204 lines; any lines after that are dropped.
    const int maxLines = std::max(1, MAX_PICTURE_SIDE / std::max(1, TTF_FontLineSkip(ttf)));
    std::string fitted;
    int lines = 0;
    for (std::size_t start = 0; start < text.size() && lines < maxLines; ++lines) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        int extent = 0;
        int count = 0;
        // `count` is how many characters fit within MAX_PICTURE_SIDE pixels; the rest of the line
        // is cut.
        TTF_MeasureUTF8(ttf, line.c_str(), MAX_PICTURE_SIDE, &extent, &count);
        // `count` is in characters: walk that many UTF-8 sequences.
        std::size_t bytes = 0;
        for (int i = 0; i < count && bytes < line.size(); ++i) utf8::next(line, bytes);
        if (lines > 0) fitted += '\n';
        fitted += line.substr(0, bytes);
        // After a trailing newline, `start` equals the size and the loop ends, so no empty line is
        // added.
        start = end + 1;
    }
    return fitted;
}

SdlPtr<SDL_Surface> TextRenderer::render(const std::string& text, const TextStyle& style) {
    finishPreload();
    if (SdlPtr<SDL_Surface> picture = takePreloaded(text, style)) return picture;
    return draw(text, style);
}

SdlPtr<SDL_Surface> TextRenderer::takePreloaded(const std::string& text, const TextStyle& style) {
    if (!preloaded_.picture || preloaded_.text != text || preloaded_.style != style) return nullptr;
    Preloaded taken = std::exchange(preloaded_, {});
    return std::move(taken.picture);
}

SdlPtr<SDL_Surface> TextRenderer::draw(const std::string& text, const TextStyle& style) {
    if (text.empty() || !ensureTtf()) return nullptr;
    TTF_Font* ttf = fontFor(text, style);
    if (!ttf) return nullptr;
    const std::string shown = fitToPicture(ttf, text);
    // Text made only of newlines has nothing to draw.
    if (shown.find_first_not_of('\n') == std::string::npos) return nullptr;
    TTF_SetFontWrappedAlign(ttf, ttfAlign(style.hAlign));
    const int wrapWidth = std::clamp(static_cast<int>(style.dimensions.width), 0, MAX_PICTURE_SIDE);
    SdlPtr<SDL_Surface> picture(
        TTF_RenderUTF8_Blended_Wrapped(ttf, shown.c_str(), WHITE, static_cast<Uint32>(wrapWidth)));
    // Counted on failure too, and on the loader thread for preloads, hence the atomic counter.
    ++renderCount_;
    if (!picture) {
        engine::report("cannot render text: ", TTF_GetError());
        return nullptr;
    }
    return placeInBox(std::move(picture), style);
}

SdlPtr<SDL_Surface> TextRenderer::placeInBox(SdlPtr<SDL_Surface> text, const TextStyle& style) const {
    // The box is never smaller than the text. Example: text 50×20 with dimensions 100×0 gives a
    // 100×20 box, and centring puts it 25 pixels in.
    const int boxWidth =
        std::max(text->w, std::min(static_cast<int>(std::ceil(style.dimensions.width)), MAX_PICTURE_SIDE));
    const int boxHeight =
        std::max(text->h, std::min(static_cast<int>(std::ceil(style.dimensions.height)), MAX_PICTURE_SIDE));
    if (boxWidth == text->w && boxHeight == text->h) return text;
    SdlPtr<SDL_Surface> box(SDL_CreateRGBSurfaceWithFormat(0, boxWidth, boxHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!box) return text;
    SDL_FillRect(box.get(), nullptr, SDL_MapRGBA(box->format, 255, 255, 255, 0));
    // With no blending, the text's alpha is copied as it is instead of blended onto the
    // transparent box.
    SDL_SetSurfaceBlendMode(text.get(), SDL_BLENDMODE_NONE);
    SDL_Rect target{offsetFor(boxWidth - text->w, static_cast<int>(style.hAlign)),
                    offsetFor(boxHeight - text->h, static_cast<int>(style.vAlign)), text->w, text->h};
    SDL_BlitSurface(text.get(), nullptr, box.get(), &target);
    return box;
}

Texture2D* TextRenderer::renderTexture(const std::string& text, const TextStyle& style) {
    SdlPtr<SDL_Surface> picture = render(text, style);
    return picture ? SdlTexture::createWithSurface(std::move(picture)) : nullptr;
}

}  // namespace engine
