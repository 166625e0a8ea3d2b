// The audio player that the dice components attach when their object has none.
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/world/AudioPlayer.h"

namespace SixDiceGame {

// Plays only when told, once, two-dimensional, not muted.
inline engine::AudioPlayer& AttachEffectPlayer(engine::SceneObject& object, float volume) {
    engine::AudioPlayer& player = object.AddComponent<engine::AudioPlayer>();
    player.playOnAwake = false;
    player.loop = false;
    player.spatialBlend = 0.0f;
    player.volume = volume;
    player.mute = false;
    return player;
}

} // namespace SixDiceGame
