// Drawing unchanged labels allocates nothing: labels of every kind fitted and drawn with SDL's
// software renderer, frame after frame, once their pictures exist.
#include "AllocationCounter.h"
#include "MeasuringBackend.h"
#include "engine/services/Log.h"
#include "engine/ui/Text.h"
#include "platform/sdl2/FontLocator.h"
#include "platform/sdl2/LabelPainter.h"
#include "platform/sdl2/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace engine::sdl2 {
namespace {

struct Label {
    Text text;
    PixelRect box;
};

TEST(SteadyLabels, AllocateNothingWhenFittedAndDrawnAgain) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    const auto font = FindChineseFont(true);
    if (!font) {
        TTF_Quit();
        GTEST_SKIP() << "no font with Chinese glyphs; install " << CHINESE_FONT_PACKAGES;
    }
    // The window's software renderer draws into a surface like this one.
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    Log log;
    auto text = std::make_unique<TextRenderer>(log, font);
    const MeasuringBackend backend(*text);
    LabelPainter painter(renderer, *text);

    // Automatic sizes, colour markup, a wrapped long line, a light label with its shadow, plain text.
    std::vector<Label> labels(5);
    labels[0].text.SetText("当前积分：<color=red>1234</color>");
    labels[0].text.autoSize = true;
    labels[0].box = {20, 20, 300, 60};
    labels[1].text.SetText("三带二：三个相同点数加一对，得分为六颗骰子点数之和。");
    labels[1].box = {20, 100, 200, 300};
    labels[2].text.SetText("投掷骰子");
    labels[2].text.color = WHITE;
    labels[2].text.autoSize = true;
    labels[2].text.horizontalAlignment = HorizontalAlignment::Center;
    labels[2].box = {20, 420, 490, 64};
    labels[3].text.richText = false;
    labels[3].text.SetText("<color=red>kept as typed</color>");
    labels[3].box = {20, 500, 500, 40};
    labels[4].text.SetText("上\n下");
    labels[4].text.autoSize = true;
    labels[4].text.fontSizeMin = std::numeric_limits<float>::quiet_NaN();
    labels[4].box = {20, 560, 100, 200};
    const auto frame = [&] {
        SDL_RenderClear(renderer);
        for (Label& label : labels) {
            label.text.Fit({label.box.w, label.box.h}, backend);
            painter.Draw(label.text, label.box, 1.0f, WHITE);
        }
        text->DropUnused();
        SDL_RenderPresent(renderer);
    };
    frame();

    const std::size_t before = testutil::AllocationCount();
    testutil::CountAllocations(true);
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    testutil::CountAllocations(false);
    EXPECT_EQ(testutil::AllocationCount() - before, 0u);

    text.reset(); // its textures go before the renderer
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
    TTF_Quit();
}

} // namespace
} // namespace engine::sdl2
