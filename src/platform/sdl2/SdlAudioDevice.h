// Sound through SDL2_mixer. Without a sound card it retries on SDL's silent "dummy" driver, and when
// even that fails it plays nothing; either way one log line says so and the game goes on.
#pragma once

#include "engine/services/Audio.h"
#include "engine/services/Resources.h"

#include <filesystem>
#include <map>
#include <vector>

struct Mix_Chunk;

namespace engine {
class Log;
}

namespace engine::sdl2 {

class SdlAudioDevice final : public AudioDevice {
public:
    explicit SdlAudioDevice(Log& log);
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
    ~SdlAudioDevice() override;

    void Play(AudioSourceId source, const AudioClip& clip, float volume, bool loop) override;
    void PlayOneShot(AudioSourceId source, const AudioClip& clip, float volume) override;
    void Stop(AudioSourceId source) override;
    bool IsPlaying(AudioSourceId source) const override;
    void SetPaused(bool paused) override;
    bool IsPaused() const override { return paused_; }

private:
    Mix_Chunk* Chunk(const AudioClip& clip);
    // Starts the chunk on a free channel; -1 when none is free or there is no device.
    int Start(Mix_Chunk* chunk, float volume, bool loop);
    // Whether the channel still plays the chunk it was given for the source.
    bool StillPlays(int channel, const Mix_Chunk* chunk) const;

    Log& log_;
    bool open_ = false;
    bool paused_ = false;
    std::map<std::filesystem::path, Mix_Chunk*> chunks_;
    struct Voice {
        int channel;
        const Mix_Chunk* chunk;
    };
    std::map<AudioSourceId, Voice> main_;
    std::map<AudioSourceId, std::vector<Voice>> oneShots_;
};

} // namespace engine::sdl2
