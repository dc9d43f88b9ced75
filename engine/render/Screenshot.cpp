/*
 * Copies the renderer's output into a temporary surface, makes it opaque and saves it as PNG. Each
 * failure is logged with SDL's error text and returned as false.
 */
#include "engine/render/Screenshot.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/core/Log.h"

namespace engine {

bool Screenshot::Save(SDL_Renderer* renderer, const std::string& path) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        Log::Error("screenshot '" + path + "' not written: " + SDL_GetError());
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("screenshot '" + path + "' not written: " + SDL_GetError());
        return false;
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    bool ok =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
    // The picture is opaque; drop whatever alpha the back buffer holds.
    if (ok) {
        auto* px = static_cast<Uint8*>(surface->pixels);
        // RGBA32 stores bytes in R, G, B, A order on any platform, so alpha is byte 3. Rows are
        // pitch bytes apart: with pitch 40, pixel (2, 1) has its alpha at 40 + 8 + 3 = 51.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px[y * surface->pitch + x * 4 + 3] = 255;
        ok = IMG_SavePNG(surface, path.c_str()) == 0;
    }
    if (!ok)
        Log::Error("screenshot '" + path + "' not written: " + SDL_GetError());
    else
        Log::Info("screenshot written: " + path + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
    // Reached on success and failure alike, so the surface is released either way.
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
