// Title art: the day backdrop (sunrise, clouds, hills, faint dice), the night backdrop (moon, stars,
// lanterns) and the day and night logos with the title "六骰" and the small "SixDice".
#include "AssetGen.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace AssetGen {

namespace {

constexpr double SCREEN_W = 1080.0;
constexpr double SCREEN_H = 1920.0;
constexpr double TAU = 2.0 * std::numbers::pi;

// Offsets run from 0 at the top to 1 at the bottom of the screen, so a stop at 0.45 sits at y =
// 864. The paint covers the whole canvas and must therefore come before everything else.
void PaintVertical(cairo_t* cr, std::initializer_list<std::pair<double, Rgb>> stops) {
    PatternPtr sky = LinearGradient(0, 0, 0, SCREEN_H);
    for (const auto& [offset, color] : stops) {
        AddStop(sky.get(), offset, color);
    }
    cairo_set_source(cr, sky.get());
    cairo_paint(cr);
}

// An auspicious cloud: overlapping puffs on a flat base, with curls on the two big puffs.
void Cloud(cairo_t* cr, double x, double y, double s, Rgb fill, double alpha, Rgb curl, double curlAlpha) {
    // Puff centres and radii are in units of `s` around (x, y); negative y is up.
    constexpr double PUFF_X[] = {-1.15, -0.45, 0.35, 1.1};
    constexpr double PUFF_Y[] = {-0.15, -0.55, -0.6, -0.2};
    constexpr double PUFF_R[] = {0.5, 0.75, 0.7, 0.48};
    for (int i = 0; i < 4; ++i) {
        // Without a new sub-path cairo would draw a line from the end of the last puff to the
        // start of this one.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + PUFF_X[i] * s, y + PUFF_Y[i] * s, PUFF_R[i] * s, 0.0, TAU);
    }
    RoundedRect(cr, x - 1.6 * s, y - 0.2 * s, 3.15 * s, 0.5 * s, 0.25 * s);
    SetColor(cr, fill, alpha);
    // Puffs and base are filled in one go, so their overlaps do not show as denser patches when
    // alpha is below 1.
    cairo_fill(cr);
    SetColor(cr, curl, curlAlpha);
    cairo_set_line_width(cr, std::max(2.0, s * 0.06));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 1; i <= 2; ++i) {
        const double cx = x + PUFF_X[i] * s;
        const double cy = y + PUFF_Y[i] * s;
        // The curl winds 1.2 turns, starting at the puff's left side and going over its top. Its
        // radius falls from 0.55 of the puff's to 0.11, because the last factor is 1 - 2.4/3 =
        // 0.2; the divisor must stay above the loop's limit or the radius would pass through zero.
        for (double a = 0.0; a < 2.4 * std::numbers::pi; a += 0.05) {
            const double r = PUFF_R[i] * s * 0.55 * (1.0 - a / (3.0 * std::numbers::pi));
            const double px = cx + r * std::cos(a + std::numbers::pi);
            const double py = cy + r * std::sin(a + std::numbers::pi);
            a == 0.0 ? cairo_move_to(cr, px, py) : cairo_line_to(cr, px, py);
        }
        cairo_stroke(cr);
    }
}

// A ridge of soft hills from the left edge to the right, filled down to the bottom.
void Hills(cairo_t* cr, double baseY, double height, double phase, Rgb color, double alpha) {
    // The outline starts and ends in the bottom corners so that closing it fills everything below
    // the ridge. 1080 is a multiple of the step of 6, so the last sample lands exactly on the
    // right edge.
    cairo_move_to(cr, 0, SCREEN_H);
    for (double x = 0; x <= SCREEN_W; x += 6.0) {
        // The weights add up to 1, so the wave stays within -1..1 and the ridge within `height` of
        // baseY: 1420 with height 55 gives 1365 to 1475. The phase shifts the two sines by
        // different amounts, which gives each ridge its own outline.
        const double wave = 0.6 * std::sin(x / 170.0 + phase) + 0.4 * std::sin(x / 97.0 + 1.7 * phase);
        cairo_line_to(cr, x, baseY - height * wave);
    }
    cairo_line_to(cr, SCREEN_W, SCREEN_H);
    cairo_close_path(cr);
    SetColor(cr, color, alpha);
    cairo_fill(cr);
}

