// The window's own keys in this process, on SDL's offscreen video driver: Ctrl+Q closes the window as its
// close button does, and what the settings store holds is on disk afterwards.
#include "OffscreenWindow.h"
#include "TempFolder.h"
#include "app/PlayCommand.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>

namespace {

constexpr float SETTLED_SECONDS = 1.0f;
constexpr auto SAFETY_LIMIT = std::chrono::seconds(20);

void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

// Holds Ctrl and presses Q once the title has settled, as the player's hands would.
class ControlQ : public engine::Component {
public:
    void Start() override { StartRoutine(PressLater()); }

private:
    engine::Routine PressLater() {
        co_await engine::WaitSeconds{SETTLED_SECONDS};
        PushKey(SDL_KEYDOWN, SDLK_LCTRL);
        PushKey(SDL_KEYDOWN, SDLK_q);
    }
};

TEST(WindowKeys, ControlQClosesTheWindowAndTheSettingsStoreIsOnDisk) {
    testutil::UseOffscreenWindow();
    testutil::TempFolder data;
    SixDiceApp::PlayOptions options;
    options.dataDir = data.Path();
    const auto started = std::chrono::steady_clock::now();
    bool gaveUp = false;
    options.closeWhen = [&] {
        gaveUp = std::chrono::steady_clock::now() - started > SAFETY_LIMIT;
        return gaveUp;
    };
    const int code = SixDiceApp::RunWindow(options, [](engine::Engine& engine) {
        engine.GetSettings().SetInt("KeptOnlyInMemory", 7); // set, never saved by whoever set it
        engine.GetScene().CreateObject("ControlQ").AddComponent<ControlQ>();
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(gaveUp) << "Ctrl+Q did not close the window";
    engine::Log log;
    const engine::SettingsStore stored(data.Path() / engine::SETTINGS_FILE_NAME, log);
    EXPECT_EQ(stored.GetInt("KeptOnlyInMemory", 0), 7);
}

} // namespace
