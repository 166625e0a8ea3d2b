// The player's options (sound, volume, dice speed, motion, full screen), kept in the settings store
// under keys of their own, and what each one means for the sound device, the window and the dice.
#pragma once

#include <cstdint>

namespace engine {
class SettingsStore;
}

namespace SixDiceGame {

inline constexpr const char* SETTING_SOUND_ON_KEY = "SettingSoundOn";
inline constexpr const char* SETTING_VOLUME_KEY = "SettingVolume";
inline constexpr const char* SETTING_FAST_DICE_KEY = "SettingFastDice";
inline constexpr const char* SETTING_REDUCE_MOTION_KEY = "SettingReduceMotion";
inline constexpr const char* SETTING_FULL_SCREEN_KEY = "SettingFullScreen";

// How long the dice turn and how many extra revolutions they make on the way.
struct DiceTurn {
    float seconds = 0.0f;
    std::int32_t minCycles = 0;
    std::int32_t maxCycles = 0;

    friend bool operator==(const DiceTurn&, const DiceTurn&) = default;
};

struct GameSettings {
    static constexpr std::int32_t MAX_VOLUME = 100;
    static constexpr std::int32_t VOLUME_STEP = 10;

    bool soundOn = true;
    std::int32_t volume = MAX_VOLUME; // percent
    bool fastDice = false;
    bool reduceMotion = false;
    bool fullScreen = false;

    // The stored options; a missing key keeps its default, a volume outside 0-100 is brought inside.
    static GameSettings Load(const engine::SettingsStore& store);
    // Writes every option into the store (the caller saves it).
    void Store(engine::SettingsStore& store) const;

    // The loudness for the sound device, 0 to 1.
    float MasterVolume() const;
    // The dice's turn under these options, from the one the scene gives them: fast dice take half the
    // time at the same speed; reduced motion turns them briefly, a revolution or two.
    DiceTurn TurnFrom(const DiceTurn& sceneTurn) const;

    friend bool operator==(const GameSettings&, const GameSettings&) = default;
};

} // namespace SixDiceGame
