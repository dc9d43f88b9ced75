/*
 * Feeds byte strings to MemoryImages::Decode and checks both outcomes. An accepted picture comes
 * back as a name that Size and Surface look up until Release drops it; a refused one comes back as
 * an empty name with an error text. The inputs come from a file in the source tree, from a BMP
 * that SDL writes into memory, and from literals.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/MemoryImages.h"

namespace {

using engine::MemoryImages;

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A 3x2 picture in BMP form, written by SDL itself.
std::string BmpBytes() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    // Ample room for the headers and the 24 pixel bytes (3 x 2 x 4); the excess is cut off below.
    std::string buffer(4096, '\0');
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The last argument 0 keeps the stream open, because its position is still needed to learn how
    // many bytes were written.
    SDL_SaveBMP_RW(surface, out, 0);
    buffer.resize(static_cast<size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return buffer;
}

TEST(MemoryImagesTest, DownloadedPicturesDecodeOnlyFromRasterFormats) {
    struct Case {
        const char* what;
        std::string bytes;
        int width;  // 0: refused
        const char* error;
    } cases[] = {
        {"a PNG", FileBytes(std::string(VOLKARAN_SOURCE_DIR) + "/server/files/game-1.png"), 64, ""},
        {"a BMP", BmpBytes(), 3, ""},
        {"nothing", "", 0, "no bytes"},
        {"text", "not a picture at all", 0, "not a PNG, JPEG, GIF, BMP or WebP picture"},
        // SDL_image would read this as SVG; its SVG reader leaks on malformed documents, and no studio
        // picture is one.
        {"an SVG document",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2"><rect width="2" height="2"/></svg>)",
         0, "not a PNG, JPEG, GIF, BMP or WebP picture"},
        {"a cut PNG", FileBytes(std::string(VOLKARAN_SOURCE_DIR) + "/server/files/game-1.png").substr(0, 40),
         0, nullptr},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::string name = MemoryImages::Decode(c.bytes, error);
        if (c.width == 0) {
            EXPECT_EQ(name, "") << c.what;
            EXPECT_FALSE(error.empty()) << c.what;
            // A null expected error means that only the presence of a message is checked, not its
            // wording, as for the cut PNG.
            if (c.error) {
                EXPECT_EQ(error, c.error) << c.what;
            }
            continue;
        }
        ASSERT_NE(name, "") << c.what << ": " << error;
        int width = 0, height = 0;
        EXPECT_TRUE(MemoryImages::Size(name, width, height)) << c.what;
        EXPECT_EQ(width, c.width) << c.what;
        MemoryImages::Release(name);
        // Release must end the name's life: a lookup afterwards finds no surface.
        EXPECT_EQ(MemoryImages::Surface(name), nullptr) << c.what;
    }
}

}  // namespace
