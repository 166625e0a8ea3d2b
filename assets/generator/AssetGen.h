// Shared kit of the asset generator: palette, canvases saved as PNG, shapes, soft blurs, text and
// the entry point of each kind of asset.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>

namespace AssetGen {

// A colour as red, green and blue in 0..1.
struct Rgb {
    double r, g, b;
};

constexpr Rgb Hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xFFu) / 255.0, ((rgb >> 8) & 0xFFu) / 255.0, (rgb & 0xFFu) / 255.0};
}

// Linear blend: t = 0 gives a, t = 1 gives b.
Rgb Mix(Rgb a, Rgb b, double t);

// The warm palette every picture draws from, so that screens look like one game.
namespace Palette {
inline constexpr Rgb RED = Hex(0xC62828);
inline constexpr Rgb GOLD = Hex(0xFCA82F);
inline constexpr Rgb LIGHT_GOLD = Hex(0xFFE39A);
inline constexpr Rgb IVORY = Hex(0xFFFBF0);
inline constexpr Rgb WOOD = Hex(0x6B3F1D);
inline constexpr Rgb DARK_WOOD = Hex(0x3A2010);
inline constexpr Rgb INK = Hex(0x2B1B16);
inline constexpr Rgb WHITE = Hex(0xFFFFFF);
inline constexpr Rgb SILVER_BLUE = Hex(0xCFE0FF);
} // namespace Palette

// Owning pointers to cairo objects, released with their own destroy function.
template <auto DESTROY> struct CairoDeleter {
    void operator()(auto* object) const { DESTROY(object); }
};
using ContextPtr = std::unique_ptr<cairo_t, CairoDeleter<cairo_destroy>>;
using SurfacePtr = std::unique_ptr<cairo_surface_t, CairoDeleter<cairo_surface_destroy>>;
using PatternPtr = std::unique_ptr<cairo_pattern_t, CairoDeleter<cairo_pattern_destroy>>;

// One picture being drawn. Transparent canvases keep alpha; opaque ones are saved as plain RGB.
class Canvas {
public:
    enum class Kind { Transparent, Opaque };
    Canvas(int width, int height, Kind kind = Kind::Transparent);

    cairo_t* Cr() const { return cr_.get(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Writes the picture, creating folders; on failure logs why and returns false.
    bool SavePng(const std::filesystem::path& file) const;

private:
    int width_;
    int height_;
    SurfacePtr surface_;
    ContextPtr cr_;
};

void SetColor(cairo_t* cr, Rgb color, double alpha = 1.0);
void AddStop(cairo_pattern_t* pattern, double offset, Rgb color, double alpha = 1.0);
PatternPtr LinearGradient(double x0, double y0, double x1, double y1);
PatternPtr RadialGradient(double cx, double cy, double r0, double r1);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);

// Adds a path to the context it is given; used to paint the same shape sharp and blurred.
using Shape = std::function<void(cairo_t*)>;
// Paints `shape` blurred by about `blur` pixels and moved by (dx, dy): soft shadows and glows.
void PaintBlurred(Canvas& canvas, const Shape& shape, Rgb color, double alpha, int blur, double dx = 0.0,
                  double dy = 0.0);

// The first installed family of `preferred`; logs and returns a generic one when none is there.
std::string PickFontFamily(std::initializer_list<const char*> preferred);
// Frees the font caches at exit; no text may be drawn afterwards.
void ReleaseFonts();
struct TextStyle {
    std::string family;
    double pixelSize = 32.0;
    bool bold = true;
};
// Adds the outlines of `text` to the path with its ink centred on (cx, cy).
void TextPath(cairo_t* cr, const std::string& text, const TextStyle& style, double cx, double cy);

// Fixed-seed source for scattered decoration; the same seed always draws the same picture.
class Random {
public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}
    // Uniform in [lo, hi). Mapped by hand: library distributions differ between standard libraries.
    double Uniform(double lo, double hi);

private:
    std::mt19937 engine_;
};

// Pips of a die face in unit coordinates (0..1 across the face), drawn by the dice and the icons.
void DrawPips(cairo_t* cr, double x, double y, double size, int value, bool engraved);
// A whole small die (rounded ivory body and pips) for icons and decoration.
void DrawDieIcon(cairo_t* cr, double x, double y, double size, int value);

// A raised, glossy button body: soft shadow, a darker lip below, a vertical gradient and a rim.
struct ButtonLook {
    Rgb top;
    Rgb bottom;
    Rgb lip;
    Rgb rim;
    double rimWidth = 4.0;
    double gloss = 0.55; // the white shine's strength at the top
};
struct Box {
    double x;
    double y;
    double w;
    double h;
};
void DrawButtonBody(Canvas& canvas, Box box, double radius, const ButtonLook& look);

// Each kind of asset writes its files under `out` (out/UI/..., out/Audio/...); false when one failed.
bool MakeTitleArt(const std::filesystem::path& out);
bool MakeDiceFaces(const std::filesystem::path& out);
bool MakeEffectFrames(const std::filesystem::path& out);
bool MakeButtons(const std::filesystem::path& out);
bool MakePanels(const std::filesystem::path& out);
bool MakeSounds(const std::filesystem::path& out);
// Half-size copies of the pictures drawn whole; runs after the pictures are written.
bool MakeDrawnSizeCopies(const std::filesystem::path& out);

} // namespace AssetGen
