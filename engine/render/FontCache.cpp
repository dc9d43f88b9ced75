/*
 * Locates the font files, keeps at most one open SDL_ttf handle per pair of weight and wide flag,
 * and wraps, measures and rasterises text with those handles. A request passes through Available,
 * which starts the file search, then EnsureInit, then Font, which opens the handle or changes the
 * one already open. Because handles are shared, a later Font call for the same pair also alters a
 * pointer handed out before, so measuring at one setting must end before another is asked for.
 * Without a font, wrapping and measuring use an estimate and Render returns nullptr.
 */
#include "engine/render/FontCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

namespace {
constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Chinese, Japanese and Korean letters (Debian package fonts-wqy-microhei).
constexpr const char* kWidePath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int kMaxPixelSize = 512;
// Sizes outside the sensible pixel range (world-unit text, say 0.5) are measured here and scaled.
constexpr int kReferenceSize = 64;

// Tests for read permission, so a file that is there but unreadable counts as missing.
bool FileExists(const std::string& path) {
    return !path.empty() && access(path.c_str(), R_OK) == 0;
}

// Asks fontconfig's command-line tool for a font file (fixed arguments, no shell involved).
std::string AskFontconfig(const char* pattern) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    // The format prints the bare path with no newline, so the output can be used as a file name
    // unchanged.
    char arg0[] = "fc-match", arg1[] = "-f", arg2[] = "%{file}";
    std::string pat = pattern;
    char* argv[] = {arg0, arg1, arg2, pat.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "fc-match", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end before reading, or read would never report end of
    // file.
    close(fds[1]);
    std::string out;
    // After a failed spawn there is no child to wait for. Otherwise the pipe is drained before
    // waitpid, so the child cannot block on a full pipe, and out stays empty if it printed
    // nothing.
    if (rc == 0) {
        char buf[512];
        ssize_t n;
        while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
        int status = 0;
        waitpid(pid, &status, 0);
    }
    close(fds[0]);
    return out;
}

// Length in bytes of the UTF-8 sequence starting with `lead`.
size_t Utf8Length(unsigned char lead) {
    // The high bits of the lead byte give the length: 0xE2 >> 4 is 0xE, so 3 bytes. A stray
    // continuation byte such as 0x80 counts as 1, so loops that step by this length always
    // advance.
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}
}  // namespace

FontCache& FontCache::Instance() {
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() {
    Clear();
}

void FontCache::Clear() {
    // Once TTF_Quit has run, the handles are no longer valid to close, so they are only forgotten.
    // This matters for the destructor, which runs at program exit.
    if (ttfReady_ && TTF_WasInit())
        for (auto& [key, sized] : fonts_) TTF_CloseFont(sized.font);
    fonts_.clear();
}

void FontCache::SetFontPath(std::string path) {
    Clear();
    overridePath_ = std::move(path);
    searched_ = false;
    available_.reset();
    reportedMissing_ = false;
}

std::string FontCache::Search(bool bold) {
    const char* known = bold ? kBoldPath : kRegularPath;
    if (FileExists(known)) return known;
    std::string found = AskFontconfig(bold ? "DejaVu Sans:bold" : "DejaVu Sans");
    // fc-match answers with its nearest match even when the font asked for is not installed, so a
    // path without "DejaVu" in it is a substitute and is turned down.
    if (FileExists(found) && found.find("DejaVu") != std::string::npos) return found;
    return {};
}

const std::string& FontCache::FontPath() {
    if (!searched_) {
        searched_ = true;
        // An override serves both weights and is not checked here; Available finds out whether it
        // can be read.
        if (!overridePath_.empty()) {
            path_ = overridePath_;
            boldPath_ = overridePath_;
        } else {
            path_ = Search(false);
            boldPath_ = Search(true);
            // Without a bold file, bold text is drawn with the regular one.
            if (boldPath_.empty()) boldPath_ = path_;
            widePath_ = FileExists(kWidePath) ? kWidePath : AskFontconfig("WenQuanYi Micro Hei");
            // From here on a non-empty widePath_ means a readable file was found, which Font and
            // NeedsWideFont rely on.
            if (!FileExists(widePath_)) widePath_.clear();
        }
    }
    return path_;
}

bool FontCache::Available() {
    // Asked for every text of every frame: the file system is asked once per font path.
    if (available_) return *available_;
    const std::string& path = FontPath();
    bool ok = FileExists(path);
    available_ = ok;
    if (!ok && !reportedMissing_) {
        reportedMissing_ = true;
        Log::Error("font missing: '" + (path.empty() ? std::string(kRegularPath) : path) +
                   "' (DejaVu Sans, Debian package fonts-dejavu-core); text is drawn as placeholder boxes");
    }
    return ok;
}

bool FontCache::EnsureInit() {
    if (!Available()) return false;
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("text: TTF_Init failed: ") + TTF_GetError());
            return false;
        }
        // SDL_ttf was not running, so handles left from an earlier session are dead; they are
        // dropped without closing, and Font opens new ones.
        fonts_.clear();
    }
    ttfReady_ = true;
    return true;
}

