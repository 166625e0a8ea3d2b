// The window's UI painter on a software renderer: what an opaque picture drawn later hides entirely is
// neither drawn nor decoded, and the 3D pass is left out only under an opaque overlay of the whole screen.
#include "platform/sdl2/UiPainter.h"
#include "ScratchRunner.h"
#include "TempFolder.h"
#include "engine/services/Input.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/sdl2/TextRenderer.h"
#include "platform/sdl2/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace engine::sdl2 {
namespace {

constexpr int WIDTH = 108;
constexpr int HEIGHT = 192;
constexpr Uint32 COVER_PIXEL = 0x204080;

// A picture of one colour; `holeAlpha` below 255 makes one pixel see-through.
void WritePicture(const std::filesystem::path& file, Uint8 holeAlpha) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, 0xFF000000 | COVER_PIXEL);
    const SDL_Rect hole{3, 3, 1, 1};
    SDL_FillRect(surface, &hole, (Uint32{holeAlpha} << 24) | COVER_PIXEL);
    ASSERT_EQ(IMG_SavePNG(surface, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

class UiPainterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }

    void SetUp() override {
        WritePicture(folder.Path() / "opaque.png", 255);
        WritePicture(folder.Path() / "holed.png", 0);
        for (const char* name : {"board.png", "panel.png"}) {
            std::ofstream(folder.Path() / name) << "not a picture"; // decoding it logs a warning
        }
        log.AddSink(sink);
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<EventSystem>();
        board = &AddImage("Board", canvas, {{0, 0}, {1080, 1920}}, "board.png");
        board->backdrop = true;
        panel = &AddImage("Panel", canvas, {{200, 200}, {600, 600}}, "panel.png");
    }
    void TearDown() override {
        painter.reset();
        text.reset();
        pictures.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }

    // An image over `area` (reference units from the lower left), with a picture from the folder or none.
    Image& AddImage(const std::string& name, SceneObject& parent, Rect area,
                    const std::string& picture = "") {
        SceneObject& object = runner.GetScene().CreateObject(name, &parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = area.min;
        rect.sizeDelta = area.Size();
        auto& image = object.AddComponent<Image>();
        if (!picture.empty()) {
            image.picture = std::make_shared<Texture>(Texture{picture, folder.Path() / picture});
        }
        return image;
    }
    Image& AddCover(Rect area, const std::string& picture) {
        return AddImage("Cover", canvas, area, picture);
    }

    // Lays out and draws one frame as the window does; returns whether the dice pass would be drawn.
    bool DrawFrame() {
        runner.Step();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const Vec2 screen{WIDTH, HEIGHT};
        painter->Draw(runner.GetEngine(), screen, UiPass::Backdrops);
        const bool dice = !painter->CoversScreen(runner.GetEngine(), screen);
        painter->Draw(runner.GetEngine(), screen, UiPass::Overlay);
        return dice;
    }
    bool Decoded(const std::string& picture) const {
        return sink.Count(LogLevel::Warning,
                          "Cannot decode the picture " + (folder.Path() / picture).string()) > 0;
    }
    Uint32 PixelAt(int x, int y) const {
        Uint32 pixel = 0;
        SDL_memcpy(&pixel, static_cast<const Uint8*>(target->pixels) + y * target->pitch + x * 4, 4);
        return pixel & 0xFFFFFF;
    }

    static engine::headless::HeadlessRunnerOptions SmallScreen() {
        engine::headless::HeadlessRunnerOptions options;
        options.screenSize = {WIDTH, HEIGHT};
        return options;
    }
    testutil::TempFolder folder;
    testutil::ScratchRunner runner{SmallScreen()};
    SceneObject& canvas = runner.GetScene().CreateObject("Canvas");
    Image* board = nullptr;
    Image* panel = nullptr;
    Log log;
    MemoryLogSink sink;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    std::unique_ptr<TextureCache> pictures = std::make_unique<TextureCache>(renderer, log);
    std::unique_ptr<TextRenderer> text = std::make_unique<TextRenderer>(log);
    std::unique_ptr<UiPainter> painter = std::make_unique<UiPainter>(renderer, *pictures, *text);
};

TEST_F(UiPainterTest, AnOpaqueOverlayOfTheWholeCanvasHidesEverythingBeneathItAndTheDice) {
    AddCover({{0, 0}, {1080, 1920}}, "opaque.png");
    EXPECT_FALSE(DrawFrame()) << "the dice are drawn under an opaque overlay of the whole screen";
    EXPECT_FALSE(Decoded("board.png"));
    EXPECT_FALSE(Decoded("panel.png"));
    EXPECT_EQ(PixelAt(WIDTH / 2, HEIGHT / 2), COVER_PIXEL);
    EXPECT_EQ(PixelAt(0, 0), COVER_PIXEL);

    panel->Owner().SetSiblingIndex(99); // now above the cover: drawn
    EXPECT_FALSE(DrawFrame());
    EXPECT_TRUE(Decoded("panel.png"));
    EXPECT_FALSE(Decoded("board.png"));
}

// What does not hide the graphics beneath: each row draws the same board and panel under another cover.
TEST_F(UiPainterTest, OnlyAFullyOpaqueUnslicedUnfadedPictureHidesWhatItCovers) {
    const Rect all{{0, 0}, {1080, 1920}};
    struct Case {
        std::string what;
        std::function<void()> cover;
        bool boardDrawn;
        bool panelDrawn;
        bool dice;
    };
    const Case cases[] = {
        {"plain opaque rectangle", [&] { AddCover(all, ""); }, false, false, false},
        {"see-through pixel", [&] { AddCover(all, "holed.png"); }, true, true, true},
        {"faded", [&] { AddCover(all, "opaque.png").color.a = 0.99f; }, true, true, true},
        {"9-sliced",
         [&] {
             AddCover(all, "opaque.png").border = {2, 2, 2, 2};
         },
         true, true, true},
        {"undecodable", [&] { AddCover(all, "board.png"); }, true, true, true},
        {"a greyed button",
         [&] { AddCover(all, "opaque.png").Owner().AddComponent<Button>().interactable = false; }, true, true,
         true},
        {"backdrop: overlays come later", [&] { AddCover(all, "opaque.png").backdrop = true; }, false, true,
         true},
        {"part of the canvas, over the panel",
         [&] {
             AddCover({{100, 100}, {900, 900}}, "");
         },
         true, false, true},
        {"part of the canvas, over part of the panel",
         [&] {
             AddCover({{300, 100}, {900, 900}}, "");
         },
         true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.cover();
        EXPECT_EQ(DrawFrame(), c.dice);
        EXPECT_EQ(Decoded("board.png"), c.boardDrawn);
        EXPECT_EQ(Decoded("panel.png"), c.panelDrawn);
        canvas.FindChild("Cover")->Destroy();
        runner.Step();
        sink.Clear();
        painter.reset();
        pictures = std::make_unique<TextureCache>(renderer, log); // undecodable pictures are tried once
        painter = std::make_unique<UiPainter>(renderer, *pictures, *text);
    }
}

// The pointer is found on the laid-out UI of the frame being drawn: a button under it grows, and
// shrinks while pressed.
TEST_F(UiPainterTest, AButtonUnderThePointerGrowsAndShrinksWhilePressed) {
    Image& face = AddImage("Face", canvas, {{100, 100}, {500, 500}});
    face.color = {1, 0, 0, 1};
    face.Owner().AddComponent<Button>();
    // Columns 10 to 49 at rest; row 162 is the face's middle (reference y 300, from the top).
    const auto red = [&](int column) { return (PixelAt(column, 162) & 0xFF0000) != 0; };
    DrawFrame();
    EXPECT_TRUE(red(10));
    EXPECT_FALSE(red(9));
    runner.GetEngine().InjectPointerEvent({PointerEventKind::MouseMove, {30, 30}});
    DrawFrame();
    EXPECT_TRUE(red(9)) << "the hovered button did not grow";
    runner.TouchDown({30, 30});
    DrawFrame();
    EXPECT_FALSE(red(10)) << "the pressed button did not shrink";
}

} // namespace
} // namespace engine::sdl2
