// Opening the mixer (with the silent fallback), decoding clips once, and channels per source.
#include "platform/sdl2/SdlAudioDevice.h"

#include "engine/services/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace engine::sdl2 {
namespace {

// Plays clips through SDL_mixer, with one main sound and a list of one-shots per source. If the
// sound card does not open, a thread opens the silent driver while `retry_` marks the wait; main
// plays, volume and pause are remembered until then. Ready ends the wait from whichever call first
// finds the thread done, then applies the volume and starts the held plays. Methods that touch the
// mixer ask Ready first, because until the join `open_` belongs to the thread.
constexpr int FREQUENCY = 44100;
constexpr int CHANNELS = 2;
constexpr int CHUNK_SIZE = 1024;
constexpr int MIXING_CHANNELS = 16;

bool OpenMixer() {
    return Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, CHANNELS, CHUNK_SIZE) == 0;
}

// Sound libraries print pages of their own errors on a machine without a sound card; the game says it
// in one line instead. Standard error is closed while the device is looked for.
class QuietStderr {
public:
    QuietStderr() : saved_(dup(STDERR_FILENO)) {
        // Text already buffered goes out to the real stream before the descriptor is redirected.
        std::fflush(stderr);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;
    ~QuietStderr() {
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }

private:
    int saved_;
};

bool OpenSoundCard() {
    // Lives until the result has been worked out, so both calls are silenced and the stream is
    // back before the constructor logs its warning.
    const QuietStderr quiet;
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && OpenMixer();
}

} // namespace

SdlAudioDevice::SdlAudioDevice(Log& log) : log_(log) {
    if (OpenSoundCard()) {
        open_ = true;
        Mix_AllocateChannels(MIXING_CHANNELS);
        return;
    }
    log_.Warning("No audio device (" + std::string(Mix_GetError()) + "): the game runs silently.");
    // Hints are set here, before the thread starts: SDL's hint list has no lock and the window reads it.
    // Until it is joined, only that thread starts or stops an SDL subsystem.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // The thread works on this object, so it has to be joined before the object goes; the
    // destructor sees to that.
    retry_ = SDL_CreateThread(
        [](void* device) {
            static_cast<SdlAudioDevice*>(device)->OpenSilentDriver();
            return 0;
        },
        "SixDiceAudio", this);
    if (!retry_) {
        OpenSilentDriver(); // no thread to spare: wait for it here
    }
}

void SdlAudioDevice::OpenSilentDriver() {
    // SDL counts subsystem starts. If audio came up and only the mixer failed, another start would
    // just raise the count and keep the old driver, so it is shut down for the hint to take
    // effect.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && OpenMixer();
    if (open_) {
        Mix_AllocateChannels(MIXING_CHANNELS);
    }
    // Stored last and with release: whoever reads true with acquire also sees the final `open_`.
    retryDone_.store(true, std::memory_order_release);
}

void SdlAudioDevice::WaitUntilOpen() {
    if (retry_) {
        SDL_WaitThread(retry_, nullptr);
        // The null handle is what the other methods take as ready, and it keeps the thread from
        // being waited for twice.
        retry_ = nullptr;
    }
}

bool SdlAudioDevice::Ready() {
    if (retry_ && retryDone_.load(std::memory_order_acquire)) {
        WaitUntilOpen();
        SetMasterVolume(masterVolume_);
        // `retry_` is null by now, so Play gets past its own Ready check instead of queueing
        // again. The list is emptied before the loop runs over its former contents.
        for (const PendingPlay& pending : std::exchange(pendingPlays_, {})) {
            Play(pending.source, pending.clip, pending.volume, pending.loop);
        }
    }
    return !retry_;
}

