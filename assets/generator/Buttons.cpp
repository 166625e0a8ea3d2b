// Button skins: the tintable button and category button, the red roll button, the two
// booster buttons with their badges and the round exit button. Labels are the scene's own text.
#include "AssetGen.h"

#include <numbers>

namespace AssetGen {

namespace {

constexpr double SHADOW_DROP = 6.0;
constexpr double LIP = 7.0;

// Light grey to warm grey: the scene's tint gives these their colour (red, gold, grey), deep enough
// under the white labels that they read at 4.5:1.
constexpr ButtonLook LIGHT{Hex(0xEDEBE8), Hex(0xD6CCBF), Hex(0xA89784), Hex(0xFFFFFF), 3.0, 0.35};
// Near white all over: the cream category rows carry dark and red texts.
constexpr ButtonLook PILL{Hex(0xFFFFFF), Hex(0xFCFAF6), Hex(0xA89784), Hex(0xFFFFFF), 3.0};
// Deep red with a soft shine, under the white caption.
constexpr ButtonLook ROLL_RED{Hex(0xC62828), Hex(0x8E1212), Hex(0x5E0B0B), Palette::GOLD, 6.0, 0.3};
// The boosters' jade and amber, deep enough under their white labels.
constexpr ButtonLook JADE{Hex(0x1E7A52), Hex(0x0F5236), Hex(0x093624), Palette::LIGHT_GOLD, 5.0, 0.3};
constexpr ButtonLook AMBER{Hex(0xA84F04), Hex(0x7A3802), Hex(0x4F2401), Palette::LIGHT_GOLD, 5.0, 0.3};
constexpr ButtonLook WOOD_ROUND{Hex(0x9A5B2E), Hex(0x5E3418), Hex(0x3A2010), Palette::GOLD, 6.0};

// The body fills `canvas` but for a margin that leaves room for its shadow.
bool SaveButton(int width, int height, double radius, const ButtonLook& look,
                const std::filesystem::path& file) {
    Canvas canvas(width, height);
    const double margin = 10.0;
    DrawButtonBody(canvas, {margin, margin - 2.0, width - 2 * margin, height - 2 * margin}, radius, look);
    return canvas.SavePng(file);
}

// A coin-like badge in the booster's top-left corner, clear of the centred label.
void Badge(cairo_t* cr, double cx, double cy, double radius) {
    cairo_arc(cr, cx, cy + 3.0, radius, 0.0, 2.0 * std::numbers::pi);
    SetColor(cr, Palette::DARK_WOOD, 0.35);
    cairo_fill(cr);
    PatternPtr coin = LinearGradient(0, cy - radius, 0, cy + radius);
    AddStop(coin.get(), 0.0, Palette::LIGHT_GOLD);
    AddStop(coin.get(), 1.0, Hex(0xE08E12));
    cairo_arc(cr, cx, cy, radius, 0.0, 2.0 * std::numbers::pi);
    cairo_set_source(cr, coin.get());
    cairo_fill_preserve(cr);
    SetColor(cr, Palette::WHITE, 0.9);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
}

void BadgeText(cairo_t* cr, const std::string& text, double cx, double cy, double size) {
    static const std::string family = PickFontFamily({"Noto Sans CJK SC", "WenQuanYi Micro Hei"});
    TextPath(cr, text, {family, size, true}, cx, cy);
    SetColor(cr, Palette::WHITE);
    cairo_set_line_width(cr, 5.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    SetColor(cr, Palette::RED);
    cairo_fill(cr);
}

constexpr int BOOSTER_WIDTH = 264;
constexpr int BOOSTER_HEIGHT = 180;
constexpr double BADGE_X = 40.0;
constexpr double BADGE_Y = 40.0;
constexpr double BADGE_RADIUS = 34.0;

Canvas BoosterBody(const ButtonLook& look) {
    Canvas canvas(BOOSTER_WIDTH, BOOSTER_HEIGHT);
    DrawButtonBody(canvas, {18.0, 22.0, BOOSTER_WIDTH - 30.0, BOOSTER_HEIGHT - 36.0}, 36.0, look);
    Badge(canvas.Cr(), BADGE_X, BADGE_Y, BADGE_RADIUS);
    return canvas;
}

bool MakeBoosterAdd(const std::filesystem::path& file) {
    Canvas canvas = BoosterBody(JADE);
    cairo_t* cr = canvas.Cr();
    const double die = BADGE_RADIUS * 1.15;
    cairo_save(cr);
    cairo_translate(cr, BADGE_X, BADGE_Y);
    cairo_rotate(cr, -0.2);
    DrawDieIcon(cr, -die / 2, -die / 2, die, 5);
    cairo_restore(cr);
    BadgeText(cr, "+1", BADGE_X + 26.0, BADGE_Y + 24.0, 26.0);
    return canvas.SavePng(file);
}

bool MakeBoosterDouble(const std::filesystem::path& file) {
    Canvas canvas = BoosterBody(AMBER);
    BadgeText(canvas.Cr(), "×2", BADGE_X, BADGE_Y, 34.0);
    return canvas.SavePng(file);
}

} // namespace

void DrawButtonBody(Canvas& canvas, Box box, double radius, const ButtonLook& look) {
    cairo_t* cr = canvas.Cr();
    const auto outline = [=](double dy, double shrink) {
        return [=](cairo_t* c) { RoundedRect(c, box.x, box.y + dy, box.w, box.h - shrink, radius); };
    };
    PaintBlurred(canvas, outline(SHADOW_DROP, 0.0), Palette::DARK_WOOD, 0.45, 10);
    outline(0.0, 0.0)(cr);
    SetColor(cr, look.lip);
    cairo_fill(cr);

    outline(0.0, LIP)(cr);
    PatternPtr face = LinearGradient(0, box.y, 0, box.y + box.h - LIP);
    AddStop(face.get(), 0.0, look.top);
    AddStop(face.get(), 1.0, look.bottom);
    cairo_set_source(cr, face.get());
    cairo_fill(cr);

    const double inset = look.rimWidth / 2.0;
    RoundedRect(cr, box.x + inset, box.y + inset, box.w - 2 * inset, box.h - LIP - 2 * inset, radius - inset);
    SetColor(cr, look.rim, 0.9);
    cairo_set_line_width(cr, look.rimWidth);
    cairo_stroke(cr);

    // Gloss on the upper half, fading out towards the middle.
    const double gloss = look.rimWidth + 4.0;
    RoundedRect(cr, box.x + gloss, box.y + gloss, box.w - 2 * gloss, (box.h - LIP) * 0.45, radius - gloss);
    PatternPtr shine = LinearGradient(0, box.y + gloss, 0, box.y + (box.h - LIP) * 0.5);
    AddStop(shine.get(), 0.0, Palette::WHITE, look.gloss);
    AddStop(shine.get(), 1.0, Palette::WHITE, 0.0);
    cairo_set_source(cr, shine.get());
    cairo_fill(cr);
}

bool MakeButtons(const std::filesystem::path& out) {
    const std::filesystem::path game = out / "UI/Game";
    bool ok = SaveButton(340, 136, 40.0, LIGHT, game / "button.png");
    ok = SaveButton(384, 104, 26.0, PILL, game / "category_button.png") && ok;
    ok = SaveButton(480, 180, 70.0, ROLL_RED, game / "roll_button.png") && ok;
    ok = SaveButton(180, 180, 80.0, WOOD_ROUND, game / "exit_button.png") && ok;
    ok = MakeBoosterAdd(game / "booster_add.png") && ok;
    ok = MakeBoosterDouble(game / "booster_double.png") && ok;
    return ok;
}

} // namespace AssetGen
