// The sound device's master volume reaches the mixer, on SDL's silent driver (no sound card needed).
#include "platform/sdl2/SdlAudioDevice.h"
#include "engine/services/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

namespace engine::sdl2 {
namespace {

TEST(SdlAudioDevice, TheMasterVolumeReachesTheMixerWithinItsRange) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    Log log;
    SdlAudioDevice device(log);
    struct Case {
        float asked;
        float kept;
        int mixer;
    };
    const Case cases[] = {
        {0.5f, 0.5f, MIX_MAX_VOLUME / 2}, {0.0f, 0.0f, 0}, {2.0f, 1.0f, MIX_MAX_VOLUME}, {-1.0f, 0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        device.SetMasterVolume(c.asked);
        EXPECT_FLOAT_EQ(device.MasterVolume(), c.kept);
        EXPECT_EQ(Mix_MasterVolume(-1), c.mixer);
    }
}

} // namespace
} // namespace engine::sdl2