// A pagoda silhouette: stacked heavy roofs with upturned eaves on a narrowing tower.
void Pagoda(cairo_t* cr, double x, double baseY, double s, Rgb color, double alpha) {
    constexpr int FLOORS = 5;
    constexpr double STOREY = 0.4;
    for (int floor = 0; floor < FLOORS; ++floor) {
        // Each floor is 0.12 s narrower than the one below, from s at the bottom to 0.52 s at the
        // fifth; the storey height stays the same. `y` is the floor's lower edge.
        const double w = s * (1.0 - 0.12 * floor);
        const double y = baseY - s * STOREY * floor;
        cairo_rectangle(cr, x - w * 0.26, y - s * STOREY, w * 0.52, s * STOREY);
        const double eave = y - s * 0.24;
        const double ridge = y - s * 0.4;
        // The roof runs from the left eave tip over the flat ridge to the right tip and back along
        // the underside. It turns the same way as the wall rectangle, so under cairo's default
        // winding rule their overlap stays filled. The tips lie 0.08 s above the eave line, which
        // gives the upturn.
        cairo_move_to(cr, x - w * 0.66, eave - s * 0.08);
        cairo_curve_to(cr, x - w * 0.5, eave - s * 0.06, x - w * 0.38, ridge + s * 0.04, x - w * 0.22, ridge);
        cairo_line_to(cr, x + w * 0.22, ridge);
        cairo_curve_to(cr, x + w * 0.38, ridge + s * 0.04, x + w * 0.5, eave - s * 0.06, x + w * 0.66,
                       eave - s * 0.08);
        cairo_curve_to(cr, x + w * 0.55, eave, x + w * 0.45, eave + s * 0.02, x, eave + s * 0.02);
        cairo_curve_to(cr, x - w * 0.45, eave + s * 0.02, x - w * 0.55, eave, x - w * 0.66, eave - s * 0.08);
        cairo_close_path(cr);
    }
    const double top = baseY - s * STOREY * FLOORS;
    // The spire reaches 0.05 s down into the top roof so that no gap shows between them.
    cairo_rectangle(cr, x - s * 0.02, top - s * 0.35, s * 0.04, s * 0.4);
    cairo_rectangle(cr, x - s * 0.45, baseY, s * 0.9, s * 0.08);
    SetColor(cr, color, alpha);
    cairo_fill(cr);
}

// Faint dice over the sky, on a jittered grid so they spread evenly.
void ScatteredDice(cairo_t* cr, Random& random, double alpha, double maxY) {
    constexpr int COLUMNS = 4;
    constexpr double CELL = SCREEN_W / COLUMNS;
    // Rows go on while their top edge is above maxY, so the last one may reach past it. With cells
    // of 270 and maxY 1500 there are six rows, the last starting at 1350, and 24 dice.
    for (double row = 0; row * CELL < maxY; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            // Each draw has its own statement, which fixes the order in which the random sequence
            // is used; reordering these lines changes the picture.
            const double size = random.Uniform(54.0, 100.0);
            // Staying within 0.2 to 0.8 of the cell keeps the centres of dice in neighbouring
            // columns at least 0.4 * 270 = 108 pixels apart.
            const double x = (column + random.Uniform(0.2, 0.8)) * CELL;
            const double y = (row + random.Uniform(0.2, 0.8)) * CELL;
            const double turn = random.Uniform(-0.6, 0.6);
            // Truncation turns 0..5.999 into 0..5, so the face is 1..6 and even the upper bound
            // cannot give 7.
            const int value = 1 + static_cast<int>(random.Uniform(0.0, 5.999));
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, turn);
            // The die is drawn at full strength into a group and then faded as one picture; fading
            // its parts one by one would let the lower ones show through.
            cairo_push_group(cr);
            DrawDieIcon(cr, -size / 2, -size / 2, size, value);
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, alpha);
            cairo_restore(cr);
        }
    }
}

