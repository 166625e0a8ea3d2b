// The window's own keys in this process, on SDL's offscreen video driver: Ctrl+Q closes the window as its
// close button does, and what the settings store holds is on disk afterwards; the developer keys answer
// only with --developer.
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

#include <CLI/CLI.hpp>
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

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

// The share of near-white pixels in the middle of a picture, where the generated panel sits.
double WhiteShareInTheMiddle(const std::filesystem::path& picture) {
    SDL_Surface* loaded = IMG_Load(picture.c_str());
    if (!loaded) {
        ADD_FAILURE() << "cannot read " << picture << ": " << IMG_GetError();
        return 0.0;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    int white = 0;
    int counted = 0;
    for (int y = rgba->h * 3 / 10; y < rgba->h * 6 / 10; ++y) {
        for (int x = rgba->w * 3 / 10; x < rgba->w * 7 / 10; ++x) {
            const auto* pixel = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
            white += pixel[0] > 235 && pixel[1] > 235 && pixel[2] > 235 ? 1 : 0;
            ++counted;
        }
    }
    SDL_FreeSurface(rgba);
    return static_cast<double>(white) / counted;
}

// `sixdice play` in this process, F6 pressed once the window is up, and the picture taken after it.
std::filesystem::path PlayAndPressF6(const testutil::TempFolder& folder, bool developer) {
    const std::filesystem::path picture = folder.Path() / (developer ? "developer.png" : "player.png");
    std::vector<std::string> arguments = {
        "sixdice",      "play",           "--data-dir",      (folder.Path() / "data").string(),
        "--screenshot", picture.string(), "--after-seconds", "3"};
    if (developer) {
        arguments.push_back("--developer");
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    std::jthread presser([] {
        const auto deadline = std::chrono::steady_clock::now() + SAFETY_LIMIT;
        while (SDL_WasInit(SDL_INIT_VIDEO) == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::this_thread::sleep_for(std::chrono::seconds(1)); // the scene is up, the title shows
        PushKey(SDL_KEYDOWN, SDLK_F6);
        PushKey(SDL_KEYUP, SDLK_F6);
    });
    CLI::App app;
    SixDiceApp::AddPlayCommand(app);
    app.parse(static_cast<int>(argv.size()), argv.data());
    return picture;
}

TEST(WindowKeys, F6ShowsTheGeneratedPanelOnlyWithTheDeveloperOption) {
    testutil::UseOffscreenWindow();
    testutil::TempFolder folder;
    EXPECT_LT(WhiteShareInTheMiddle(PlayAndPressF6(folder, false)), 0.2) << "the player's window ignores F6";
    EXPECT_GT(WhiteShareInTheMiddle(PlayAndPressF6(folder, true)), 0.5) << "the panel covers the title";
}

} // namespace
