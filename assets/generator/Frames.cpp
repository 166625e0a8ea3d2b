// The score effect frames: a warm glow behind a category button and a golden outline that pulses on it.
// Both are light so that the scene's tint sets their final colour; corners stay in the outer 32 px
// so that they can be drawn as nine slices.
#include "AssetGen.h"

namespace AssetGen {

namespace {

constexpr int FRAME_WIDTH = 256;
constexpr int FRAME_HEIGHT = 96;
constexpr double FRAME_RADIUS = 24.0;
constexpr Rgb GLOW = Hex(0xFFF1C8);
constexpr Rgb GLOW_CORE = Hex(0xFFE39A);

Shape InsetFrame(double inset, double radius) {
    return [=](cairo_t* cr) {
        RoundedRect(cr, inset, inset, FRAME_WIDTH - 2 * inset, FRAME_HEIGHT - 2 * inset, radius);
    };
}

// Strokes a frame outline with the current source.
void StrokeFrame(cairo_t* cr, double inset, double radius, double lineWidth) {
    InsetFrame(inset, radius)(cr);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

// Drawn 8 units beyond the button on every side, so the outer band is what shows: a soft falloff
// towards the edge with a bright rim where the button begins. The inside is left clear: the button
// stays light under its labels, whose dark and red texts need a light ground.
bool MakeSelectionBg(const std::filesystem::path& file) {
    Canvas canvas(FRAME_WIDTH, FRAME_HEIGHT);
    cairo_t* cr = canvas.Cr();
    PaintBlurred(canvas, InsetFrame(6.0, FRAME_RADIUS), GLOW, 1.0, 12);
    InsetFrame(9.0, FRAME_RADIUS - 3.0)(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    SetColor(cr, Palette::WHITE);
    StrokeFrame(cr, 9.5, FRAME_RADIUS - 3.0, 3.0);
    return canvas.SavePng(file);
}

// Drawn 2 units beyond the button: a bright double line on the button's edge with a faint halo.
bool MakeSelectionScale(const std::filesystem::path& file) {
    Canvas canvas(FRAME_WIDTH, FRAME_HEIGHT);
    cairo_t* cr = canvas.Cr();
    const Shape ring = [](cairo_t* c) {
        InsetFrame(2.0, FRAME_RADIUS)(c);
        InsetFrame(12.0, FRAME_RADIUS - 10.0)(c);
        cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
    };
    PaintBlurred(canvas, ring, GLOW, 0.8, 6);
    PatternPtr gold = LinearGradient(0, 0, 0, FRAME_HEIGHT);
    AddStop(gold.get(), 0.0, Palette::WHITE);
    AddStop(gold.get(), 0.5, GLOW_CORE);
    AddStop(gold.get(), 1.0, Mix(Palette::GOLD, Palette::WHITE, 0.3));
    cairo_set_source(cr, gold.get());
    StrokeFrame(cr, 6.0, FRAME_RADIUS - 4.0, 7.0);
    SetColor(cr, Palette::WHITE, 0.95);
    StrokeFrame(cr, 6.0, FRAME_RADIUS - 4.0, 2.0);
    return canvas.SavePng(file);
}

} // namespace

bool MakeEffectFrames(const std::filesystem::path& out) {
    const bool bg = MakeSelectionBg(out / "UI/Game/selection_bg.png");
    const bool scale = MakeSelectionScale(out / "UI/Game/selection_scale.png");
    return bg && scale;
}

} // namespace AssetGen
