// SDL2_ttf, loaded when text is first measured or drawn: the help never maps it and the font libraries
// it needs.
#include <SDL2/SDL_ttf.h>

#include "engine/platform/LazyLibrary.h"

namespace {
// One library object stands behind all the wrappers below, so they share a single load.
engine::LazyLibrary ttf("libSDL2_ttf-2.0.so.0");
}  // namespace

// The last argument is the result used when the library cannot be had. Here it also sets the SDL
// error, which is where TTF_GetError reads, so the log line in EnsureInit names the cause.
// TTF_WasInit uses the other macro with 0: before anything is loaded the answer is "not started",
// and EnsureInit goes on to TTF_Init.
VOLKARAN_ON_DEMAND(ttf, int, TTF_Init, (), (), (SDL_SetError("SDL2_ttf is missing"), -1))
VOLKARAN_WHEN_LOADED(ttf, int, TTF_WasInit, (), (), 0)
VOLKARAN_WHEN_LOADED(ttf, void, TTF_Quit, (), (), )
VOLKARAN_ON_DEMAND(ttf, TTF_Font*, TTF_OpenFont, (const char* file, int size), (file, size),
                   (SDL_SetError("SDL2_ttf is missing"), nullptr))
VOLKARAN_ON_DEMAND(ttf, void, TTF_CloseFont, (TTF_Font * font), (font), )
VOLKARAN_ON_DEMAND(ttf, void, TTF_SetFontOutline, (TTF_Font * font, int outline), (font, outline), )
VOLKARAN_ON_DEMAND(ttf, void, TTF_SetFontHinting, (TTF_Font * font, int hinting), (font, hinting), )
VOLKARAN_ON_DEMAND(ttf, int, TTF_FontHeight, (const TTF_Font* font), (font), 0)
VOLKARAN_ON_DEMAND(ttf, int, TTF_FontLineSkip, (const TTF_Font* font), (font), 0)
VOLKARAN_ON_DEMAND(ttf, int, TTF_GlyphIsProvided32, (TTF_Font * font, Uint32 ch), (font, ch), 0)
VOLKARAN_ON_DEMAND(ttf, int, TTF_SizeUTF8, (TTF_Font * font, const char* text, int* w, int* h),
                   (font, text, w, h), -1)
VOLKARAN_ON_DEMAND(ttf, SDL_Surface*, TTF_RenderUTF8_Blended,
                   (TTF_Font * font, const char* text, SDL_Color fg), (font, text, fg), nullptr)
VOLKARAN_ON_DEMAND(ttf, int, TTF_SetFontSize, (TTF_Font * font, int size), (font, size),
                   (SDL_SetError("SDL2_ttf is missing"), -1))