bool MakeDayBackdrop(const std::filesystem::path& file) {
    Canvas canvas(static_cast<int>(SCREEN_W), static_cast<int>(SCREEN_H), Canvas::Kind::Opaque);
    cairo_t* cr = canvas.Cr();
    PaintVertical(cr, {{0.0, Hex(0xFFB36B)},
                       {0.25, Hex(0xFFD49A)},
                       {0.45, Hex(0xFFEDCC)},
                       {0.7, Hex(0xFFC790)},
                       {1.0, Hex(0xF08A5D)}});
    constexpr double SUN_X = 540.0;
    constexpr double SUN_Y = 880.0;
    constexpr int RAYS = 20;
    // The light fades out at 1100 pixels, short of the wedges' outer arcs at 1400, so those arcs
    // never show as an edge.
    PatternPtr rayFade = RadialGradient(SUN_X, SUN_Y, 80.0, 1100.0);
    AddStop(rayFade.get(), 0.0, Palette::WHITE, 0.3);
    AddStop(rayFade.get(), 1.0, Palette::WHITE, 0.0);
    for (int i = 0; i < RAYS; ++i) {
        const double a = TAU * i / RAYS;
        cairo_move_to(cr, SUN_X, SUN_Y);
        // Twenty rays are 18 degrees apart and each is about 8.2 degrees wide, so the gaps are
        // slightly wider than the rays.
        cairo_arc(cr, SUN_X, SUN_Y, 1400.0, a, a + TAU / RAYS / 2.2);
        cairo_close_path(cr);
    }
    cairo_set_source(cr, rayFade.get());
    cairo_fill(cr);

    Random random(0xDA7);
    // The dice come after the rays but before halo and sun, which then cover the dice near the
    // centre.
    ScatteredDice(cr, random, 0.13, 1500.0);

    PatternPtr halo = RadialGradient(SUN_X, SUN_Y, 100.0, 620.0);
    AddStop(halo.get(), 0.0, Hex(0xFFF8E6), 0.9);
    AddStop(halo.get(), 1.0, Hex(0xFFF8E6), 0.0);
    cairo_set_source(cr, halo.get());
    cairo_paint(cr);
    PatternPtr sun = LinearGradient(0, SUN_Y - 130, 0, SUN_Y + 130);
    AddStop(sun.get(), 0.0, Hex(0xFFFBEF));
    AddStop(sun.get(), 1.0, Hex(0xFFCF73));
    cairo_arc(cr, SUN_X, SUN_Y, 130.0, 0.0, TAU);
    cairo_set_source(cr, sun.get());
    cairo_fill(cr);

    Cloud(cr, 190, 1130, 95, Palette::IVORY, 0.85, Palette::GOLD, 0.7);
    Cloud(cr, 900, 1010, 80, Palette::IVORY, 0.8, Palette::GOLD, 0.7);
    Cloud(cr, 640, 1240, 60, Palette::IVORY, 0.7, Palette::GOLD, 0.6);
    Hills(cr, 1420, 55, 0.4, Hex(0xF7B27A), 0.9);
    // The pagoda stands on the ridge just drawn: at x = 820 that ridge lies at about 1442, and the
    // tower's foot is at 1440. Changing the first ridge's base, height or phase means moving the
    // pagoda too. The later ridges are nearer and paint over what is behind them.
    Pagoda(cr, 820, 1440, 150, Hex(0xC0573A), 0.55);
    Hills(cr, 1540, 60, 2.1, Hex(0xE5845A), 1.0);
    Hills(cr, 1680, 50, 4.0, Hex(0xC4533A), 1.0);
    Hills(cr, 1810, 35, 5.3, Hex(0x93301F), 1.0);
    return canvas.SavePng(file);
}

