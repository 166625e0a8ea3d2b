// Audio player requests forwarded to the device, keyed by the player's own id.
#include "engine/world/AudioPlayer.h"

#include "engine/core/Engine.h"

namespace engine {

// Each request to the device carries the same key, built from this component's own id with the
// generation shifted above the lower 32 bits and the index below: generation 2, index 5 gives
// 0x200000005.
AudioSourceId AudioPlayer::SourceId() const {
    return (static_cast<AudioSourceId>(Id().generation) << 32) | Id().index;
}

void AudioPlayer::Awake() {
    if (playOnAwake) {
        Play();
    }
}

void AudioPlayer::OnDestroy() {
    GetEngine().GetAudio().Stop(SourceId());
}

void AudioPlayer::Play() {
    if (clip) {
        GetEngine().GetAudio().Play(SourceId(), *clip, EffectiveVolume(), loop);
    }
}

void AudioPlayer::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (oneShot) {
        // Mute wins over any scale because it makes the first factor 0; volume 0.5 with scale 0.5
        // sends 0.25.
        GetEngine().GetAudio().PlayOneShot(SourceId(), *oneShot, EffectiveVolume() * volumeScale);
    }
}

void AudioPlayer::Stop() {
    GetEngine().GetAudio().Stop(SourceId());
}

bool AudioPlayer::IsPlaying() const {
    return GetEngine().GetAudio().IsPlaying(SourceId());
}

} // namespace engine
