// SDL2_mixer, loaded when a sound device is first opened: a headless run, a simulation and the help
// never map it and the codec libraries it needs.
#include <SDL2/SDL_mixer.h>

#include "engine/platform/LazyLibrary.h"

namespace {
engine::LazyLibrary mixer("libSDL2_mixer-2.0.so.0");
}  // namespace

VOLKARAN_ON_DEMAND(mixer, int, Mix_OpenAudio, (int frequency, Uint16 format, int channels, int chunk),
                   (frequency, format, channels, chunk), (SDL_SetError("SDL2_mixer is missing"), -1))
VOLKARAN_ON_DEMAND(mixer, int, Mix_QuerySpec, (int* frequency, Uint16* format, int* channels),
                   (frequency, format, channels), 0)
VOLKARAN_ON_DEMAND(mixer, int, Mix_AllocateChannels, (int count), (count), 0)
VOLKARAN_ON_DEMAND(mixer, Mix_Chunk*, Mix_QuickLoad_RAW, (Uint8 * samples, Uint32 bytes), (samples, bytes),
                   nullptr)
VOLKARAN_ON_DEMAND(mixer, void, Mix_FreeChunk, (Mix_Chunk * chunk), (chunk), )
VOLKARAN_ON_DEMAND(mixer, int, Mix_PlayChannel, (int channel, Mix_Chunk* chunk, int loops),
                   (channel, chunk, loops), -1)
VOLKARAN_ON_DEMAND(mixer, int, Mix_Volume, (int channel, int volume), (channel, volume), 0)
VOLKARAN_ON_DEMAND(mixer, int, Mix_HaltChannel, (int channel), (channel), 0)
VOLKARAN_ON_DEMAND(mixer, int, Mix_Playing, (int channel), (channel), 0)
VOLKARAN_ON_DEMAND(mixer, void, Mix_Pause, (int channel), (channel), )
VOLKARAN_ON_DEMAND(mixer, void, Mix_Resume, (int channel), (channel), )
VOLKARAN_ON_DEMAND(mixer, void, Mix_CloseAudio, (), (), )
