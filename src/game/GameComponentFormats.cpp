// The game's components in the scene file: the dice roller's settings and dice, the dialog sizer's
// bounds, and the components the file names by their type alone.
#include "game/GameComponentFormats.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneValues.h"
#include "game/DialogSizer.h"
#include "game/DiceClickController.h"
#include "game/HighScoreScreen.h"
#include "game/KeyboardShortcuts.h"
#include "game/LandscapeLayout.h"
#include "game/NextGameButton.h"
#include "game/RollButtonLook.h"
#include "game/RulesScreen.h"
#include "game/ScoreSheetTotals.h"
#include "game/SettingsScreen.h"
#include "game/SimpleDiceController.h"
#include "game/SixDiceGameManager.h"
#include "game/StatisticsScreen.h"

#include <cstdint>
#include <string>

namespace SixDiceGame {
namespace {

using engine::FormatPlacement;
using nlohmann::json;

// A turn lasts up to a minute and spins at most a thousand extra turns, so that the cycles stay far from
// overflowing the roller's arithmetic.
constexpr engine::NumberRange ROTATION_SECONDS{0, 60};
constexpr std::int32_t MAX_ROTATION_CYCLES = 1000;

void ReadDiceRoller(const engine::SceneFields& settings, SimpleDiceController& roller,
                    engine::SceneLinks& links) {
    roller.rotationDuration = settings.Number("rotationDuration", roller.rotationDuration, ROTATION_SECONDS);
    roller.minRotationCycles =
        settings.WholeNumber("minRotationCycles", roller.minRotationCycles, 0, MAX_ROTATION_CYCLES);
    roller.maxRotationCycles =
        settings.WholeNumber("maxRotationCycles", roller.maxRotationCycles, 0, MAX_ROTATION_CYCLES);
    if (roller.maxRotationCycles < roller.minRotationCycles) {
        settings.Fail("maxRotationCycles",
                      "needs at least minRotationCycles (" + std::to_string(roller.minRotationCycles) + ")");
    }
    roller.randomizeRotationAxis = settings.Bool("randomizeRotationAxis", roller.randomizeRotationAxis);
    // The dice are found once every object exists. Fail only names the object and the field: the copy of
    // `settings` needs nothing of the description.
    links.push_back([&roller, settings, dice = settings.Strings("dice")] {
        for (const std::string& path : dice) {
            engine::SceneObject* die = engine::FindScenePath(roller.GetEngine().GetScene(), path);
            if (!die) {
                settings.Fail("dice", "names the object '" + path + "', which the scene does not hold");
            }
            roller.dicelist.emplace_back(die);
        }
    });
}

// The path the reader finds `die` by: its first name is looked up anywhere in the scene, so the path must
// lead back to this die.
std::string DiePath(const engine::Ref<engine::SceneObject>& die, const engine::ComponentWriting& writing) {
    if (!die) {
        writing.Unwritable("a dice roller with a die that no longer exists");
    }
    const std::string path = engine::ScenePathOf(*die);
    if (engine::FindScenePath(writing.GetScene(), path) != die.Get()) {
        writing.Unwritable("the die '" + path + "', whose path names another object,");
    }
    return path;
}

json WriteDiceRoller(const SimpleDiceController& roller, const engine::ComponentWriting& writing) {
    json dice = json::array();
    for (const engine::Ref<engine::SceneObject>& die : roller.dicelist) {
        dice.push_back(DiePath(die, writing));
    }
    return json{{"dice", std::move(dice)},
                {"rotationDuration", engine::TidyNumber(roller.rotationDuration)},
                {"minRotationCycles", roller.minRotationCycles},
                {"maxRotationCycles", roller.maxRotationCycles},
                {"randomizeRotationAxis", roller.randomizeRotationAxis}};
}

// Font sizes of the 1920-unit canvas, as labels allow them.
constexpr engine::NumberRange BODY_FONT_SIZES{1, 1000};

void ReadDialogSizer(const engine::SceneFields& settings, DialogSizer& sizer) {
    engine::ReadVec2(settings, "minSize", sizer.minSize, engine::SIZES);
    engine::ReadVec2(settings, "maxSize", sizer.maxSize, engine::SIZES);
    sizer.bodyFontSize = settings.Number("bodyFontSize", sizer.bodyFontSize, BODY_FONT_SIZES);
}

json WriteDialogSizer(const DialogSizer& sizer, const engine::ComponentWriting&) {
    return json{{"minSize", engine::NumberList(sizer.minSize)},
                {"maxSize", engine::NumberList(sizer.maxSize)},
                {"bodyFontSize", engine::TidyNumber(sizer.bodyFontSize)}};
}

} // namespace

void AddGameComponentFormats(engine::ComponentFormats& formats) {
    formats.Add(
        engine::FormatWithoutSettings<SixDiceGameManager>("SixDiceGameManager", FormatPlacement::Listed));
    formats.Add(engine::FormatOf<SimpleDiceController>("SimpleDiceController", FormatPlacement::Listed,
                                                       ReadDiceRoller, WriteDiceRoller));
    formats.Add(
        engine::FormatWithoutSettings<DiceClickController>("DiceClickController", FormatPlacement::Listed));
    formats.Add(
        engine::FormatWithoutSettings<KeyboardShortcuts>("KeyboardShortcuts", FormatPlacement::Listed));
    formats.Add(engine::FormatWithoutSettings<ScoreSheetTotals>("ScoreSheetTotals", FormatPlacement::Listed));
    formats.Add(engine::FormatWithoutSettings<RollButtonLook>("RollButtonLook", FormatPlacement::Listed));
    formats.Add(engine::FormatWithoutSettings<NextGameButton>("NextGameButton", FormatPlacement::Listed));
    formats.Add(engine::FormatOf<DialogSizer>("DialogSizer", FormatPlacement::Listed, ReadDialogSizer,
                                              WriteDialogSizer));
    formats.Add(engine::FormatWithoutSettings<RulesScreen>("RulesScreen", FormatPlacement::Listed));
    formats.Add(engine::FormatWithoutSettings<SettingsScreen>("SettingsScreen", FormatPlacement::Listed));
    formats.Add(engine::FormatWithoutSettings<HighScoreScreen>("HighScoreScreen", FormatPlacement::Listed));
    formats.Add(engine::FormatWithoutSettings<StatisticsScreen>("StatisticsScreen", FormatPlacement::Listed));
    formats.Add(engine::FormatWithoutSettings<LandscapeLayout>("LandscapeLayout", FormatPlacement::Listed));
}

} // namespace SixDiceGame
