// Fuzz target: a scene file's text, built into a fresh headless game with the game's own components
// and played by taps, checked against what the scene reader promises.
#include "FuzzTarget.h"
#include "ScratchFolder.h"
#include "ads/AdSettings.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneFileReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Camera.h"
#include "game/scene/GameSceneFile.h"
#include "platform/headless/HeadlessRunner.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <random>
#include <vector>

using namespace SixDiceGame;

namespace {

// Enough to start a game, roll, lock dice and enter scores on the real scene; more only slows runs.
constexpr std::size_t TAPS = 12;
// What the taps choose from: the real scene shows 30 buttons and boxes. Each button is checked with a
// ray cast over the whole UI, so this bound keeps the fuzzer's own work linear in the scene's size.
constexpr std::size_t MAX_TAP_CANDIDATES = 40;
// Longer than any dice turn, tip or video the game plays.
constexpr double LONG_FRAME_SECONDS = 5.0;
// After the day the boosters start, at night (the night title art).
constexpr engine::LocalDateTime BOOSTERS_SHOWN{2026, 2, 1, 21, 0, 0, 0};

// A data folder where the boosters show from the first turn (a best total of 100) and the ad network
// answers at once with short videos, so that taps reach the videos too.
const std::filesystem::path& DataFolderWithBoosters() {
    const std::filesystem::path& folder = fuzz::FreshScratchFolder();
    std::ofstream(folder / engine::SETTINGS_FILE_NAME) << R"({"HighScore": 100})";
    std::ofstream(folder / Ads::AD_SETTINGS_FILE)
        << R"({"localNetwork": {"startDelaySeconds": 0, "loadDelaySeconds": 0.1, "videoSeconds": 1}})";
    return folder;
}

// Whether a tap at the button's centre reaches it: the topmost element there is the button's own or
// one inside it, not a panel drawn over it.
bool Reaches(engine::EventSystem& events, const engine::Button& button, engine::Vec2 point) {
    const std::vector<engine::Graphic*> hits = events.RaycastAll(point);
    for (const engine::SceneObject* object = hits.empty() ? nullptr : &hits.front()->Owner(); object;
         object = object->Parent()) {
        if (object == &button.Owner()) {
            return true;
        }
    }
    return false;
}

// Where taps reach the first shown buttons and boxes, in tree order.
std::vector<engine::Vec2> TapPoints(engine::headless::HeadlessRunner& runner) {
    runner.GetEngine().RunLayout();
    engine::EventSystem* events = engine::EventSystem::Current(runner.GetEngine());
    const engine::Camera* camera = engine::Camera::Main(runner.GetScene());
    std::vector<engine::Vec2> points;
    std::size_t candidates = 0;
    for (const engine::SceneObject* top : runner.GetScene().TopLevelObjects()) {
        for (const engine::Button* button : top->GetComponentsInChildren<engine::Button>()) {
            const auto* rect = button->Owner().GetComponent<engine::RectTransform>();
            if (events == nullptr || rect == nullptr || candidates == MAX_TAP_CANDIDATES) {
                continue;
            }
            ++candidates;
            if (const engine::Vec2 point = rect->ScreenRect().Center(); Reaches(*events, *button, point)) {
                points.push_back(point);
            }
        }
        for (const engine::BoxCollider* box : top->GetComponentsInChildren<engine::BoxCollider>()) {
            if (camera == nullptr || candidates == MAX_TAP_CANDIDATES) {
                break;
            }
            ++candidates;
            const engine::Vec3 point =
                camera->WorldToScreenPoint(box->Owner().WorldPosition(), runner.Backend().ScreenSize());
            points.push_back({point.x, point.y});
        }
    }
    return points;
}

} // namespace

// The scene is played by taps on the buttons (those a tap reaches) and boxes it shows, each followed by
// a frame long enough for what it started to end. A broken file may only be a SceneFileError, and one
// that fails to build leaves no object behind.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json description;
    try {
        description = engine::SceneFileReader::Parse({reinterpret_cast<const char*>(data), size}, "fuzz");
    } catch (const engine::SceneFileError&) {
        return 0;
    }
    engine::headless::HeadlessRunner runner({.dataFolder = DataFolderWithBoosters(),
                                             .assetsFolder = SIXDICE_ASSETS_DIR,
                                             .localTime = BOOSTERS_SHOWN});
    try {
        runner.GetEngine().LoadScene("Fuzz",
                                     [&](engine::Scene& scene) { BuildGameSceneFrom(scene, description); });
    } catch (const engine::SceneFileError&) {
        fuzz::Expect(runner.GetScene().TopLevelObjects().empty(),
                     "a scene that fails to build leaves nothing");
        return 0;
    }
    runner.Step();
    runner.Tap(runner.Backend().ScreenSize() * 0.5f);
    // The taps' choices follow the input's length, so that the fuzzer tries other orders too.
    std::minstd_rand pick(static_cast<std::uint_fast32_t>(size));
    for (std::size_t i = 0; i < TAPS; ++i) {
        const std::vector<engine::Vec2> points = TapPoints(runner);
        if (points.empty()) {
            break;
        }
        runner.Tap(points[pick() % points.size()]);
        runner.Step(LONG_FRAME_SECONDS);
    }
    return 0;
}
