// Die faces 1..6 (ivory, softly shaded edges, red 1 and 4 as on Chinese dice) and the small die icon.
#include "AssetGen.h"

#include <array>
#include <cassert>
#include <numbers>
#include <span>
#include <string>

namespace AssetGen {

namespace {

// A pip's centre as a fraction of the face's side, with y growing downwards.
struct Pip {
    double x;
    double y;
};

// LO and HI add up to 1, which keeps the layouts centred on the face.
constexpr double LO = 0.27;
constexpr double HI = 0.73;
constexpr Pip CENTRE{0.5, 0.5};
constexpr std::array<Pip, 1> ONE{CENTRE};
constexpr std::array<Pip, 2> TWO{Pip{LO, LO}, Pip{HI, HI}};
constexpr std::array<Pip, 3> THREE{Pip{LO, LO}, CENTRE, Pip{HI, HI}};
constexpr std::array<Pip, 4> FOUR{Pip{LO, LO}, Pip{HI, LO}, Pip{LO, HI}, Pip{HI, HI}};
constexpr std::array<Pip, 5> FIVE{Pip{LO, LO}, Pip{HI, LO}, CENTRE, Pip{LO, HI}, Pip{HI, HI}};
// The three rows are 0.26 apart, wider than the 0.23 that LO, 0.5 and HI would give. With a pip
// diameter of 0.166 this leaves a gap of 0.094.
constexpr std::array<Pip, 6> SIX{Pip{0.29, 0.24}, Pip{0.71, 0.24}, Pip{0.29, 0.5},
                                 Pip{0.71, 0.5},  Pip{0.29, 0.76}, Pip{0.71, 0.76}};

// The returned span views a namespace-level array, so it stays valid after the call. Values
// outside 1..5 get the six; DrawPips asserts the range beforehand.
std::span<const Pip> PipsOf(int value) {
    switch (value) {
    case 1:
        return ONE;
    case 2:
        return TWO;
    case 3:
        return THREE;
    case 4:
        return FOUR;
    case 5:
        return FIVE;
    default:
        return SIX;
    }
}

constexpr Rgb PIP_RED = Hex(0xC8202A);
constexpr Rgb PIP_DARK = Hex(0x231815);
constexpr Rgb FACE_EDGE = Hex(0xDCCBAE);
constexpr Rgb FACE_MID = Hex(0xF6EEDD);
constexpr Rgb FACE_CENTRE = Hex(0xFFFEF9);

// An engraved pip: darker rim at the top left where the hollow is in shadow, a light lip below right.
void EngravedPip(cairo_t* cr, double cx, double cy, double radius, Rgb color) {
    // The light disc goes first, slightly larger and shifted down and right, so the hollow painted
    // over it leaves just a thin crescent at the lower right.
    cairo_arc(cr, cx + radius * 0.06, cy + radius * 0.08, radius * 1.04, 0.0, 2.0 * std::numbers::pi);
    SetColor(cr, Palette::WHITE, 0.85);
    cairo_fill(cr);
    // The gradient's centre sits about 0.39 radii below right of the pip's. The upper left rim is
    // then 1.39 radii away, past the outer circle, and takes the darkest stop; the lower right rim
    // is only 0.61 away and stays near the plain colour.
    PatternPtr hollow = RadialGradient(cx + radius * 0.25, cy + radius * 0.3, radius * 0.1, radius * 1.1);
    AddStop(hollow.get(), 0.0, Mix(color, Palette::WHITE, 0.18));
    AddStop(hollow.get(), 0.65, color);
    AddStop(hollow.get(), 1.0, Mix(color, Palette::INK, 0.6));
    cairo_arc(cr, cx, cy, radius, 0.0, 2.0 * std::numbers::pi);
    cairo_set_source(cr, hollow.get());
    cairo_fill(cr);
}

void FlatPip(cairo_t* cr, double cx, double cy, double radius, Rgb color) {
    cairo_arc(cr, cx, cy, radius, 0.0, 2.0 * std::numbers::pi);
    SetColor(cr, color);
    cairo_fill(cr);
}

// Layers run from back to front: edge colour, blurred middle, glow, pips. The size comes from the
// width alone, so the canvas must be square.
void DrawFace(Canvas& canvas, int value) {
    cairo_t* cr = canvas.Cr();
    const double size = canvas.Width();
    // The whole square stays opaque: on a cube the face meets its neighbours, and the darker rim
    // reads as the rounded edge of the die.
    SetColor(cr, FACE_EDGE);
    cairo_paint(cr);
    const double inset = size * 0.05;
    // For a 256 pixel face the inset is 12.8 and the blur 20, so the middle tone melts into the
    // edge colour without a visible line.
    PaintBlurred(
        canvas,
        [&](cairo_t* c) { RoundedRect(c, inset, inset, size - 2 * inset, size - 2 * inset, size * 0.2); },
        FACE_MID, 1.0, static_cast<int>(size * 0.08));
    PatternPtr glow = RadialGradient(size * 0.42, size * 0.4, size * 0.05, size * 0.62);
    AddStop(glow.get(), 0.0, FACE_CENTRE);
    // The same colour at zero alpha fades the glow out, and the corners beyond its radius keep the
    // tones below.
    AddStop(glow.get(), 1.0, FACE_CENTRE, 0.0);
    cairo_set_source(cr, glow.get());
    cairo_paint(cr);
    DrawPips(cr, 0.0, 0.0, size, value, true);
}

} // namespace

// Here (x, y) is the face's top left corner and everything scales with size: at 256 the radius is
// 38.4 for the 1 and about 21.2 for the others.
void DrawPips(cairo_t* cr, double x, double y, double size, int value, bool engraved) {
    assert(value >= 1 && value <= 6 && "DrawPips: a die face value is 1 to 6");
    const Rgb color = (value == 1 || value == 4) ? PIP_RED : PIP_DARK;
    // The single pip of the 1 is large, as on traditional dice.
    const double radius = size * (value == 1 ? 0.15 : 0.083);
    for (const Pip& pip : PipsOf(value)) {
        const double cx = x + pip.x * size;
        const double cy = y + pip.y * size;
        if (engraved) {
            EngravedPip(cr, cx, cy, radius, color);
        } else {
            FlatPip(cr, cx, cy, radius, color);
        }
    }
}

// All measures are in the context's current units, so a caller may rotate or move the icon. The
// rim is centred on the outline and reaches 1.5% of size beyond the box.
void DrawDieIcon(cairo_t* cr, double x, double y, double size, int value) {
    RoundedRect(cr, x, y, size, size, size * 0.22);
    PatternPtr body = LinearGradient(x, y, x + size * 0.4, y + size);
    AddStop(body.get(), 0.0, FACE_CENTRE);
    AddStop(body.get(), 1.0, FACE_EDGE);
    cairo_set_source(cr, body.get());
    // Keeps the outline in the path for the rim's stroke, which then clears it before the pips are
    // added.
    cairo_fill_preserve(cr);
    SetColor(cr, Palette::WOOD, 0.55);
    cairo_set_line_width(cr, size * 0.03);
    cairo_stroke(cr);
    DrawPips(cr, x, y, size, value, false);
}

bool MakeDiceFaces(const std::filesystem::path& out) {
    constexpr int FACE_SIZE = 256;
    bool ok = true;
    for (int value = 1; value <= 6; ++value) {
        Canvas canvas(FACE_SIZE, FACE_SIZE, Canvas::Kind::Opaque);
        DrawFace(canvas, value);
        // SavePng stands left of &&, so a failed face does not stop the later ones from being
        // written, yet the result stays false.
        ok = canvas.SavePng(out / "UI/Dice" / ("dice_" + std::to_string(value) + ".png")) && ok;
    }
    return ok;
}

} // namespace AssetGen
