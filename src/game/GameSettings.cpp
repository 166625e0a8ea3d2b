// Reading, writing and applying the player's options.
#include "game/GameSettings.h"

#include "engine/services/SettingsStore.h"

#include <algorithm>
#include <cmath>

namespace SixDiceGame {
namespace {

// Moves the player's options between the settings store and a plain value, and derives from that
// value what the sound device and the dice get. Load starts from the defaults and overrides them
// with stored keys, and Store writes the same keys back. MasterVolume and TurnFrom change nothing,
// so they can be called again after any option changes.
constexpr float FAST_TURN_SHARE = 0.5f;
constexpr float REDUCED_TURN_SHARE = 0.35f;
constexpr std::int32_t REDUCED_MIN_CYCLES = 1;
constexpr std::int32_t REDUCED_MAX_CYCLES = 2;

// Any nonzero stored number counts as on; Store writes only 0 or 1.
bool Flag(const engine::SettingsStore& store, const char* key, bool defaultValue) {
    return store.GetInt(key, defaultValue ? 1 : 0) != 0;
}

// Rounds to the nearest whole cycle, halves away from zero: half of 3 cycles is 1.5 and becomes 2.
std::int32_t Share(std::int32_t cycles, float share) {
    return static_cast<std::int32_t>(std::lround(static_cast<float>(cycles) * share));
}

} // namespace

GameSettings GameSettings::Load(const engine::SettingsStore& store) {
    GameSettings settings;
    settings.soundOn = Flag(store, SETTING_SOUND_ON_KEY, settings.soundOn);
    // Without the clamp, a stored 250 would make MasterVolume return 2.5.
    settings.volume = std::clamp(store.GetInt(SETTING_VOLUME_KEY, settings.volume), 0, MAX_VOLUME);
    settings.fastDice = Flag(store, SETTING_FAST_DICE_KEY, settings.fastDice);
    settings.reduceMotion = Flag(store, SETTING_REDUCE_MOTION_KEY, settings.reduceMotion);
    settings.fullScreen = Flag(store, SETTING_FULL_SCREEN_KEY, settings.fullScreen);
    return settings;
}

void GameSettings::Store(engine::SettingsStore& store) const {
    store.SetInt(SETTING_SOUND_ON_KEY, soundOn ? 1 : 0);
    store.SetInt(SETTING_VOLUME_KEY, volume);
    store.SetInt(SETTING_FAST_DICE_KEY, fastDice ? 1 : 0);
    store.SetInt(SETTING_REDUCE_MOTION_KEY, reduceMotion ? 1 : 0);
    store.SetInt(SETTING_FULL_SCREEN_KEY, fullScreen ? 1 : 0);
}

float GameSettings::MasterVolume() const {
    // Muting leaves the volume itself untouched, so turning sound on again restores it. The casts
    // avoid integer division, which would turn 70 / 100 into 0.
    return soundOn ? static_cast<float>(volume) / static_cast<float>(MAX_VOLUME) : 0.0f;
}

DiceTurn GameSettings::TurnFrom(const DiceTurn& sceneTurn) const {
    // Tested first, so reduced motion wins when both options are on.
    if (reduceMotion) {
        // The cycle limits only lower the scene's values: 3 to 5 cycles become 1 to 2, while a
        // scene with 0 keeps 0.
        return {sceneTurn.seconds * REDUCED_TURN_SHARE, std::min(sceneTurn.minCycles, REDUCED_MIN_CYCLES),
                std::min(sceneTurn.maxCycles, REDUCED_MAX_CYCLES)};
    }
    if (fastDice) {
        // Time and cycles shrink by the same share, which keeps the turning speed about the same.
        return {sceneTurn.seconds * FAST_TURN_SHARE, Share(sceneTurn.minCycles, FAST_TURN_SHARE),
                Share(sceneTurn.maxCycles, FAST_TURN_SHARE)};
    }
    return sceneTurn;
}

} // namespace SixDiceGame
