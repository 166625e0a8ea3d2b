// Every label of the title (继续游戏 too), a turn, a tip, the zero-score confirmation, the new-game question,
// the high-score table and the statistics reads at a contrast of at least 4.5:1 against what is drawn
// behind it, measured on the window's own pixels.
#include "OffscreenWindow.h"
#include "TempFolder.h"
#include "app/PlayCommand.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "history/SqliteGameJournal.h"
#include "platform/sdl2/ScreenMapping.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double LEAST_CONTRAST = 4.5;
constexpr int WINDOW_WIDTH = 540;
constexpr int WINDOW_HEIGHT = 960;
constexpr double SAFETY_SECONDS = 30.0;

// WCAG's relative luminance of an sRGB colour with channels in 0..1.
double Luminance(double r, double g, double b) {
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// What the test needs of a label at the moment of the screenshot: its box and its runs' colours.
struct LabelSeen {
    std::string path;
    std::string text;
    engine::sdl2::PixelRect box;
    std::vector<engine::Color> colours;
};

std::string PathOf(const engine::SceneObject& object, const engine::SceneObject& root) {
    std::string path = object.Name();
    for (const engine::SceneObject* up = object.Parent(); up && up != &root; up = up->Parent()) {
        path = up->Name() + "/" + path;
    }
    return path;
}

// The shown labels with text under `root`.
std::vector<LabelSeen> LabelsUnder(const engine::SceneObject& root, float screenHeight) {
    std::vector<LabelSeen> labels;
    for (engine::Text* label : root.GetComponentsInChildren<engine::Text>()) {
        const std::string path = PathOf(label->Owner(), root);
        const auto* rect = label->Owner().GetComponent<engine::RectTransform>();
        if (!rect || label->PlainText().find_first_not_of(" \n") == std::string::npos) {
            continue;
        }
        const engine::Rect screen = rect->ScreenRect();
        LabelSeen seen{
            path, label->PlainText(), engine::sdl2::ToPixelRect(screen.min, screen.max, screenHeight), {}};
        for (const engine::TextRun& run : label->Runs()) {
            if (std::ranges::find(seen.colours, run.color) == seen.colours.end()) {
                seen.colours.push_back(run.color);
            }
        }
        labels.push_back(std::move(seen));
    }
    return labels;
}

// Presses the buttons of a scene, each after its wait, as a player's taps would.
struct Tap {
    float afterSeconds;
    const char* button; // path under the canvas
};

class Player : public engine::Component {
public:
    explicit Player(std::vector<Tap> taps) : taps_(std::move(taps)) {}
    void Start() override { StartRoutine(Play()); }

private:
    engine::Routine Play() {
        for (const Tap& tap : taps_) {
            co_await engine::WaitSeconds{tap.afterSeconds};
            engine::SceneObject* canvas = GetEngine().GetScene().Find("Canvas");
            engine::SceneObject* object = canvas ? canvas->FindChild(tap.button) : nullptr;
            auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
            if (!button) {
                ADD_FAILURE() << "no button " << tap.button;
                co_return;
            }
            button->Press();
        }
    }

    std::vector<Tap> taps_;
};

struct Screen {
    const char* name;
    std::vector<Tap> taps;
    double screenshotAt; // seconds of engine time
    const char* root;    // whose labels are measured: the canvas, or a panel on it
    const char* shows;   // a text the screen is known by, so that a late tap cannot measure another
    int best = 0;        // the stored best total: from 100 on, the boosters are offered
    int pastGames = 0;   // finished games in the history before the window opens
};

// Finished games of earlier runs in the history of `folder`, with totals from low to high.
void KeepPastGames(const std::filesystem::path& folder, int games) {
    SixDiceHistory::SqliteGameJournal history({.dataFolder = folder});
    for (int game = 0; game < games; ++game) {
        SixDiceGame::GameState state;
        history.GameStarted(state, std::nullopt);
        for (SixDiceGame::ScoreCategory cat : SixDiceGame::ALL_CATEGORIES) {
            const std::int32_t score = (game * 7 + static_cast<int>(cat) * 3) % 40;
            state.scoreSheet.SetScore(cat, score);
            history.Entered(cat, score, false, state);
        }
        history.GameEnded(SixDiceGame::GameEnding::Finished, state);
    }
}

struct Shot {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> pixels{nullptr, &SDL_FreeSurface};
    std::vector<LabelSeen> labels;
};

// Plays the screen's taps in the window, takes its screenshot and notes its labels as they were drawn.
Shot Take(const Screen& screen, const testutil::TempFolder& folder) {
    testutil::UseOffscreenWindow();
    SixDiceApp::PlayOptions options;
    options.dataDir = folder.Path() / screen.name;
    std::filesystem::create_directories(options.dataDir);
    std::ofstream(options.dataDir / engine::SETTINGS_FILE_NAME) << "{\"HighScore\": " << screen.best << "}\n";
    KeepPastGames(options.dataDir, screen.pastGames);
    options.screenshot = folder.Path() / (std::string(screen.name) + ".png");
    options.afterSeconds = screen.screenshotAt;
    options.seed = 5;
    options.windowWidth = WINDOW_WIDTH;
    options.windowHeight = WINDOW_HEIGHT;
    engine::Engine* running = nullptr;
    Shot shot;
    // Called after every frame: the last call is the frame before the screenshot's, which shows the same.
    options.closeWhen = [&] {
        const engine::SceneObject* canvas = running->GetScene().Find("Canvas");
        const engine::SceneObject* root = canvas && *screen.root ? canvas->FindChild(screen.root) : canvas;
        shot.labels = root ? LabelsUnder(*root, WINDOW_HEIGHT) : std::vector<LabelSeen>{};
        return running->Time().now > SAFETY_SECONDS;
    };
    SixDiceApp::RunWindow(options, [&](engine::Engine& engine) {
        running = &engine;
        engine.GetScene().CreateObject("Player").AddComponent<Player>(screen.taps);
    });
    // SIXDICE_CONTRAST_SHOTS=FOLDER keeps the screenshots for a person to look at.
    if (const char* keep = std::getenv("SIXDICE_CONTRAST_SHOTS")) {
        std::filesystem::copy_file(options.screenshot,
                                   std::filesystem::path(keep) / options.screenshot.filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    SDL_Surface* loaded = IMG_Load(options.screenshot.c_str());
    EXPECT_NE(loaded, nullptr) << IMG_GetError();
    if (loaded) {
        shot.pixels.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
        SDL_FreeSurface(loaded);
    }
    return shot;
}

double ChannelDistance(const Uint8* pixel, const engine::Color& colour) {
    const double dr = pixel[0] - colour.r * 255.0;
    const double dg = pixel[1] - colour.g * 255.0;
    const double db = pixel[2] - colour.b * 255.0;
    return std::sqrt(dr * dr + dg * dg + db * db);
}

// The luminance of the background in the label's box: the median over its pixels that are not the
// text's own colours (its glyphs), shadows and edge blends included as drawn.
double BackgroundLuminance(const SDL_Surface& frame, const LabelSeen& label) {
    constexpr double GLYPH_DISTANCE = 48.0; // of 441: a pixel this close to a run's colour is ink
    std::vector<double> luminances;
    const int x0 = std::max(0, static_cast<int>(std::ceil(label.box.x)));
    const int y0 = std::max(0, static_cast<int>(std::ceil(label.box.y)));
    const int x1 = std::min(frame.w, static_cast<int>(label.box.x + label.box.w));
    const int y1 = std::min(frame.h, static_cast<int>(label.box.y + label.box.h));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Uint8* pixel = static_cast<const Uint8*>(frame.pixels) + y * frame.pitch + x * 4;
            const bool ink = std::ranges::any_of(label.colours, [&](const engine::Color& c) {
                return ChannelDistance(pixel, c) < GLYPH_DISTANCE;
            });
            if (!ink) {
                luminances.push_back(Luminance(pixel[0] / 255.0, pixel[1] / 255.0, pixel[2] / 255.0));
            }
        }
    }
    if (luminances.empty()) {
        ADD_FAILURE() << label.path << ": its box shows nothing but its text";
        return 0.0;
    }
    const auto middle = luminances.begin() + static_cast<std::ptrdiff_t>(luminances.size() / 2);
    std::nth_element(luminances.begin(), middle, luminances.end());
    return *middle;
}

// The screens a player reads: the title, a turn with the dice down (and the boosters of a player with a
// good best), a category's tip before the first roll, the confirmation of a zero score (six of a kind,
// which the seed's hand is not), the question before a new game drops one in progress, and the history's
// two screens.
const Screen SCREENS[] = {
    {"title", {}, 1.5, "MainPanel", "开始游戏"},
    {"turn", {{1.0f, "MainPanel/Yes"}, {0.5f, "GameManager/Six"}}, 5.0, "", "最高积分：150", 150},
    {"tip", {{1.0f, "MainPanel/Yes"}, {0.5f, "ScoreboardPanel/Ones"}}, 3.0, "ShowTip", "统计所有 1 点的总和"},
    {"zero-score",
     {{1.0f, "MainPanel/Yes"}, {0.5f, "GameManager/Six"}, {3.5f, "ScoreboardPanel/Six of a Kind"}},
     6.0,
     "ShowTip",
     "确认记分吗"},
    {"new-game",
     {{1.0f, "MainPanel/Yes"}, {0.5f, "GameManager/Six"}, {3.5f, "ExitGame"}, {0.5f, "MainPanel/Yes"}},
     6.0,
     "ShowTip",
     "开始新的一局"},
    {"title-continue", {{1.0f, "MainPanel/Yes"}, {0.5f, "ExitGame"}}, 2.5, "MainPanel", "继续游戏"},
    {"high-scores", {{1.0f, "MainPanel/HighScores"}}, 2.0, "HighScorePanel", "排行榜"},
    {"statistics", {{1.0f, "MainPanel/Statistics"}}, 2.0, "StatisticsPanel", "统计"},
    {"high-scores-kept", {{1.0f, "MainPanel/HighScores"}}, 2.0, "HighScorePanel", "2026", 0, 12},
    {"statistics-kept", {{1.0f, "MainPanel/Statistics"}}, 2.0, "StatisticsPanel", "完成 12 局", 0, 12},
};

TEST(WindowContrast, EveryLabelReadsAtFourAndAHalfToOneOnWhatIsDrawnBehindIt) {
    const testutil::TempFolder folder;
    for (const Screen& screen : SCREENS) {
        SCOPED_TRACE(screen.name);
        const Shot shot = Take(screen, folder);
        ASSERT_TRUE(shot.pixels);
        EXPECT_TRUE(std::ranges::any_of(
            shot.labels,
            [&](const LabelSeen& label) { return label.text.find(screen.shows) != std::string::npos; }))
            << "the screen does not show \"" << screen.shows << "\"";
        for (const LabelSeen& label : shot.labels) {
            const double background = BackgroundLuminance(*shot.pixels, label);
            for (const engine::Color& colour : label.colours) {
                const double ratio = Contrast(Luminance(colour.r, colour.g, colour.b), background);
                std::printf("%-10s %-40s (%.2f, %.2f, %.2f) %5.2f:1\n", screen.name, label.path.c_str(),
                            colour.r, colour.g, colour.b, ratio);
                EXPECT_GE(ratio, LEAST_CONTRAST) << label.path << " \"" << label.text << "\"";
            }
        }
    }
}

} // namespace
