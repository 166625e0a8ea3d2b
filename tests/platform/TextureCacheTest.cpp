// The window's pictures on SDL's software renderer: which file is drawn at which size, what is kept and
// freed, pictures decoded ahead, opaque pictures, and 9-sliced pictures rendered once.
#include "platform/sdl2/TextureCache.h"
#include "platform/sdl2/ImagePainter.h"
#include "platform/sdl2/NineSlice.h"
#include "platform/sdl2/PicturesAhead.h"

#include "AllocationCounter.h"
#include "ScratchRunner.h"
#include "TempFolder.h"
#include "engine/services/Log.h"
#include "engine/services/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::sdl2 {
namespace {

namespace fs = std::filesystem;

// Runs a picture cache and the painter built on it against a software renderer whose target is a
// 200x200 surface in memory, so results can be read back pixel by pixel. The tests write small
// PNGs into a temporary folder, ask the cache for them by path and drawn size, and then look at
// the texture size, at what is still held and at how many decodes the main thread did. Time
// reaches the cache through BeginFrame, so ageing is tested without waiting. The drawing tests
// take a picture stretched directly onto the screen as the reference and demand identical pixels
// and no allocations from the painter.
constexpr int SCREEN = 200;

// A picture with a gradient in every channel; `alpha` gives each pixel's alpha, none for no alpha channel.
void WritePicture(const fs::path& file, int width, int height,
                  std::uint8_t (*alpha)(int x, int y) = nullptr) {
    // Both formats are defined by byte order, so the writes to pixel[0] to pixel[3] below hit red,
    // green, blue and alpha on any platform. Without `alpha` there is no fourth byte, and the PNG
    // is saved without an alpha channel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, width, height, 32, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(surface, nullptr);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows are stepped by pitch, not by width, because SDL pads them: 25 RGB pixels take
            // 75 bytes, but the row is 76 long.
            auto* pixel = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch +
                          x * surface->format->BytesPerPixel;
            // Multiplying first keeps the integer division from giving 0 throughout: at width 100,
            // x = 99 becomes 252.
            pixel[0] = static_cast<std::uint8_t>(x * 255 / width);
            pixel[1] = static_cast<std::uint8_t>(y * 255 / height);
            // A steep ramp that wraps at 256, so neighbouring pixels differ clearly and a cut
            // shifted by one pixel shows up in a comparison.
            pixel[2] = static_cast<std::uint8_t>((x * 7 + y * 13) % 256);
            if (alpha) {
                pixel[3] = alpha(x, y);
            }
        }
    }
    // ASSERT works here because the helper returns void; a failure leaves this helper, not the
    // test that called it.
    ASSERT_EQ(IMG_SavePNG(surface, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

std::uint8_t AllOpaque(int, int) {
    return 255;
}
// Alpha is 254 at (3, 2) and 255 elsewhere, a single step short of opaque in one inner pixel, so
// looking at the corners or allowing a tolerance would not notice it. The picture must be at least
// 4x3 for the pixel to exist.
std::uint8_t OneClearPixel(int x, int y) {
    return x == 3 && y == 2 ? 254 : 255;
}
// Alpha starts at 40 in the top left corner and is capped at 255 before the cast, which would
// otherwise wrap. In a 64x48 picture the far corner would reach 40 + 189 + 94 = 323; in an 8x8 one
// the highest value is 75, so no pixel there is opaque.
std::uint8_t Fading(int x, int y) {
    return static_cast<std::uint8_t>(std::min(255, 40 + x * 3 + y * 2));
}

// googletest builds a new fixture for each test, so every test starts with an empty folder, a new
// cache and a decode count of its own.
class TextureCacheTest : public testing::Test {
protected:
    void SetUp() override {
        // SDL reads this hint when a texture is created, so it has to be set before the cache
        // makes its first one.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1"); // linear, as the window draws
        screen_ = SDL_CreateRGBSurfaceWithFormat(0, SCREEN, SCREEN, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(screen_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        pictures_ = std::make_unique<TextureCache>(renderer_, log_);
    }
    void TearDown() override {
        // The order matters: the cache's textures belong to the renderer and must go before it,
        // and the renderer draws into the surface, which therefore goes last.
        pictures_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(screen_);
    }

    // Only names the picture and its file; nothing is decoded until the cache is asked for it, and
    // the file need not exist yet.
    Texture Picture(const char* name) const { return {name, folder_.Path() / name}; }
    fs::path File(const char* name) const { return folder_.Path() / name; }

    // Reads the screen back row by row, so pixel (x, y) is at index y * SCREEN + x. The last
    // argument of the read is the row length in bytes, four per pixel.
    std::vector<std::uint32_t> Screen() {
        std::vector<std::uint32_t> pixels(SCREEN * SCREEN);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), SCREEN * 4);
        return pixels;
    }
    // A background with three different channel values, none of them 0, so that wrong blending of
    // a translucent picture changes the result. Both sides of a comparison have to start from it.
    void ClearScreen() {
        SDL_SetRenderDrawColor(renderer_, 30, 60, 90, 255);
        SDL_RenderClear(renderer_);
    }

    testutil::TempFolder folder_;
    Log log_;
    SDL_Surface* screen_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextureCache> pictures_;
};

// A copy qualifies only if both its sides reach the drawn size, and the smallest such copy wins;
// with none large enough, the full picture is used. A texture larger than the drawn size is then
// shrunk to exactly that size.
TEST_F(TextureCacheTest, DrawsTheSmallestCopyAtLeastAsLargeAsTheDrawnSize) {
    WritePicture(File("table.png"), 100, 200);
    WritePicture(File("table@50x100.png"), 50, 100);
    WritePicture(File("table@25x50.png"), 25, 50);
    WritePicture(File("table@wide.png"), 30, 30);       // not a copy's name
    WritePicture(File("tablecloth@10x20.png"), 10, 20); // another picture's copy
    WritePicture(File("plain.png"), 100, 200);          // a picture without copies
    struct Case {
        const char* picture;
        int width;
        int height;
        const char* file;
        Vec2 drawnFrom; // the texture's size: the file's, or shrunk to the drawn size
    };
    // The rows sit on the edges of the rule. 25x50 fits the smallest copy exactly, while 26x50 is
    // one pixel too wide for it and moves up to 50x100. 10x60 is narrow enough for 25x50 but too
    // tall, so one side alone does not decide.
    const Case cases[] = {
        {"table.png", 100, 200, "table.png", {100, 200}},
        {"table.png", 90, 180, "table.png", {90, 180}},
        {"table.png", 60, 90, "table.png", {60, 90}},
        {"table.png", 120, 240, "table.png", {100, 200}}, // larger: stretched as it is drawn
        {"table.png", 50, 100, "table@50x100.png", {50, 100}},
        {"table.png", 40, 80, "table@50x100.png", {40, 80}},
        {"table.png", 26, 50, "table@50x100.png", {26, 50}},
        {"table.png", 25, 50, "table@25x50.png", {25, 50}},
        {"table.png", 10, 60, "table@50x100.png", {10, 60}},
        {"plain.png", 50, 100, "plain.png", {50, 100}},
        {"plain.png", 100, 200, "plain.png", {100, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture << " at " << c.width << "x" << c.height);
        const Texture picture = Picture(c.picture);
        // FileFor reports the choice and Sized acts on it; checking both keeps the two from
        // drifting apart.
        EXPECT_EQ(pictures_->FileFor(picture, c.width, c.height), File(c.file));
        const LoadedPicture drawn = pictures_->Sized(picture, c.width, c.height);
        ASSERT_NE(drawn.texture, nullptr);
        EXPECT_EQ(drawn.size.x, c.drawnFrom.x);
        EXPECT_EQ(drawn.size.y, c.drawnFrom.y);
    }
    EXPECT_FALSE(pictures_->Holds(File("table@wide.png")));
    EXPECT_FALSE(pictures_->Holds(File("tablecloth@10x20.png")));
}

// Follows the order of a real frame: BeginFrame with the time, then the drawing calls, then
// ReleaseUnused, which judges the pictures by what that frame used.
TEST_F(TextureCacheTest, LetsTheFullSizePictureGoOnceItsShrunkCopyIsMade) {
    WritePicture(File("backdrop.png"), 100, 200);
    const Texture backdrop = Picture("backdrop.png");
    pictures_->BeginFrame(1.0);
    EXPECT_EQ(pictures_->Sized(backdrop, 30, 60).size.x, 30.0f);
    pictures_->ReleaseUnused();
    // The full picture goes at the end of the very frame that shrank it, without waiting for
    // UNUSED_SECONDS, since only its 30x60 copy was drawn.
    EXPECT_FALSE(pictures_->Holds(backdrop.file));
    pictures_->BeginFrame(2.0);
    EXPECT_NE(pictures_->Sized(backdrop, 30, 60).texture, nullptr);
    EXPECT_EQ(pictures_->MainThreadDecodes(), 1u) << "the shrunk copy is drawn without decoding again";
    // Drawn at its own size too, the picture stays.
    EXPECT_NE(pictures_->Get(backdrop).texture, nullptr);
    pictures_->ReleaseUnused();
    EXPECT_TRUE(pictures_->Holds(backdrop.file));
    // Nor is it decoded again for every frame of a size that keeps changing.
    for (int frame = 0; frame < 10; ++frame) {
        // Ten sizes from 40x80 to 49x89, each new to the cache, so no earlier shrunk copy can
        // serve and the full picture is needed as the source again.
        pictures_->BeginFrame(3.0 + frame);
        EXPECT_EQ(pictures_->Sized(backdrop, 40 + frame, 80 + frame).size.x, static_cast<float>(40 + frame));
        pictures_->ReleaseUnused();
    }
    // The count already holds the first decode and the one Get needed after the release, which
    // leaves at most three for these ten sizes.
    EXPECT_LE(pictures_->MainThreadDecodes(), 5u) << "decoded again only for the first few sizes";
}

// Unused time is counted from the last use: the panel is touched only at 0, the logo in each
// frame, so just the panel grows old enough to be freed.
TEST_F(TextureCacheTest, FreesWhatWasNotDrawnForAWhileAndDecodesItAgainWhenDrawn) {
    WritePicture(File("panel.png"), 64, 48, Fading);
    WritePicture(File("logo.png"), 64, 48, Fading);
    const Texture panel = Picture("panel.png");
    const Texture logo = Picture("logo.png");
    const PixelRect target{10, 10, 100, 80};
    pictures_->BeginFrame(0.0);
    pictures_->Get(panel);
    EXPECT_NE(pictures_->Sliced(logo, {16, 16, 16, 16}, target, 1.0f).picture.texture, nullptr);
    // At 10 seconds nothing is due yet. At UNUSED_SECONDS + 5 the panel has been idle for that
    // whole time, while the logo was last drawn UNUSED_SECONDS - 5 ago and is drawn again before
    // the release.
    for (const double now : {10.0, TextureCache::UNUSED_SECONDS + 5.0}) {
        pictures_->BeginFrame(now);
        pictures_->Get(logo); // drawn every frame, unlike the panel
        pictures_->ReleaseUnused();
    }
    EXPECT_FALSE(pictures_->Holds(panel.file));
    EXPECT_TRUE(pictures_->Holds(logo.file));
    // One decode for each file: the 9-sliced rendering and the plain logo share theirs.
    EXPECT_EQ(pictures_->MainThreadDecodes(), 2u);
    EXPECT_NE(pictures_->Get(panel).texture, nullptr);
    EXPECT_EQ(pictures_->MainThreadDecodes(), 3u) << "the panel shown again is decoded again";
    // The 9-sliced rendering went too; drawing it again renders it anew, and keeps that one.
    const SDL_Texture* again = pictures_->Sliced(logo, {16, 16, 16, 16}, target, 1.0f).picture.texture;
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(pictures_->Sliced(logo, {16, 16, 16, 16}, target, 1.0f).picture.texture, again);
}

TEST_F(TextureCacheTest, DrawsAPictureDecodedAheadWithoutDecodingItOnTheMainThread) {
    WritePicture(File("tip.png"), 64, 48, Fading);
    WritePicture(File("board.png"), 100, 200);
    WritePicture(File("board@50x100.png"), 50, 100);
    // Asks for the 50x100 copy and not for board.png itself, so the final count of 0 also proves
    // that Sized picked the copy. The missing file checks that a failed decode ahead does no harm
    // to the others.
    pictures_->Prefetch({File("tip.png"), File("board@50x100.png"), File("missing.png")});
    // Decoding ahead runs beside the test; without this wait a picture might not be ready when it
    // is drawn, and the count would depend on timing.
    pictures_->WaitForPrefetch();
    EXPECT_NE(pictures_->Get(Picture("tip.png")).texture, nullptr);
    EXPECT_EQ(pictures_->Sized(Picture("board.png"), 50, 100).size.x, 50.0f);
    // A file that could not be decoded ahead gives a null texture and is not tried again on the
    // main thread, as the count below shows.
    EXPECT_EQ(pictures_->Get(File("missing.png")).texture, nullptr);
    EXPECT_EQ(pictures_->MainThreadDecodes(), 0u);
}

TEST_F(TextureCacheTest, ListsThePicturesOfHiddenImagesAtTheCopyForTheSizeTheyWillBeDrawnAt) {
    WritePicture(File("table.png"), 108, 192);
    WritePicture(File("table@54x96.png"), 54, 96);
    WritePicture(File("button.png"), 64, 48, Fading);
    WritePicture(File("button@32x24.png"), 32, 24, Fading);
    testutil::ScratchRunner runner;
    Scene& scene = runner.GetScene();
    SceneObject& canvas = scene.CreateObject("Canvas");
    // Layout happens in these units. A 54x96 screen is half of 108x192 in both directions, so an
    // image filling the canvas will be drawn at 54x96.
    canvas.AddComponent<Canvas>().referenceResolution = {108, 192};
    SceneObject& panel = scene.CreateObject("Panel", &canvas);
    // The images are added under an inactive panel, so they are never drawn here; their sizes have
    // to be worked out from the layout alone.
    panel.SetActive(false);
    RectTransform& panelRect = panel.AddComponent<RectTransform>();
    panelRect.anchorMin = {0, 0};
    panelRect.anchorMax = {1, 1};
    panelRect.sizeDelta = {0, 0};
    // Anchors from 0 to 1 with no sizeDelta make the image fill the panel, which fills the canvas
    // in the same way, so its drawn size equals the screen's. A null `picture` leaves the image
    // without one.
    const auto addImage = [&](const char* name, const char* picture, SliceBorder border) {
        SceneObject& object = scene.CreateObject(name, &panel);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        Image& image = object.AddComponent<Image>();
        if (picture) {
            image.picture = std::make_shared<Texture>(Picture(picture));
        }
        image.border = border;
    };
    addImage("Backdrop", "table.png", {});
    addImage("Again", "table.png", {});
    addImage("Button", "button.png", {8, 8, 8, 8}); // 9-sliced: its borders are the picture's pixels
    addImage("Plain", nullptr, {});
    // Four images give two files: both uses of table.png collapse into one entry and the image
    // without a picture adds none. button.png stays at full size although a 32x24 copy exists. The
    // list is in path order, not in the order the images were added.
    EXPECT_EQ(PicturesAhead(scene, {54, 96}, *pictures_),
              (std::vector<fs::path>{File("button.png"), File("table@54x96.png")}));
    EXPECT_EQ(PicturesAhead(scene, {108, 192}, *pictures_),
              (std::vector<fs::path>{File("button.png"), File("table.png")}));
}

TEST_F(TextureCacheTest, KnowsWhichPicturesAreOpaque) {
    WritePicture(File("rgb.png"), 8, 8);
    WritePicture(File("solid.png"), 8, 8, AllOpaque);
    WritePicture(File("almost.png"), 8, 8, OneClearPixel);
    WritePicture(File("fading.png"), 8, 8, Fading);
    // The full picture and its copy are both opaque, so the answer is the same from either; what
    // is tested is which of the two gets decoded to find it.
    WritePicture(File("big.png"), 16, 16);
    WritePicture(File("big@8x8.png"), 8, 8);
    for (const auto& [name, opaque] : {std::pair{"rgb.png", true}, std::pair{"solid.png", true},
                                       std::pair{"almost.png", false}, std::pair{"fading.png", false}}) {
        SCOPED_TRACE(name);
        // Asked before the picture is drawn, so the answer itself causes the decode; Get then has
        // to agree and reuse it.
        EXPECT_EQ(pictures_->IsOpaque(Picture(name)), opaque);
        EXPECT_EQ(pictures_->Get(Picture(name)).opaque, opaque);
    }
    EXPECT_TRUE(pictures_->IsOpaque(Picture("big.png")));
    EXPECT_FALSE(pictures_->Holds(File("big.png"))) << "asking decodes the smallest copy only";
    EXPECT_EQ(pictures_->MainThreadDecodes(), 5u) << "each file decoded once";
}

// Counts SDL's own allocations (its temporary surfaces) and operator new's while alive, on top of the
// allocator SDL had.
class CountedAllocations {
public:
    // SDL's functions are saved before they are replaced, since the wrappers forward to them. Free
    // stays SDL's own: frees are not counted, and memory still comes from the same allocator, so
    // blocks may outlive the counting in either direction.
    CountedAllocations() {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, free_);
        sdlCalls = 0;
        operatorNewBefore_ = testutil::AllocationCount();
        testutil::CountAllocations(true);
    }
    // A copy would restore the allocator and stop the counting a second time when destroyed.
    CountedAllocations(const CountedAllocations&) = delete;
    CountedAllocations& operator=(const CountedAllocations&) = delete;
    ~CountedAllocations() {
        testutil::CountAllocations(false);
        SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_);
    }
    // operator new's counter is a running total, so its value at the start is subtracted; SDL's
    // was reset to 0 there.
    std::size_t Count() const { return sdlCalls + testutil::AllocationCount() - operatorNewBefore_; }

private:
    static void* Malloc(std::size_t size) {
        ++sdlCalls;
        return malloc_(size);
    }
    static void* Calloc(std::size_t count, std::size_t size) {
        ++sdlCalls;
        return calloc_(count, size);
    }
    // Counts as an allocation even if the block only grows or shrinks in place.
    static void* Realloc(void* memory, std::size_t size) {
        ++sdlCalls;
        return realloc_(memory, size);
    }
    // Static because SDL's callbacks carry no user pointer. So only one instance may be alive at a
    // time: a nested one would save the wrappers as the originals, and they would then call
    // themselves.
    static inline SDL_malloc_func malloc_ = nullptr;
    static inline SDL_calloc_func calloc_ = nullptr;
    static inline SDL_realloc_func realloc_ = nullptr;
    static inline SDL_free_func free_ = nullptr;
    static inline std::size_t sdlCalls = 0;
    std::size_t operatorNewBefore_ = 0;
};

// The pieces cut and stretched straight onto the screen, as the window drew them before.
void DrawPieces(SDL_Renderer* renderer, const LoadedPicture& source, const SliceBorder& border,
                const PixelRect& target, float scale, SDL_Color tint) {
    // These settings stick to the texture, which the cache shares with other callers, so all three
    // are set for each drawing instead of relying on what the last one left.
    SDL_SetTextureColorMod(source.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(source.texture, tint.a);
    SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_BLEND);
    const SlicePieces slices = NineSlice(source.size, border, target, scale);
    // Only the first `count` entries of `pieces` are filled in.
    for (std::size_t i = 0; i < slices.count; ++i) {
        const PixelRect& from = slices.pieces[i].source;
        // The source is cut in whole pixels, while the target below keeps its fractions, so SDL
        // does the rounding on the screen.
        const SDL_Rect cut{static_cast<int>(from.x), static_cast<int>(from.y), static_cast<int>(from.w),
                           static_cast<int>(from.h)};
        const PixelRect& to = slices.pieces[i].target;
        const SDL_FRect drawn{to.x, to.y, to.w, to.h};
        SDL_RenderCopyF(renderer, source.texture, &cut, &drawn);
    }
}

TEST_F(TextureCacheTest, DrawsFromOneRenderingPerSizeWithTheSamePixelsAsStretchingEveryFrame) {
    WritePicture(File("button.png"), 64, 48, Fading);
    WritePicture(File("card.png"), 64, 48); // opaque: drawn without blending
    struct Case {
        const char* picture;
        SliceBorder border;
        PixelRect target;
        float scale;
        SDL_Color tint;
    };
    // Whole and fractional positions, shrinking and stretching, uneven borders, no borders at all,
    // and tints with and without alpha. The fifth and sixth rows differ only in tint, so carrying
    // a tint over from one to the next would show. With alpha 200 even the opaque card has to be
    // blended.
    const Case cases[] = {
        {"button.png", {16, 12, 16, 12}, {10, 20, 120, 60}, 1.0f, {255, 255, 255, 255}},
        {"button.png", {16, 12, 16, 12}, {10.4f, 20.6f, 119.3f, 60.2f}, 0.5f, {255, 255, 255, 255}},
        {"button.png", {16, 12, 16, 12}, {7.5f, 3.5f, 50.0f, 30.0f}, 0.5f, {204, 204, 204, 128}},
        {"button.png", {20, 0, 4, 30}, {0.7f, 150.2f, 30.0f, 20.0f}, 2.0f, {255, 128, 0, 255}},
        {"card.png", {16, 12, 16, 12}, {33.3f, 41.9f, 150.0f, 90.0f}, 0.75f, {255, 255, 255, 255}},
        {"card.png", {16, 12, 16, 12}, {33.3f, 41.9f, 150.0f, 90.0f}, 0.75f, {230, 200, 255, 200}},
        {"card.png", {}, {0.0f, 0.0f, 64.0f, 48.0f}, 1.0f, {255, 255, 255, 255}},
        {"button.png", {}, {5.0f, 7.0f, 40.0f, 30.0f}, 1.0f, {255, 255, 255, 200}}, // shrunk once
    };
    ImagePainter painter(renderer_, *pictures_);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture << " at " << c.target.x << "," << c.target.y << " "
                                        << c.target.w << "x" << c.target.h);
        Image image;
        image.picture = std::make_shared<Texture>(Picture(c.picture));
        image.border = c.border;
        ClearScreen();
        // The reference comes from the same cached texture the painter will use, so a difference
        // can only come from the way it is drawn.
        DrawPieces(renderer_, pictures_->Get(*image.picture), c.border, c.target, c.scale, c.tint);
        const std::vector<std::uint32_t> direct = Screen();
        // The painter takes channels from 0 to 1, so 204 becomes 0.8; it has to arrive back at the
        // same byte for the pixels to match.
        const Color tint{c.tint.r / 255.0f, c.tint.g / 255.0f, c.tint.b / 255.0f, c.tint.a / 255.0f};
        for (int frame = 0; frame < 2; ++frame) { // rendered once, then drawn from that rendering
            ClearScreen();
            if (frame == 0) {
                painter.Draw(image, c.target, c.scale, tint);
            } else {
                // Lives only for this block, so the vector that Screen() allocates afterwards is
                // not counted. The first frame is exempt, as it has to make the rendering.
                const CountedAllocations allocations;
                painter.Draw(image, c.target, c.scale, tint);
                EXPECT_EQ(allocations.Count(), 0u) << "a steady frame allocates nothing";
            }
            const std::vector<std::uint32_t> cached = Screen();
            int differing = 0;
            int worst = 0;
            int first = -1;
            for (std::size_t i = 0; i < cached.size(); ++i) {
                // Compares blue, green, red and alpha separately, so `worst` is the largest step
                // in one channel and not a difference between packed values.
                for (const int shift : {0, 8, 16, 24}) {
                    const int d = std::abs(static_cast<int>((cached[i] >> shift) & 0xFFu) -
                                           static_cast<int>((direct[i] >> shift) & 0xFFu));
                    worst = std::max(worst, d);
                    if (d && first < 0) {
                        first = static_cast<int>(i);
                    }
                }
                differing += cached[i] != direct[i] ? 1 : 0;
            }
            // No tolerance: one channel off by 1 in one pixel fails. The index is turned back into
            // a position, so 4105 is reported as 105,20.
            EXPECT_EQ(differing, 0) << "frame " << frame << ", largest difference " << worst << " first at "
                                    << first % SCREEN << "," << first / SCREEN << std::hex << " "
                                    << cached[static_cast<std::size_t>(std::max(first, 0))] << " vs "
                                    << direct[static_cast<std::size_t>(std::max(first, 0))];
        }
    }
}

