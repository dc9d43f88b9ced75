/*
 * Records the sounds that would be playing, without timing them; an entry stays until Stop removes
 * it, and `offset` is not kept.
 */
#include "engine/audio/NullAudioBackend.h"

namespace engine {

int NullAudioBackend::Start(const AudioClipPtr& clip, float pitch, float gain, bool loop, float offset) {
    // Numbers count up and are not handed out again after Stop, so a late call with an old channel
    // finds nothing.
    int channel = nextChannel_++;
    channels_[channel] = {clip, pitch, gain, loop, false};
    ++startCount_;
    return channel;
}

void NullAudioBackend::Stop(int channel) {
    channels_.erase(channel);
}

void NullAudioBackend::SetGain(int channel, float gain) {
    if (auto it = channels_.find(channel); it != channels_.end()) it->second.gain = gain;
}

void NullAudioBackend::Pause(int channel) {
    if (auto it = channels_.find(channel); it != channels_.end()) it->second.paused = true;
}

void NullAudioBackend::Resume(int channel) {
    if (auto it = channels_.find(channel); it != channels_.end()) it->second.paused = false;
}

}  // namespace engine