void Stars(cairo_t* cr, Random& random) {
    constexpr int STARS = 280;
    for (int i = 0; i < STARS; ++i) {
        const double x = random.Uniform(0, SCREEN_W);
        // The power of 1.5 crowds the stars towards the top: a draw of 0.5 lands at about 543
        // instead of 768, and none falls below 1536.
        const double y = SCREEN_H * 0.8 * std::pow(random.Uniform(0, 1), 1.5);
        const double r = random.Uniform(0.8, 2.4);
        cairo_arc(cr, x, y, r, 0.0, TAU);
        SetColor(cr, Mix(Palette::WHITE, Palette::SILVER_BLUE, random.Uniform(0, 1)),
                 random.Uniform(0.35, 1.0));
        cairo_fill(cr);
    }
    constexpr int SPARKLES = 14;
    for (int i = 0; i < SPARKLES; ++i) {
        const double x = random.Uniform(30, SCREEN_W - 30);
        const double y = random.Uniform(30, SCREEN_H * 0.55);
        const double s = random.Uniform(8, 18);
        cairo_move_to(cr, x, y - s);
        // With both control points at the centre, each side bends inwards, which makes a
        // four-pointed star with thin tips.
        cairo_curve_to(cr, x, y, x, y, x + s, y);
        cairo_curve_to(cr, x, y, x, y, x, y + s);
        cairo_curve_to(cr, x, y, x, y, x - s, y);
        cairo_curve_to(cr, x, y, x, y, x, y - s);
        SetColor(cr, Palette::WHITE, 0.9);
        cairo_fill(cr);
    }
}

void Moon(Canvas& canvas, double x, double y, double r) {
    cairo_t* cr = canvas.Cr();
    // The glow is a disc half as large again as the moon and goes first, so that the sharp disc
    // lies on top of it.
    PaintBlurred(
        canvas, [=](cairo_t* c) { cairo_arc(c, x, y, r * 1.5, 0.0, TAU); }, Hex(0xFFE7A8), 0.45, 90);
    PatternPtr disc = LinearGradient(x - r, y - r, x + r, y + r);
    AddStop(disc.get(), 0.0, Hex(0xFFFBEA));
    AddStop(disc.get(), 1.0, Hex(0xF2D995));
    cairo_arc(cr, x, y, r, 0.0, TAU);
    cairo_set_source(cr, disc.get());
    cairo_fill(cr);
    // Centre and radius are fractions of the moon's radius. Each offset plus its radius stays
    // below 0.62, so no crater crosses the rim.
    constexpr double CRATERS[][3] = {
        {-0.3, -0.2, 0.18}, {0.25, 0.3, 0.22}, {0.35, -0.35, 0.1}, {-0.2, 0.45, 0.12}};
    for (const auto& crater : CRATERS) {
        cairo_arc(cr, x + crater[0] * r, y + crater[1] * r, crater[2] * r, 0.0, TAU);
        SetColor(cr, Hex(0xC9A95E), 0.22);
        cairo_fill(cr);
    }
}

// A red silk lantern hanging on a cord from the top edge, glowing from inside.
void HangingLantern(Canvas& canvas, double x, double y, double w) {
    cairo_t* cr = canvas.Cr();
    const double h = w * 0.85;
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, y - h * 0.6);
    SetColor(cr, Palette::GOLD, 0.8);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
    // One shape serves both the glow and the silk, so they always match. The unit circle becomes
    // an ellipse through the scale, and the restore leaves only the path behind, not the scale.
    const Shape body = [=](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, x, y);
        cairo_scale(c, w / 2, h / 2);
        cairo_arc(c, 0, 0, 1, 0, TAU);
        cairo_restore(c);
    };
    PaintBlurred(canvas, body, Hex(0xFF7A2F), 0.8, 70);
    body(cr);
    PatternPtr silk = RadialGradient(x, y - h * 0.1, w * 0.05, w * 0.55);
    AddStop(silk.get(), 0.0, Hex(0xFFB35C));
    AddStop(silk.get(), 0.45, Hex(0xE53935));
    AddStop(silk.get(), 1.0, Hex(0x8E1616));
    cairo_set_source(cr, silk.get());
    cairo_fill(cr);
    SetColor(cr, Hex(0x7A0E0E), 0.55);
    cairo_set_line_width(cr, 2.0);
    // Ellipses of full height but a quarter and 0.6 of the width look like ribs that meet at top
    // and bottom. The scale is undone before the stroke, otherwise the lines would be squeezed
    // along with the ellipse.
    for (const double rib : {0.25, 0.6}) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, rib * w / 2, h / 2);
        cairo_arc(cr, 0, 0, 1, 0, TAU);
        cairo_restore(cr);
        cairo_stroke(cr);
    }
    for (const double side : {-1.0, 1.0}) {
        RoundedRect(cr, x - w * 0.25, y + side * h * 0.5 - h * 0.08, w * 0.5, h * 0.16, 4.0);
        SetColor(cr, Palette::GOLD);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 3.0);
    SetColor(cr, Palette::RED);
    // 0.1 is exactly twice 0.05 in binary too, so the sums are exact and the loop draws five
    // threads, both ends included. The factor 1.4 below spreads them towards the bottom.
    for (double t = -0.1; t <= 0.1; t += 0.05) {
        cairo_move_to(cr, x + t * w, y + h * 0.58);
        cairo_line_to(cr, x + t * w * 1.4, y + h * 1.05);
    }
    cairo_stroke(cr);
}