TEST_F(TextureCacheTest, RepaintsAPulsingNineSlicedPictureWithoutMakingATextureAFrame) {
    WritePicture(File("ring.png"), 64, 48, Fading);
    Image image;
    image.picture = std::make_shared<Texture>(Picture("ring.png"));
    image.border = {16, 12, 16, 12};
    ImagePainter painter(renderer_, *pictures_);
    // A cycle of 12 frames in which `grow` runs from 0 to 18.7 and then jumps back. Moving the
    // corner by half of what each side gains keeps the centre at (70, 55): with grow 8.5 the
    // target is 108.5x54.25 at (15.75, 27.875).
    const auto pulse = [](int frame) {
        const float grow = static_cast<float>(frame % 12) * 1.7f;
        return PixelRect{20.0f - grow / 2, 30.0f - grow / 4, 100.0f + grow, 50.0f + grow / 2};
    };
    // The warm-up, in which allocating is allowed.
    for (int frame = 0; frame < 36; ++frame) { // three pulses
        painter.Draw(image, pulse(frame), 0.5f, WHITE);
    }
    {
        // Frames 36 to 47 go through the same 12 sizes again, so whatever they need has to exist
        // already.
        const CountedAllocations allocations;
        for (int frame = 36; frame < 48; ++frame) {
            painter.Draw(image, pulse(frame), 0.5f, WHITE);
        }
        EXPECT_EQ(allocations.Count(), 0u);
    }
    // Steps 0, 5 and 11 of the cycle: the smallest, a middle and the largest size. They check that
    // a repainted texture holds no leftovers from another size.
    for (const int frame : {48, 53, 59}) {
        SCOPED_TRACE(frame);
        ClearScreen();
        DrawPieces(renderer_, pictures_->Get(*image.picture), image.border, pulse(frame), 0.5f,
                   {255, 255, 255, 255});
        const std::vector<std::uint32_t> direct = Screen();
        ClearScreen();
        painter.Draw(image, pulse(frame), 0.5f, WHITE);
        EXPECT_EQ(Screen(), direct);
    }
}

} // namespace
} // namespace engine::sdl2
