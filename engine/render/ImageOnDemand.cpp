// SDL2_image, loaded when a picture is first read or written: a headless run and the help never map it
// and the image codec libraries it needs.
#include <SDL2/SDL_image.h>

#include "engine/platform/LazyLibrary.h"

namespace {
// One object that all the wrappers below name, kept in an unnamed namespace so that so general a
// name cannot clash with another file's. The soname includes the ABI number, so the runtime
// library is enough and no development symlink is needed.
engine::LazyLibrary image("libSDL2_image-2.0.so.0");
}  // namespace

// The last argument is the answer when the library is missing, and is empty for the void IMG_Quit.
// Where it is a comma expression, the SDL error is set first and the failure value follows, so a
// caller that reads the error learns the reason. The IMG_is tests answer a plain 0 and set no
// error: without the library, MemoryImages::Decode matches no format and reports an unsupported
// picture, not a missing library.
VOLKARAN_ON_DEMAND(image, int, IMG_Init, (int flags), (flags), 0)
VOLKARAN_WHEN_LOADED(image, void, IMG_Quit, (), (), )
VOLKARAN_ON_DEMAND(image, SDL_Surface*, IMG_Load, (const char* file), (file),
                   (SDL_SetError("SDL2_image is missing"), nullptr))
VOLKARAN_ON_DEMAND(image, SDL_Surface*, IMG_Load_RW, (SDL_RWops * source, int freeSource),
                   (source, freeSource), (SDL_SetError("SDL2_image is missing"), nullptr))
VOLKARAN_ON_DEMAND(image, int, IMG_SavePNG, (SDL_Surface * surface, const char* file), (surface, file),
                   (SDL_SetError("SDL2_image is missing"), -1))
VOLKARAN_ON_DEMAND(image, int, IMG_isPNG, (SDL_RWops * source), (source), 0)
VOLKARAN_ON_DEMAND(image, SDL_Surface*, IMG_LoadPNG_RW, (SDL_RWops * source), (source),
                   (SDL_SetError("SDL2_image is missing"), nullptr))
VOLKARAN_ON_DEMAND(image, int, IMG_isJPG, (SDL_RWops * source), (source), 0)
VOLKARAN_ON_DEMAND(image, SDL_Surface*, IMG_LoadJPG_RW, (SDL_RWops * source), (source),
                   (SDL_SetError("SDL2_image is missing"), nullptr))
VOLKARAN_ON_DEMAND(image, int, IMG_isGIF, (SDL_RWops * source), (source), 0)
VOLKARAN_ON_DEMAND(image, SDL_Surface*, IMG_LoadGIF_RW, (SDL_RWops * source), (source),
                   (SDL_SetError("SDL2_image is missing"), nullptr))
VOLKARAN_ON_DEMAND(image, int, IMG_isBMP, (SDL_RWops * source), (source), 0)
VOLKARAN_ON_DEMAND(image, SDL_Surface*, IMG_LoadBMP_RW, (SDL_RWops * source), (source),
                   (SDL_SetError("SDL2_image is missing"), nullptr))
VOLKARAN_ON_DEMAND(image, int, IMG_isWEBP, (SDL_RWops * source), (source), 0)
VOLKARAN_ON_DEMAND(image, SDL_Surface*, IMG_LoadWEBP_RW, (SDL_RWops * source), (source),
                   (SDL_SetError("SDL2_image is missing"), nullptr))