// Small sky lanterns drifting up: warm trapezoids with a glow.
void SkyLanterns(Canvas& canvas, Random& random) {
    constexpr int COUNT = 10;
    for (int i = 0; i < COUNT; ++i) {
        const double x = random.Uniform(60, SCREEN_W - 60);
        const double y = random.Uniform(900, 1450);
        const double s = random.Uniform(18, 40);
        const Shape shape = [=](cairo_t* c) {
            cairo_move_to(c, x - s * 0.5, y - s * 0.7);
            cairo_line_to(c, x + s * 0.5, y - s * 0.7);
            cairo_line_to(c, x + s * 0.38, y + s * 0.7);
            cairo_line_to(c, x - s * 0.38, y + s * 0.7);
            cairo_close_path(c);
        };
        // The blur grows with the lantern, so small ones keep a small glow: s = 18 gives 39.
        PaintBlurred(canvas, shape, Hex(0xFFB347), 0.9, static_cast<int>(s * 2.2));
        shape(canvas.Cr());
        // The gradient spans 2 s but the paper only 1.4 s, so just the offsets 0.15 to 0.85 are
        // visible and the end colours are never quite reached.
        PatternPtr paper = LinearGradient(0, y - s, 0, y + s);
        AddStop(paper.get(), 0.0, Hex(0xFF9A3D));
        AddStop(paper.get(), 0.7, Hex(0xFFD27A));
        AddStop(paper.get(), 1.0, Hex(0xFFF4C8));
        cairo_set_source(canvas.Cr(), paper.get());
        cairo_fill(canvas.Cr());
    }
}

bool MakeNightBackdrop(const std::filesystem::path& file) {
    Canvas canvas(static_cast<int>(SCREEN_W), static_cast<int>(SCREEN_H), Canvas::Kind::Opaque);
    cairo_t* cr = canvas.Cr();
    PaintVertical(cr,
                  {{0.0, Hex(0x050A20)}, {0.4, Hex(0x0E1B46)}, {0.75, Hex(0x1D2C66)}, {1.0, Hex(0x2E2A66)}});
    // Stars and sky lanterns share this sequence, so drawing more or fewer numbers for the stars
    // also moves the lanterns.
    Random random(0x4E16);
    Stars(cr, random);
    Moon(canvas, 800, 640, 105);
    Cloud(cr, 760, 760, 70, Hex(0x3A4C8C), 0.55, Hex(0x8FA6E8), 0.5);
    Cloud(cr, 200, 1150, 90, Hex(0x2B3B78), 0.6, Hex(0x8FA6E8), 0.45);
    // Drawn before the hills, so that the lowest lanterns can disappear behind a ridge.
    SkyLanterns(canvas, random);
    Hills(cr, 1440, 55, 0.4, Hex(0x26346E), 1.0);
    Pagoda(cr, 820, 1460, 150, Hex(0x141C45), 1.0);
    Hills(cr, 1560, 60, 2.1, Hex(0x18224F), 1.0);
    Hills(cr, 1700, 50, 4.0, Hex(0x10173A), 1.0);
    Hills(cr, 1820, 35, 5.3, Hex(0x0A0F28), 1.0);
    // Below the logo, so that the title stays clear.
    HangingLantern(canvas, 110, 720, 130);
    HangingLantern(canvas, 970, 640, 110);
    return canvas.SavePng(file);
}

