// The rewarded video the boosters ask for, as the game sees it: the game names no ad network, and the
// app hands it the one it uses (the ad manager).
#pragma once

#include <functional>
#include <string>

namespace SixDiceGame {

class RewardedVideo {
public:
    // Called once, on the main thread: `success` only when the reward was earned (then `message` is
    // empty); otherwise `message` is a reason meant for the player.
    using CompletionCallback = std::function<void(bool success, const std::string& message)>;

    virtual ~RewardedVideo() = default;

    // Shows a video; when none is ready, `onClose(false, reason)` runs before this returns. `onClose`
    // may be empty.
    virtual void ShowRewardAd(CompletionCallback onClose) = 0;
    // True while ads are withheld: the game then shows no booster button.
    virtual bool IsAdRestricted() const = 0;
};

// Reaches the rewarded video each time the game needs it, so that one may be found or made only then.
using RewardedVideoSource = std::function<RewardedVideo&()>;

} // namespace SixDiceGame
