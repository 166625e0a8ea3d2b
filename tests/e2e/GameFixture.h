// Plays the real game scene in the headless runner, through taps at screen points, and reads what a
// player would see: labels, panels, the dice's looks and faces.
#pragma once

#include "TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/services/Input.h"
#include "engine/services/LocalClock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameJournal.h"
#include "game/SimpleDiceController.h"
#include "game/scene/GameSceneFile.h"
#include "platform/headless/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace SixDiceGame::testing {

struct GameOptions {
    std::uint32_t seed = 1;
    engine::LocalDateTime localTime{2026, 1, 1, 12, 0, 0, 0};
    std::filesystem::path assetsFolder = SIXDICE_ASSETS_DIR; // with the scene file in it
    GameJournal* journal = nullptr;                          // the history the game keeps; none when empty
};

class GameSession {
public:
    GameSession(const std::filesystem::path& dataFolder, GameOptions options = {});

    engine::headless::HeadlessRunner& Runner() { return *runner_; }
    engine::Engine& Engine() { return runner_->GetEngine(); }
    engine::headless::HeadlessRunner& operator->() { return *runner_; }

    // Scene lookups by path from a top-level object ("Canvas/ShowTip/Image/Text"); fail the test if absent.
    engine::SceneObject& Object(const std::string& path);
    std::string TextOf(const std::string& path);
    bool IsShown(const std::string& path);

    // Taps the centre of a UI element, as a finger would.
    void TapUi(const std::string& path);
    // Presses and releases a key, and lets the tap it makes land.
    void PressKey(engine::Key key);
    // Taps die `number` (1..6) where the camera shows it.
    void TapDie(int number);
    engine::Vec2 DieScreenPoint(int number);

    SimpleDiceController& Roller();
    // Frames until the dice are still (and a roll in flight has been handed to the manager).
    void WaitForDiceToStop();
    // The roller's last hand, in die order.
    Hand CurrentHand();
    // The face each die shows on top, in die order; 0 for a die that does not rest on a face.
    Hand FacesOnTable();
    bool IsDieLocked(int number);

    std::string TipText() { return TextOf("Canvas/ShowTip/Image/Text"); }
    bool TipShown() { return IsShown("Canvas/ShowTip"); }
    void CloseTip() { TapUi("Canvas/ShowTip/Image/Yes"); }
    // The Roll button's pips (one filled per roll left) and whether it looks spent.
    std::string RollPips() { return TextOf("Canvas/GameManager/Six/RollsLeft"); }
    bool RollButtonDimmed();
    std::string PreviewOf(const std::string& categoryButton) {
        return TextOf("Canvas/ScoreboardPanel/" + categoryButton + "/LabelRight");
    }

private:
    std::unique_ptr<engine::headless::HeadlessRunner> runner_;
};

} // namespace SixDiceGame::testing
