// Drawn-size copies: every picture the game draws whole (not 9-sliced) is also written at half its
// size, the size it covers in a 540x960 window, as "<name>@<width>x<height>.png" beside it. The window
// then draws that copy pixel for pixel instead of shrinking the full-size picture at run time.
#include "AssetGen.h"

#include <cstdio>
#include <string>

namespace AssetGen {
namespace {

// 9-sliced pictures are left out: their borders are given in the full-size picture's pixels.
constexpr const char* DRAWN_WHOLE[] = {
    "UI/MainMenu_slices/bg_2x.png",     "UI/MainMenu_slices/nightBG.png", "UI/MainMenu_slices/logo_2x.png",
    "UI/MainMenu_slices/nightLogo.png", "UI/Game/table_bg.png",           "UI/Game/exit_button.png",
    "UI/Game/booster_add.png",          "UI/Game/booster_double.png",
};

bool WriteHalfCopy(const std::filesystem::path& file) {
    const SurfacePtr full(cairo_image_surface_create_from_png(file.c_str()));
    if (cairo_surface_status(full.get()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "sixdice_assetgen: cannot read back %s\n", file.c_str());
        return false;
    }
    const int width = cairo_image_surface_get_width(full.get()) / 2;
    const int height = cairo_image_surface_get_height(full.get()) / 2;
    const bool opaque = cairo_image_surface_get_format(full.get()) == CAIRO_FORMAT_RGB24;
    Canvas half(width, height, opaque ? Canvas::Kind::Opaque : Canvas::Kind::Transparent);
    cairo_t* cr = half.Cr();
    cairo_scale(cr, 0.5, 0.5);
    cairo_set_source_surface(cr, full.get(), 0.0, 0.0);
    // At exactly half size a bilinear sample averages each 2x2 block, as the window's own shrinking did.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    const std::string name =
        file.stem().string() + "@" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    return half.SavePng(file.parent_path() / name);
}

} // namespace

bool MakeDrawnSizeCopies(const std::filesystem::path& out) {
    bool ok = true;
    for (const char* picture : DRAWN_WHOLE) {
        ok = WriteHalfCopy(out / picture) && ok;
    }
    return ok;
}

} // namespace AssetGen
