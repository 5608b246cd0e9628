// Renders UTF-8 text with SDL_ttf into white, alpha-blended pictures that
// labels tint when they draw. Each face is opened once and set to the size
// of each text: an open CJK face holds more than a megabyte, and labels ask
// for a dozen sizes.
#pragma once

#include <future>
#include <map>
#include <string>
#include <utility>

#include "engine/platform/FontResolver.h"
#include "engine/platform/SdlPtr.h"
#include "engine/nodes/TextAlignment.h"
#include "engine/base/Types.h"

namespace engine {

struct TextStyle {
    std::string fontName;
    float fontSize = 12.0F;
    Size dimensions;  // zero: the box fits the text
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;

    bool operator==(const TextStyle& other) const = default;
};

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
    // Rendered pictures so far; tests use it to see that nothing was redone.
    int getRenderCount() const { return renderCount_; }
    // Looks up and opens the face of `fontName` at `fontSize` on a loader
    // thread, so that the first text in it need not wait for fontconfig and
    // the font file; the next render waits for it. Start-up uses it while
    // the sprite sheet decodes.
    void preloadFont(const std::string& fontName, float fontSize);

private:
    TextRenderer() = default;

    void finishPreload();
    _TTF_Font* font(const FontFace& face, int pixelSize);
    _TTF_Font* fontFor(const std::string& text, const TextStyle& style);
    std::string fitToPicture(_TTF_Font* font, const std::string& text) const;
    SdlPtr<SDL_Surface> placeInBox(SdlPtr<SDL_Surface> text, const TextStyle& style) const;

    struct OpenFace {
        SdlPtr<_TTF_Font> font;
        int pixelSize = 0;
    };

    std::map<std::pair<std::string, int>, OpenFace> faces_;
    int renderCount_ = 0;
    // While it runs, the loader thread alone touches the faces and the resolver.
    std::future<void> preload_;
};

}  // namespace engine
