// Window points to screen pixels and back (high-DPI included), and the canvas letterbox both ways.
#include "platform/sdl2/ScreenMapping.h"

#include <gtest/gtest.h>

namespace engine::sdl2 {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST(ScreenMapping, FlipsYAndScalesToDrawablePixelsBothWays) {
    struct Case {
        ScreenMapping mapping;
        Vec2 window;
        Vec2 screen;
    };
    const Case cases[] = {
        {{{540, 960}, {540, 960}}, {0, 0}, {0, 960}},          // top left is the screen's top
        {{{540, 960}, {540, 960}}, {540, 960}, {540, 0}},      // bottom right
        {{{540, 960}, {1080, 1920}}, {100, 200}, {200, 1520}}, // high-DPI: two pixels a point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mapping.drawableSize.x);
        ExpectNear(c.mapping.WindowToScreen(c.window), c.screen);
        ExpectNear(c.mapping.ScreenToWindow(c.screen), c.window);
    }
    const ScreenMapping hiDpi{{540, 960}, {1080, 1920}};
    ExpectNear(hiDpi.NormalizedToScreen({0.25f, 0.25f}), {270, 1440});
}

TEST(Letterbox, CentresTheCanvasWithBarsOnTheLongSideAndMapsBothWays) {
    struct Case {
        Vec2 screen;
        float scale;
        Vec2 origin;
    };
    const Case cases[] = {
        {{540, 960}, 0.5f, {0, 0}},    // the canvas's own shape
        {{1000, 960}, 0.5f, {230, 0}}, // too wide: bars left and right
        {{540, 1200}, 0.5f, {0, 120}}, // too tall: bars above and below
        {{2160, 3840}, 2.0f, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.x);
        const Letterbox box{{1080, 1920}, c.screen};
        EXPECT_FLOAT_EQ(box.Scale(), c.scale);
        ExpectNear(box.Origin(), c.origin);
        ExpectNear(box.CanvasToScreen({540, 960}), c.screen * 0.5f); // the centres meet
        ExpectNear(box.ScreenToCanvas(box.CanvasToScreen({100, 1800})), {100, 1800});
        ExpectNear(box.ScreenToCanvas(c.origin), {0, 0});
        const PixelRect area = box.Area();
        EXPECT_NEAR(area.y, c.origin.y, 1e-3f); // bars are the same height above and below
        EXPECT_NEAR(area.w, 1080 * c.scale, 1e-3f);
    }
}

} // namespace
} // namespace engine::sdl2
