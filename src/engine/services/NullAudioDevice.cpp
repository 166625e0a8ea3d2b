// The silent audio device: keeps a record of requests instead of making sound.
#include "engine/services/Audio.h"

#include <algorithm>

namespace engine {

void NullAudioDevice::Play(AudioSourceId source, const AudioClip& clip, float volume, bool) {
    events_.push_back({AudioEventKind::Play, source, clip.name, volume});
    playing_.insert(source);
}

void NullAudioDevice::PlayOneShot(AudioSourceId source, const AudioClip& clip, float volume) {
    events_.push_back({AudioEventKind::PlayOneShot, source, clip.name, volume});
}

void NullAudioDevice::Stop(AudioSourceId source) {
    events_.push_back({AudioEventKind::Stop, source, "", 0.0f});
    playing_.erase(source);
}

void NullAudioDevice::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

} // namespace engine
