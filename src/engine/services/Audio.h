// The audio device contract and the silent device used when there is no sound card (and in tests,
// where it records what would have been heard). Sounds belong to a source, an audio player's id.
#pragma once

#include "engine/services/Resources.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace engine {

using AudioSourceId = std::uint64_t;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts the source's main sound from the beginning, replacing the one it had.
    virtual void Play(AudioSourceId source, const AudioClip& clip, float volume, bool loop) = 0;
    // Plays the clip once, layered over whatever the source is already playing.
    virtual void PlayOneShot(AudioSourceId source, const AudioClip& clip, float volume) = 0;
    // Stops every sound of the source.
    virtual void Stop(AudioSourceId source) = 0;
    // Whether the source's main sound is playing.
    virtual bool IsPlaying(AudioSourceId source) const = 0;
    // The global pause of all sound.
    virtual void SetPaused(bool paused) = 0;
    virtual bool IsPaused() const = 0;
    // The loudness of all sound, from 0 (silent) to 1 (as played), over the volume of each sound.
    virtual void SetMasterVolume(float volume) = 0;
    virtual float MasterVolume() const = 0;
};

enum class AudioEventKind { Play, PlayOneShot, Stop };

struct AudioEvent {
    AudioEventKind kind;
    AudioSourceId source;
    std::string clip; // empty for Stop
    float volume = 0.0f;

    friend bool operator==(const AudioEvent&, const AudioEvent&) = default;
};

// Plays nothing. A main sound counts as playing from Play until Stop, since a silent device cannot
// know when a clip would have ended.
class NullAudioDevice final : public AudioDevice {
public:
    void Play(AudioSourceId source, const AudioClip& clip, float volume, bool loop) override;
    void PlayOneShot(AudioSourceId source, const AudioClip& clip, float volume) override;
    void Stop(AudioSourceId source) override;
    bool IsPlaying(AudioSourceId source) const override { return playing_.contains(source); }
    void SetPaused(bool paused) override { paused_ = paused; }
    bool IsPaused() const override { return paused_; }
    void SetMasterVolume(float volume) override;
    float MasterVolume() const override { return masterVolume_; }

    const std::vector<AudioEvent>& Events() const { return events_; }

private:
    std::vector<AudioEvent> events_;
    std::set<AudioSourceId> playing_;
    bool paused_ = false;
    float masterVolume_ = 1.0f;
};

} // namespace engine
