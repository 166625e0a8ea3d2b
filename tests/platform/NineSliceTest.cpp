// 9-slice pieces: corners keep their size, edges and middle stretch, borders too wide shrink together.
#include "platform/sdl2/NineSlice.h"

#include <gtest/gtest.h>

namespace engine::sdl2 {
namespace {

TEST(NineSlice, CornersKeepTheirSizeAndTheMiddleStretches) {
    const SlicePieces slices = NineSlice({100, 60}, {10, 20, 30, 5}, {0, 0, 400, 200}, 2.0f);
    ASSERT_EQ(slices.count, 9u);
    // Rows run top first: the top border is 5 picture pixels, drawn 10 pixels tall.
    EXPECT_EQ(slices.pieces[0].source, (PixelRect{0, 0, 10, 5}));
    EXPECT_EQ(slices.pieces[0].target, (PixelRect{0, 0, 20, 10}));
    EXPECT_EQ(slices.pieces[4].source, (PixelRect{10, 5, 60, 35}));
    EXPECT_EQ(slices.pieces[4].target, (PixelRect{20, 10, 320, 150}));
    EXPECT_EQ(slices.pieces[8].source, (PixelRect{70, 40, 30, 20}));
    EXPECT_EQ(slices.pieces[8].target, (PixelRect{340, 160, 60, 40}));
    float covered = 0.0f;
    for (std::size_t i = 0; i < slices.count; ++i) {
        covered += slices.pieces[i].target.w * slices.pieces[i].target.h;
    }
    EXPECT_FLOAT_EQ(covered, 400.0f * 200.0f); // no gap, no overlap
}

TEST(NineSlice, BordersWiderThanTheTargetShrinkTogetherAndTheMiddleVanishes) {
    // 40 + 40 picture pixels into a target 72 tall: each border gets 36, no middle row.
    const SlicePieces slices = NineSlice({384, 104}, {40, 40, 40, 40}, {10, 20, 490, 72}, 1.0f);
    ASSERT_EQ(slices.count, 6u);
    EXPECT_EQ(slices.pieces[0].target, (PixelRect{10, 20, 40, 36}));
    EXPECT_EQ(slices.pieces[3].target, (PixelRect{10, 56, 40, 36}));
    EXPECT_EQ(slices.pieces[3].source, (PixelRect{0, 64, 40, 40}));
}

TEST(NineSlice, WithoutABorderThePictureStretchesWhole) {
    const SlicePieces slices = NineSlice({64, 32}, {}, {5, 6, 7, 8}, 3.0f);
    ASSERT_EQ(slices.count, 1u);
    EXPECT_EQ(slices.pieces[0].source, (PixelRect{0, 0, 64, 32}));
    EXPECT_EQ(slices.pieces[0].target, (PixelRect{5, 6, 7, 8}));
}

} // namespace
} // namespace engine::sdl2
