// The least programs that do what the game does at start, as floors for its start-up and memory
// figures (scripts/speed-figures runs them beside the game):
//   volkaran_floor help    links SDL2 alone, asks its version and prints a line: the loader's floor
//                          for `volkaran --help`.
//   volkaran_floor window [S]  opens a 1280x720 window with an accelerated (GL) renderer, as the game's
//                          window does, clears it and presents once; prints the time from the start of
//                          main to after that present and the peak resident memory, then stays S seconds
//                          (0 unless given) so its memory can be looked at from outside.
//   volkaran_floor drawn [S]   the same window drawing one blended, textured quad a frame for 60 frames,
//                          as every frame of the game does: a software GL driver compiles its first
//                          fragment shader then, and the code that takes is resident memory too.
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// A field of /proc/self/status ("VmHWM:", the peak resident memory) in KiB, 0 when there is none.
long StatusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
    return 0;
}

// A small white texture with half alpha, drawn tinted and blended as the game draws its masks.
void DrawQuad(SDL_Renderer* renderer, SDL_Texture* texture) {
    const SDL_Color tint{220, 60, 40, 255};
    const SDL_Vertex corners[4] = {{{100, 100}, tint, {0, 0}},
                                   {{300, 100}, tint, {1, 0}},
                                   {{300, 300}, tint, {1, 1}},
                                   {{100, 300}, tint, {0, 1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, corners, 4, indices, 6);
}

SDL_Texture* HalfAlphaTexture(SDL_Renderer* renderer) {
    constexpr int kSide = 64;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
    if (!texture) return nullptr;
    static Uint32 texels[kSide * kSide];
    for (Uint32& texel : texels) texel = 0x80FFFFFFu;
    SDL_UpdateTexture(texture, nullptr, texels, kSide * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

int Window(double holdSeconds, bool drawn) {
    const auto start = std::chrono::steady_clock::now();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "volkaran_floor: no display available (%s)\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "volkaran_floor: no window or renderer (%s)\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Texture* texture = drawn ? HalfAlphaTexture(renderer) : nullptr;
    for (int frame = 0; frame < (drawn ? 60 : 1); ++frame) {
        SDL_SetRenderDrawColor(renderer, 40, 60, 90, 255);
        SDL_RenderClear(renderer);
        if (texture) DrawQuad(renderer, texture);
        SDL_RenderPresent(renderer);
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const char* mode = drawn ? "drawn" : "window";
    if (drawn)
        std::printf(
            "floor drawn: 60 frames of one textured quad in %.1f ms from the start of main, renderer %s\n",
            ms, info.name ? info.name : "?");
    else
        std::printf("floor window: first present %.1f ms from the start of main, renderer %s\n", ms,
                    info.name ? info.name : "?");
    std::printf("floor %s: peak resident memory %.1f MiB (now %.1f MiB anonymous, %.1f MiB of files)\n", mode,
                static_cast<double>(StatusKb("VmHWM:")) / 1024.0,
                static_cast<double>(StatusKb("RssAnon:")) / 1024.0,
                static_cast<double>(StatusKb("RssFile:")) / 1024.0);
    std::fflush(stdout);
    if (holdSeconds > 0) SDL_Delay(static_cast<Uint32>(holdSeconds * 1000));
    if (texture) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool window = argc >= 2 && std::strcmp(argv[1], "window") == 0;
    const bool drawn = argc >= 2 && std::strcmp(argv[1], "drawn") == 0;
    if ((argc == 2 || argc == 3) && (window || drawn))
        return Window(argc == 3 ? std::atof(argv[2]) : 0, drawn);
    if (argc == 2 && std::strcmp(argv[1], "help") == 0) {
        SDL_version version;
        SDL_GetVersion(&version);
        std::printf("usage: volkaran_floor help|window|drawn [SECONDS] (SDL %d.%d.%d)\n", version.major,
                    version.minor, version.patch);
        return 0;
    }
    std::fprintf(stderr, "usage: volkaran_floor help|window|drawn [SECONDS]\n");
    return 2;
}
