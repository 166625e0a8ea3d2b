// Panel skins (score board, tip card) and the game screen's table backdrop.
#include "AssetGen.h"

namespace AssetGen {

namespace {

// Black lacquer: dark enough that the tips' blue, the confirmation's orange and the red of the example
// hands read on it at 4.5:1 or better, with the light texts of the header and the results.
constexpr Rgb LACQUER_TOP = Hex(0x140B08);
constexpr Rgb LACQUER_BOTTOM = Hex(0x0B0604);

// A lacquered card with a soft shadow, a wood rim and a gold inner line.
void Card(Canvas& canvas, double margin, double radius, double rim) {
    cairo_t* cr = canvas.Cr();
    const double w = canvas.Width() - 2 * margin;
    const double h = canvas.Height() - 2 * margin;
    const Shape body = [=](cairo_t* c) { RoundedRect(c, margin, margin - 3.0, w, h, radius); };
    PaintBlurred(canvas, body, Palette::DARK_WOOD, 0.4, 14, 0.0, 6.0);
    body(cr);
    SetColor(cr, Palette::WOOD);
    cairo_fill(cr);
    RoundedRect(cr, margin + rim, margin - 3.0 + rim, w - 2 * rim, h - 2 * rim, radius - rim);
    PatternPtr lacquer = LinearGradient(0, margin, 0, margin + h);
    AddStop(lacquer.get(), 0.0, LACQUER_TOP);
    AddStop(lacquer.get(), 1.0, LACQUER_BOTTOM);
    cairo_set_source(cr, lacquer.get());
    cairo_fill(cr);
    const double line = rim + 7.0;
    RoundedRect(cr, margin + line, margin - 3.0 + line, w - 2 * line, h - 2 * line, radius - line);
    SetColor(cr, Palette::GOLD, 0.85);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// Lattice corners, as on a carved window frame, inside the card's gold line.
void LatticeCorners(cairo_t* cr, double width, double height, double inset, double arm) {
    cairo_set_line_width(cr, 3.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    SetColor(cr, Palette::RED, 0.75);
    for (const double sx : {1.0, -1.0}) {
        for (const double sy : {1.0, -1.0}) {
            const double x = sx > 0 ? inset : width - inset;
            const double y = sy > 0 ? inset : height - inset;
            cairo_move_to(cr, x + sx * arm, y);
            cairo_line_to(cr, x, y);
            cairo_line_to(cr, x, y + sy * arm);
            cairo_move_to(cr, x + sx * arm * 0.55, y + sy * 8.0);
            cairo_line_to(cr, x + sx * 8.0, y + sy * 8.0);
            cairo_line_to(cr, x + sx * 8.0, y + sy * arm * 0.55);
        }
    }
    cairo_stroke(cr);
}

bool MakePanel(const std::filesystem::path& file) {
    Canvas canvas(512, 160);
    Card(canvas, 14.0, 34.0, 5.0);
    return canvas.SavePng(file);
}

bool MakeTipPanel(const std::filesystem::path& file) {
    Canvas canvas(480, 560);
    Card(canvas, 16.0, 40.0, 7.0);
    LatticeCorners(canvas.Cr(), canvas.Width(), canvas.Height(), 38.0, 30.0);
    return canvas.SavePng(file);
}

// Deep red lacquer fading to wood, a faint lattice and a vignette, so the dice and panels stand out.
bool MakeTableBg(const std::filesystem::path& file) {
    Canvas canvas(1080, 1920, Canvas::Kind::Opaque);
    cairo_t* cr = canvas.Cr();
    PatternPtr base = LinearGradient(0, 0, 0, 1920);
    AddStop(base.get(), 0.0, Hex(0x8C2A1E));
    AddStop(base.get(), 0.5, Hex(0x6E2216));
    AddStop(base.get(), 1.0, Hex(0x3F1A0E));
    cairo_set_source(cr, base.get());
    cairo_paint(cr);

    constexpr double CELL = 120.0;
    cairo_set_line_width(cr, 2.0);
    SetColor(cr, Palette::GOLD, 0.07);
    for (double y = 0; y < 1920; y += CELL) {
        for (double x = 0; x < 1080; x += CELL) {
            const double h = CELL / 2;
            cairo_rectangle(cr, x + 18, y + 18, CELL - 36, CELL - 36);
            cairo_move_to(cr, x + h, y);
            cairo_line_to(cr, x + h, y + 18);
            cairo_move_to(cr, x, y + h);
            cairo_line_to(cr, x + 18, y + h);
        }
    }
    cairo_stroke(cr);

    PatternPtr vignette = RadialGradient(540, 960, 300, 1200);
    AddStop(vignette.get(), 0.0, Palette::DARK_WOOD, 0.0);
    AddStop(vignette.get(), 1.0, Palette::DARK_WOOD, 0.6);
    cairo_set_source(cr, vignette.get());
    cairo_paint(cr);
    return canvas.SavePng(file);
}

} // namespace

bool MakePanels(const std::filesystem::path& out) {
    const std::filesystem::path game = out / "UI/Game";
    bool ok = MakePanel(game / "panel.png");
    ok = MakeTipPanel(game / "tip_panel.png") && ok;
    ok = MakeTableBg(game / "table_bg.png") && ok;
    return ok;
}

} // namespace AssetGen