// The looks below are filled in by position, and most fields share a type, so a changed order here
// compiles but swaps colours. Two fields do double duty: fillTop also edges the ribbon, and
// ribbonBottom colours its tails.
struct LogoLook {
    Rgb fillTop;
    Rgb fillBottom;
    Rgb stroke;
    Rgb outerStroke;
    Rgb ribbonTop;
    Rgb ribbonBottom;
    Rgb ribbonText;
    Rgb halo; // the blurred shape behind the title: a shadow by day, a glow at night
    double haloAlpha;
};

constexpr double LOGO_W = 900.0;
constexpr double LOGO_H = 420.0;
constexpr double TITLE_Y = 175.0;
constexpr double TITLE_SIZE = 250.0;
constexpr double RIBBON_Y = 352.0;

const std::string& TitleFamily() {
    // The search through the installed fonts runs once, on the first call; both logos then use the
    // same family.
    static const std::string family =
        PickFontFamily({"Noto Serif CJK SC", "Noto Sans CJK SC", "WenQuanYi Micro Hei"});
    return family;
}

void Title(Canvas& canvas, const LogoLook& look) {
    cairo_t* cr = canvas.Cr();
    const auto title = [](cairo_t* c) {
        TextPath(c, "六骰", {TitleFamily(), TITLE_SIZE, true}, LOGO_W / 2, TITLE_Y);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const Shape shadow = [&](cairo_t* c) {
        title(c);
        cairo_set_line_width(c, 40.0);
        // Set again here because the shape may be handed a context other than `cr`, where the join
        // set above would not apply.
        cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
        // The stroke adds 20 pixels around the glyphs, and the preserved path still lets the
        // inside be filled.
        cairo_stroke_preserve(c);
    };
    PaintBlurred(canvas, shadow, look.halo, look.haloAlpha, 18, 0.0, 10.0);
    title(cr);
    SetColor(cr, look.outerStroke);
    // The widest stroke goes first. A stroke is centred on the outline, so 36 reaches 18 pixels
    // out and the next one 9, leaving 9 pixels of each colour visible; the fill then covers the
    // inner halves.
    cairo_set_line_width(cr, 36.0);
    cairo_stroke_preserve(cr);
    SetColor(cr, look.stroke);
    cairo_set_line_width(cr, 18.0);
    cairo_stroke_preserve(cr);
    PatternPtr fill = LinearGradient(0, TITLE_Y - TITLE_SIZE * 0.45, 0, TITLE_Y + TITLE_SIZE * 0.45);
    AddStop(fill.get(), 0.0, look.fillTop);
    AddStop(fill.get(), 1.0, look.fillBottom);
    cairo_set_source(cr, fill.get());
    cairo_fill_preserve(cr);
    // A soft shine across the upper half of the glyphs.
    cairo_save(cr);
    // The clip uses the path preserved by the fill and confines the shine to the glyphs. Without
    // the surrounding save and restore it would also cut off the ribbon, which is drawn later on
    // the same context.
    cairo_clip(cr);
    PatternPtr shine = LinearGradient(0, TITLE_Y - TITLE_SIZE * 0.5, 0, TITLE_Y);
    AddStop(shine.get(), 0.0, Palette::WHITE, 0.6);
    AddStop(shine.get(), 1.0, Palette::WHITE, 0.0);
    cairo_set_source(cr, shine.get());
    cairo_paint(cr);
    cairo_restore(cr);
}

// A ribbon under the title: folded tails behind a band that carries "SixDice".
void Ribbon(Canvas& canvas, const LogoLook& look) {
    cairo_t* cr = canvas.Cr();
    constexpr double W = 420.0;
    constexpr double H = 70.0;
    const double left = (LOGO_W - W) / 2;
    const Shape band = [=](cairo_t* c) { RoundedRect(c, left, RIBBON_Y - H / 2, W, H, 14.0); };
    PaintBlurred(canvas, band, Palette::DARK_WOOD, 0.45, 10, 0.0, 6.0);
    for (const double side : {-1.0, 1.0}) {
        // A tail starts 20 pixels inside the band, which is drawn later and hides the seam. On the
        // left it runs from 260 out to 180, on the right from 640 to 720; `side` mirrors it.
        const double edge = side < 0 ? left + 20 : left + W - 20;
        const double tip = edge + side * 80;
        cairo_move_to(cr, edge, RIBBON_Y - H / 2 + 14);
        cairo_line_to(cr, tip, RIBBON_Y - H / 2 + 14);
        // The middle point lies 22 pixels back towards the band, which cuts the notch into the
        // tail's end.
        cairo_line_to(cr, tip - side * 22, RIBBON_Y + 14);
        cairo_line_to(cr, tip, RIBBON_Y + H / 2 + 14);
        cairo_line_to(cr, edge, RIBBON_Y + H / 2 + 14);
        cairo_close_path(cr);
        SetColor(cr, look.ribbonBottom);
        // The path is kept so that the second fill can darken the same tail and set it back behind
        // the band.
        cairo_fill_preserve(cr);
        SetColor(cr, Palette::DARK_WOOD, 0.3);
        cairo_fill(cr);
    }
    band(cr);
    PatternPtr fill = LinearGradient(0, RIBBON_Y - H / 2, 0, RIBBON_Y + H / 2);
    AddStop(fill.get(), 0.0, look.ribbonTop);
    AddStop(fill.get(), 1.0, look.ribbonBottom);
    cairo_set_source(cr, fill.get());
    cairo_fill_preserve(cr);
    SetColor(cr, look.fillTop);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
    TextPath(cr, "SixDice", {TitleFamily(), 46.0, true}, LOGO_W / 2, RIBBON_Y);
    SetColor(cr, look.ribbonText);
    cairo_fill(cr);
}

// Two tumbling dice at the sides of the title.
void SideDice(cairo_t* cr) {
    // Centre x and y, turn in radians, and face value.
    constexpr double DICE[][4] = {{105, 130, -0.35, 1}, {795, 250, 0.3, 4}};
    for (const auto& die : DICE) {
        cairo_save(cr);
        cairo_translate(cr, die[0], die[1]);
        cairo_rotate(cr, die[2]);
        DrawDieIcon(cr, -55, -55, 110, static_cast<int>(die[3]));
        cairo_restore(cr);
    }
}

bool MakeLogo(const LogoLook& look, const std::filesystem::path& file) {
    Canvas canvas(static_cast<int>(LOGO_W), static_cast<int>(LOGO_H));
    // Back to front: the title may overlap the dice, and the ribbon the title.
    SideDice(canvas.Cr());
    Title(canvas, look);
    Ribbon(canvas, look);
    return canvas.SavePng(file);
}

constexpr LogoLook DAY_LOGO{Hex(0xFFF1A8),       Hex(0xFF9F1C),      Palette::RED,
                            Palette::IVORY,      Hex(0xE53935),      Hex(0xA31515),
                            Palette::LIGHT_GOLD, Palette::DARK_WOOD, 0.55};
constexpr LogoLook NIGHT_LOGO{Hex(0xFFFFFF),       Hex(0x9DBBFF), Hex(0xE0A52A),
                              Hex(0x0B1636),       Hex(0x2A3F8F), Hex(0x141F52),
                              Palette::LIGHT_GOLD, Hex(0x8FB4FF), 0.6};

} // namespace

bool MakeTitleArt(const std::filesystem::path& out) {
    const std::filesystem::path slices = out / "UI/MainMenu_slices";
    bool ok = MakeDayBackdrop(slices / "bg_2x.png");
    // The call stands before `&& ok` so that an earlier failure does not skip it; every picture is
    // tried and one failure makes the result false.
    ok = MakeNightBackdrop(slices / "nightBG.png") && ok;
    ok = MakeLogo(DAY_LOGO, slices / "logo_2x.png") && ok;
    ok = MakeLogo(NIGHT_LOGO, slices / "nightLogo.png") && ok;
    return ok;
}

} // namespace AssetGen
