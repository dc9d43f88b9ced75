#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Vector2.h"

struct _TTF_Font;
struct SDL_Surface;

namespace engine {

// The UI font (DejaVu Sans) measuring and rendering text to surfaces at the pixel sizes asked for.
// Each font file (regular, bold, wide) is opened once and set to the size and outline width a call asks
// for: a font opened afresh costs its memory and, on its first text, far longer than a size change (its
// shaping tables are built again), and a text whose size is animated would open one per frame. Works without
// a display. When the font file is missing it says so once and measures with an estimate, so layout still
// works; drawing then shows a placeholder box.
class FontCache {
  public:
    static FontCache& Instance();
    ~FontCache();

    // Uses this file instead of searching (tests point it at a missing file); empty restores the search.
    void SetFontPath(std::string path);
    // The regular font file in use, searching the known path and fontconfig on first use.
    const std::string& FontPath();
    bool Available();

    // Size of the text at `size` (any unit: the font is measured at the nearest pixel size and
    // scaled). With maxWidth > 0 words wrap at that width.
    Vector2 Measure(std::string_view text, float size, bool bold = false, float maxWidth = 0);
    // The lines the text breaks into: at '\n', and at word boundaries past maxWidth (when > 0).
    std::vector<std::string> BreakLines(std::string_view text, int pixelSize, bool bold, float maxWidthPx);
    // Renders white text (coloured later by the renderer) at an integer pixel size; each line placed by
    // `hAlign` (0 left, 1 centre, 2 right). With outlinePx > 0 the glyphs are the outline stroke only.
    // The caller frees the surface. nullptr when the font is missing or the text is empty.
    SDL_Surface* Render(std::string_view text, int pixelSize, bool bold, int outlinePx, float maxWidthPx,
                        int hAlign);
    int LineHeight(int pixelSize, bool bold);

    // Closes every font (at shutdown, before TTF_Quit).
    void Clear();

  private:
    FontCache() = default;
    bool EnsureInit();
    // The font set to `pixelSize` and `outlinePx`; it stays so until the next call for the same weight.
    // `wide`: the font for scripts DejaVu lacks (Chinese, Japanese, Korean), when it is installed.
    _TTF_Font* Font(int pixelSize, bool bold, int outlinePx, bool wide = false);
    // The font at whatever size and outline it was last set to (for questions they do not change).
    _TTF_Font* Face(bool bold, bool wide);
    int TextWidth(_TTF_Font* font, const std::string& s);
    static std::string Search(bool bold);
    // True when the text has a letter DejaVu cannot draw and the wide font can: the whole text is then
    // drawn with the wide font, which has Latin letters too, so it never shows missing-glyph boxes.
    bool NeedsWideFont(std::string_view text);

    std::string overridePath_;
    std::string path_;
    std::string boldPath_;
    std::string widePath_;
    bool searched_ = false;
    std::optional<bool> available_;
    bool ttfReady_ = false;
    bool reportedMissing_ = false;
    struct Sized {
        _TTF_Font* font = nullptr;
        int pixelSize = 0;
        int outlinePx = 0;
    };
    // By weight and wide font.
    std::map<std::pair<bool, bool>, Sized> fonts_;
};

}  // namespace engine