SdlAudioDevice::~SdlAudioDevice() {
    // First of all, as the thread may still be writing `open_`, on which the steps below depend.
    WaitUntilOpen();
    if (open_) {
        // Order matters: channels stop before the chunks they read are freed, and the chunks go
        // before the mixer closes.
        Mix_HaltChannel(-1);
    }
    for (auto& [file, chunk] : chunks_) {
        if (chunk) {
            Mix_FreeChunk(chunk);
        }
    }
    if (open_) {
        Mix_CloseAudio();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::Chunk(const AudioClip& clip) {
    if (const auto found = chunks_.find(clip.file); found != chunks_.end()) {
        return found->second;
    }
    Mix_Chunk* chunk = open_ ? Mix_LoadWAV(clip.file.c_str()) : nullptr;
    if (open_ && !chunk) {
        log_.Warning("Cannot decode the sound " + clip.file.string() + ": " + Mix_GetError());
    }
    // A failed load is stored as null too, so a broken file is tried and reported once, not at
    // each play.
    chunks_.emplace(clip.file, chunk);
    return chunk;
}

int SdlAudioDevice::Start(Mix_Chunk* chunk, float volume, bool loop) {
    if (!chunk) {
        return -1;
    }
    // The first -1 asks for any free channel. With all 16 busy the result is -1 and the sound is
    // dropped; the other -1 loops without end.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel >= 0) {
        // Set at each start because a channel keeps the volume of the sound before it: 0.5 gives
        // 64 of 128.
        Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
        if (paused_) {
            Mix_Pause(channel); // heard once the global pause ends
        }
    }
    return channel;
}

bool SdlAudioDevice::StillPlays(int channel, const Mix_Chunk* chunk) const {
    // Channel numbers are reused, so a playing channel alone proves little; the chunk shows
    // whether a different clip has taken it over.
    return open_ && channel >= 0 && Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == chunk;
}

void SdlAudioDevice::Play(AudioSourceId source, const AudioClip& clip, float volume, bool loop) {
    if (!Ready()) {
        // Only a source's latest request is held, just as a new main sound replaces the old one
        // once the device is open.
        std::erase_if(pendingPlays_, [&](const PendingPlay& pending) { return pending.source == source; });
        pendingPlays_.push_back({source, clip, volume, loop});
        return;
    }
    if (const auto found = main_.find(source); found != main_.end()) {
        if (StillPlays(found->second.channel, found->second.chunk)) {
            // Halted before the new sound starts, which frees its channel for that sound.
            Mix_HaltChannel(found->second.channel);
        }
        main_.erase(found);
    }
    Mix_Chunk* chunk = Chunk(clip);
    if (const int channel = Start(chunk, volume, loop); channel >= 0) {
        main_[source] = {channel, chunk};
    }
}

void SdlAudioDevice::PlayOneShot(AudioSourceId source, const AudioClip& clip, float volume) {
    if (!Ready()) {
        return; // a one-shot is not kept for later: on the silent device it is over unheard
    }
    Mix_Chunk* chunk = Chunk(clip);
    if (const int channel = Start(chunk, volume, false); channel >= 0) {
        auto& voices = oneShots_[source];
        // Finished voices are dropped at each new one-shot, so the list does not grow with every
        // sound played.
        std::erase_if(voices, [&](const Voice& voice) { return !StillPlays(voice.channel, voice.chunk); });
        voices.push_back({channel, chunk});
    }
}

void SdlAudioDevice::Stop(AudioSourceId source) {
    if (!Ready()) {
        std::erase_if(pendingPlays_, [&](const PendingPlay& pending) { return pending.source == source; });
        return;
    }
    if (const auto found = main_.find(source); found != main_.end()) {
        if (StillPlays(found->second.channel, found->second.chunk)) {
            Mix_HaltChannel(found->second.channel);
        }
        main_.erase(found);
    }
    if (const auto found = oneShots_.find(source); found != oneShots_.end()) {
        for (const Voice& voice : found->second) {
            if (StillPlays(voice.channel, voice.chunk)) {
                Mix_HaltChannel(voice.channel);
            }
        }
        oneShots_.erase(found);
    }
}

bool SdlAudioDevice::IsPlaying(AudioSourceId source) const {
    // A const method cannot call Ready, so it looks at the handle. A held play counts as playing,
    // and the caller sees the sound it asked for.
    if (retry_) {
        return std::any_of(pendingPlays_.begin(), pendingPlays_.end(),
                           [&](const PendingPlay& pending) { return pending.source == source; });
    }
    const auto found = main_.find(source);
    return found != main_.end() && StillPlays(found->second.channel, found->second.chunk);
}

void SdlAudioDevice::SetMasterVolume(float volume) {
    // Kept even while the device is not ready, since Ready applies the stored value after the
    // join.
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (Ready() && open_) {
        Mix_MasterVolume(static_cast<int>(std::lround(masterVolume_ * MIX_MAX_VOLUME)));
    }
}

void SdlAudioDevice::SetPaused(bool paused) {
    paused_ = paused; // what starts later starts paused
    // Ready may start the held plays within this very call; `paused_` is already set, so Start
    // pauses them.
    if (!Ready() || !open_) {
        return;
    }
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

} // namespace engine::sdl2
