// Sound through SDL2_mixer. Without a sound card it retries on SDL's silent "dummy" driver, and when
// even that fails it plays nothing; either way one log line says so and the game goes on. The retry runs
// on a thread of its own: letting go of the first driver takes SDL about 100 ms, which the window's
// start-up does not wait for. Until it is done the silent device is not there yet: what is asked to play
// then starts once it is (nothing is heard either way).
#pragma once

#include "engine/services/Audio.h"
#include "engine/services/Resources.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <vector>

struct Mix_Chunk;
struct SDL_Thread;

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
    void SetMasterVolume(float volume) override;
    float MasterVolume() const override { return masterVolume_; }

private:
    // Lets go of the failed driver and opens the mixer on the silent one.
    void OpenSilentDriver();
    // Whether the silent driver's retry is over (then started what was asked meanwhile); never waits.
    bool Ready();
    // Waits for the silent driver's retry, once.
    void WaitUntilOpen();
    Mix_Chunk* Chunk(const AudioClip& clip);
    // Starts the chunk on a free channel; -1 when none is free or there is no device.
    int Start(Mix_Chunk* chunk, float volume, bool loop);
    // Whether the channel still plays the chunk it was given for the source.
    bool StillPlays(int channel, const Mix_Chunk* chunk) const;

    Log& log_;
    bool open_ = false; // written by the retry thread until it is joined
    // An SDL thread, not a std::thread: SDL frees the error text it keeps per thread only for its own.
    SDL_Thread* retry_ = nullptr;
    std::atomic<bool> retryDone_ = false;
    struct PendingPlay {
        AudioSourceId source;
        AudioClip clip;
        float volume;
        bool loop;
    };
    std::vector<PendingPlay> pendingPlays_; // asked for during the retry
    bool paused_ = false;
    float masterVolume_ = 1.0f; // given to the mixer once it is open
    std::map<std::filesystem::path, Mix_Chunk*> chunks_;
    struct Voice {
        int channel;
        const Mix_Chunk* chunk;
    };
    std::map<AudioSourceId, Voice> main_;
    std::map<AudioSourceId, std::vector<Voice>> oneShots_;
};

} // namespace engine::sdl2