_TTF_Font* FontCache::Font(int pixelSize, bool bold, int outlinePx, bool wide) {
    if (!EnsureInit()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // Without a wide font the flag falls back to false before the key is built, so such a request
    // shares the ordinary handle.
    wide = wide && !widePath_.empty();
    const auto key = std::make_pair(bold, wide);
    const std::string& file = wide ? widePath_ : bold ? boldPath_ : path_;
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        Sized& sized = it->second;
        // A font opened at a size and outline width and one set to them draw the same pixels.
        if (sized.pixelSize != pixelSize) {
            // On failure the recorded size stays as it was, so the next call tries again.
            if (TTF_SetFontSize(sized.font, pixelSize) != 0) {
                Log::Error("font '" + file + "' could not be set to " + std::to_string(pixelSize) +
                           " pixels: " + TTF_GetError());
                return nullptr;
            }
            sized.pixelSize = pixelSize;
        }
        // This also resets the outline to 0 when plain text follows an outlined pass.
        if (sized.outlinePx != outlinePx) {
            TTF_SetFontOutline(sized.font, outlinePx);
            sized.outlinePx = outlinePx;
        }
        return sized.font;
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    // A failed open is not remembered, so each later request tries, and logs, again.
    if (!font) {
        Log::Error("font '" + file + "' could not be opened: " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outlinePx > 0) TTF_SetFontOutline(font, outlinePx);
    fonts_[key] = Sized{font, pixelSize, outlinePx};
    return font;
}

_TTF_Font* FontCache::Face(bool bold, bool wide) {
    if (!EnsureInit()) return nullptr;
    wide = wide && !widePath_.empty();
    // Returning the handle untouched keeps the size and outline that another call may have set.
    if (auto it = fonts_.find(std::make_pair(bold, wide)); it != fonts_.end()) return it->second.font;
    return Font(kReferenceSize, bold, 0, wide);
}

bool FontCache::NeedsWideFont(std::string_view text) {
    // An empty widePath_ means "not installed" only after the search has run; before that the
    // check must go on.
    if (widePath_.empty() && searched_) return false;
    bool plain = true;
    for (unsigned char c : text) plain = plain && c < 0x80;
    // Pure ASCII text is answered here without opening a font.
    if (plain) return false;
    // Whether a letter is there does not depend on the size.
    TTF_Font* regular = Face(false, false);
    // Face has run the search by now if it was still due, so widePath_ can be judged again.
    if (!regular || widePath_.empty()) return false;
    for (size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // A sequence cut off at the end of the text is shortened to the bytes that are left.
        size_t len = std::min(Utf8Length(lead), text.size() - i);
        // Masks off the length bits, then each following byte adds six bits. For E2 88 9E: 2, then
        // 0x88, then 0x221E.
        uint32_t cp = lead < 0x80   ? lead
                      : lead < 0xE0 ? lead & 0x1F
                      : lead < 0xF0 ? lead & 0x0F
                                    : lead & 0x07;
        for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (cp >= 0x80 && !TTF_GlyphIsProvided32(regular, cp)) return true;
        i += len;
    }
    return false;
}

// Measures at whatever size and outline the handle has now, so Font must have set them beforehand.
int FontCache::TextWidth(_TTF_Font* font, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w;
}

int FontCache::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold, 0);
    // The estimate for a missing font gives 75 for 64 pixels (74.88 rounded up). With a font, the
    // call leaves the handle at this size with no outline.
    return font ? TTF_FontLineSkip(font) : static_cast<int>(std::ceil(pixelSize * 1.17f));
}

