// A sound source on a scene object: a clip, volume, loop and spatial settings, played through the
// backend's audio device.
#pragma once

#include "engine/core/Component.h"
#include "engine/services/Audio.h"
#include "engine/services/Resources.h"

#include <memory>

namespace engine {

class AudioPlayer final : public Cloneable<AudioPlayer> {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    float spatialBlend = 0.0f; // 0: two-dimensional, 1: fully positioned in the world
    bool mute = false;
    bool playOnAwake = true;

    void Awake() override;
    void OnDestroy() override;
    // Plays `clip` from the beginning; nothing without a clip.
    void Play();
    // Plays a clip once, layered over what is playing; volumeScale multiplies volume.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    void Stop();
    bool IsPlaying() const;

private:
    AudioSourceId SourceId() const;
    float EffectiveVolume() const { return mute ? 0.0f : volume; }
};

} // namespace engine
