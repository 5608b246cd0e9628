// Renders UTF-8 text with SDL_ttf into white, alpha-blended pictures that
// labels tint when they draw. Each face is opened once and set to the size
// of each text: an open CJK face holds more than a megabyte, and labels ask
// for a dozen sizes.
#pragma once

#include <atomic>
#include <future>
#include <map>
#include <string>
#include <utility>

#include "engine/base/Types.h"
#include "engine/platform/FontResolver.h"
#include "engine/platform/SdlPtr.h"
#include "engine/render/TextStyle.h"

namespace engine {

class Texture2D;

class TextRenderer {
public:
    // A picture larger than this on either side is cut: a pasted 10,000
    // character name must neither hang nor exhaust memory.
    static constexpr int MAX_PICTURE_SIDE = 4096;

    static TextRenderer* getInstance();

    // Lines split at "\n" (a trailing one adds no line), each placed by the
    // horizontal alignment; the whole text placed in `dimensions` when they
    // are larger. Null for empty text or when no font can be opened.
    SdlPtr<SDL_Surface> render(const std::string& text, const TextStyle& style);
    // The same picture as a texture (autoreleased), or null.
    Texture2D* renderTexture(const std::string& text, const TextStyle& style);
    // Pictures rendered so far, preloaded ones included; tests use it to see
    // that nothing was redone.
    int getRenderCount() const { return renderCount_; }
    // Renders `text` in `style` on a loader thread, opening its face first,
    // so that the first label showing it need not wait for fontconfig, the
    // font file and the glyphs. The next render waits for the thread; the
    // first render of that text in that style takes the picture. Start-up
    // renders the splash's credits while the sprite sheet decodes.
    void preloadText(const std::string& text, const TextStyle& style);

private:
    TextRenderer() = default;

    void finishPreload();
    SdlPtr<SDL_Surface> takePreloaded(const std::string& text, const TextStyle& style);
    SdlPtr<SDL_Surface> draw(const std::string& text, const TextStyle& style);
    _TTF_Font* font(const FontFace& face, int pixelSize);
    _TTF_Font* fontFor(const std::string& text, const TextStyle& style);
    std::string fitToPicture(_TTF_Font* font, const std::string& text) const;
    SdlPtr<SDL_Surface> placeInBox(SdlPtr<SDL_Surface> text, const TextStyle& style) const;

    struct OpenFace {
        SdlPtr<_TTF_Font> font;
        int pixelSize = 0;
    };

    std::map<std::pair<std::string, int>, OpenFace> faces_;
    std::atomic<int> renderCount_ = 0;
    // While it runs, the loader thread alone touches the faces, the resolver
    // and the preloaded picture.
    std::future<void> preload_;
    struct Preloaded {
        std::string text;
        TextStyle style;
        SdlPtr<SDL_Surface> picture;
    };
    Preloaded preloaded_;
};

}  // namespace engine