std::vector<std::string> FontCache::BreakLines(std::string_view text, int pixelSize, bool bold,
                                               float maxWidthPx) {
    std::vector<std::string> lines;
    // No font is needed when only '\n' breaks lines. NeedsWideFont runs before Font, so a face it
    // opens at the reference size does not undo the size set here.
    TTF_Font* font = maxWidthPx > 0 ? Font(pixelSize, bold, 0, NeedsWideFont(text)) : nullptr;
    auto width = [&](const std::string& s) {
        // The estimate counts bytes, not characters: 4 bytes at 20 pixels make 44.
        return font ? static_cast<float>(TextWidth(font, s)) : s.size() * pixelSize * 0.55f;
    };
    size_t start = 0;
    // The <= lets a trailing '\n' produce a last empty line: "a\n" gives "a" and "". Empty text
    // gives one empty line.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view para =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (maxWidthPx <= 0) {
            lines.emplace_back(para);
        } else {
            // Greedy word wrap; a single word wider than the box breaks between characters.
            std::string line;
            size_t i = 0;
            while (i < para.size()) {
                size_t sp = para.find(' ', i);
                std::string word(
                    para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i));
                // A double space yields an empty word. Inside a line both spaces survive, but
                // spaces at the start of a line vanish because an empty line takes the word alone.
                std::string candidate = line.empty() ? word : line + " " + word;
                if (line.empty() || width(candidate) <= maxWidthPx) {
                    line = candidate;
                } else {
                    lines.push_back(line);
                    line = word;
                }
                // With characters 10 wide and a box of 25, "abcdef" gives "ab" and "cd", and "ef"
                // stays in line so that the next word can join it.
                while (width(line) > maxWidthPx && line.size() > 1) {
                    size_t cut = 0, next = 0;
                    while (next < line.size()) {
                        size_t len = Utf8Length(static_cast<unsigned char>(line[next]));
                        // The test on cut accepts the first character even when it is too wide, so
                        // every pass makes progress.
                        if (cut > 0 && width(line.substr(0, next + len)) > maxWidthPx) break;
                        next += len;
                        cut = next;
                    }
                    // What is left is one character wider than the box; it stays whole.
                    if (cut >= line.size()) break;
                    lines.push_back(line.substr(0, cut));
                    line = line.substr(cut);
                }
                if (sp == std::string_view::npos) break;
                i = sp + 1;
            }
            lines.push_back(line);
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

Vector2 FontCache::Measure(std::string_view text, float size, bool bold, float maxWidth) {
    if (text.empty() || size <= 0) return {0, 0};
    int px = static_cast<int>(std::lround(size));
    // A size of 0.4 rounds to 0, so 64 is used with a scale of 0.00625, and a maxWidth of 2
    // becomes 320 pixels for wrapping.
    if (px < 6 || px > kMaxPixelSize) px = kReferenceSize;
    float scale = size / static_cast<float>(px);
    std::vector<std::string> lines = BreakLines(text, px, bold, maxWidth > 0 ? maxWidth / scale : 0);
    TTF_Font* font = Font(px, bold, 0, NeedsWideFont(text));
    float widest = 0;
    for (const auto& line : lines)
        widest =
            std::max(widest, font ? static_cast<float>(TextWidth(font, line)) : line.size() * px * 0.55f);
    float lineHeight = static_cast<float>(LineHeight(px, bold));
    // Empty lines count towards the height.
    return {widest * scale, lineHeight * lines.size() * scale};
}

SDL_Surface* FontCache::Render(std::string_view text, int pixelSize, bool bold, int outlinePx,
                               float maxWidthPx, int hAlign) {
    if (text.empty()) return nullptr;
    const bool wide = NeedsWideFont(text);
    std::vector<std::string> lines = BreakLines(text, pixelSize, bold, maxWidthPx);
    TTF_Font* regular = Font(pixelSize, bold, 0, wide);
    if (!regular) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    if (lines.size() == 1 && outlinePx == 0) {
        // A wrapped text of nothing but spaces ends up as one empty line, which has nothing to
        // draw.
        if (lines[0].empty()) return nullptr;
        return TTF_RenderUTF8_Blended(regular, lines[0].c_str(), white);
    }
    // Lines are placed by the regular glyph widths so an outline pass lines up with its text pass.
    int skip = TTF_FontLineSkip(regular);
    int widest = 0;
    std::vector<int> widths;
    for (const auto& line : lines) {
        widths.push_back(TextWidth(regular, line));
        widest = std::max(widest, widths.back());
    }
    int w = widest + 2 * outlinePx;
    // The last line needs its full glyph height, not the skip: 3 lines with skip 30, height 28 and
    // outline 2 give 60 + 28 + 4 = 92.
    int h = static_cast<int>(lines.size() - 1) * skip + TTF_FontHeight(regular) + 2 * outlinePx;
    if (w <= 0 || h <= 0) return nullptr;
    // The outline is the same font set to its width, now that the lines are measured.
    TTF_Font* font = outlinePx > 0 ? Font(pixelSize, bold, outlinePx, wide) : regular;
    if (!font) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // Transparent white, so that colour is the same across the surface and only alpha varies.
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    for (size_t i = 0; i < lines.size(); ++i) {
        // An empty line is not drawn but keeps its row, since y comes from the index.
        if (lines[i].empty()) continue;
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, lines[i].c_str(), white);
        if (!line) continue;
        // Copies the pixels with their alpha instead of blending them into the transparent
        // background.
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
        // With widest 100 and a line of 40, x is 0, 30 or 60. The outline margin is left out
        // because an outlined line carries its own.
        int x = hAlign == 0 ? 0 : (hAlign == 1 ? (widest - widths[i]) / 2 : widest - widths[i]);
        SDL_Rect dst{x, static_cast<int>(i) * skip, line->w, line->h};
        SDL_BlitSurface(line, nullptr, out, &dst);
        SDL_FreeSurface(line);
    }
    return out;
}

}  // namespace engine
