// Canvases, colours, shapes and the blur behind soft shadows and glows.
#include "AssetGen.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <system_error>
#include <vector>

namespace AssetGen {

// The weight t is not clamped, so a value outside 0..1 extrapolates and can push a channel out of
// range. For channels 0.2 and 1.0, t = 0.25 gives 0.2 + 0.8 * 0.25 = 0.4.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The surface is declared before the context in the class, so it exists when cairo_create draws on
// it and is released after it. Swapping the two members would break this initialiser list.
Canvas::Canvas(int width, int height, Kind kind)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(kind == Kind::Opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
                                          width, height)),
      cr_(cairo_create(surface_.get())) {
    assert(width > 0 && height > 0 && "Canvas: give a positive width and height");
    cairo_set_antialias(cr_.get(), CAIRO_ANTIALIAS_GOOD);
}

bool Canvas::SavePng(const std::filesystem::path& file) const {
    std::error_code error;
    // The error_code overload reports a failure instead of throwing, so callers get false and can
    // go on with their other pictures. A folder that already exists is no error.
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        std::fprintf(stderr, "sixdice_assetgen: cannot create %s: %s\n", file.parent_path().c_str(),
                     error.message().c_str());
        return false;
    }
    cairo_surface_flush(surface_.get());
    const cairo_status_t status = cairo_surface_write_to_png(surface_.get(), file.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "sixdice_assetgen: cannot write %s: %s\n", file.c_str(),
                     cairo_status_to_string(status));
        return false;
    }
    return true;
}

void SetColor(cairo_t* cr, Rgb color, double alpha) {
    cairo_set_source_rgba(cr, color.r, color.g, color.b, alpha);
}

void AddStop(cairo_pattern_t* pattern, double offset, Rgb color, double alpha) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, color.r, color.g, color.b, alpha);
}

PatternPtr LinearGradient(double x0, double y0, double x1, double y1) {
    return PatternPtr(cairo_pattern_create_linear(x0, y0, x1, y1));
}

// Both circles share one centre, so the colour depends on distance alone. Cairo extends the
// outermost stops by default: everything beyond r1 takes the last stop's colour and alpha.
PatternPtr RadialGradient(double cx, double cy, double r0, double r1) {
    return PatternPtr(cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1));
}

// Only adds to the path; the caller fills or strokes it. The radius is capped at half the shorter
// side so that opposite corners cannot overlap: a 200x40 box with radius 30 gets r = 20 and round
// ends.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    const double r = std::min({radius, w / 2.0, h / 2.0});
    constexpr double QUARTER = std::numbers::pi / 2.0;
    // Without a new sub-path, cairo_arc would join its start to the current point, drawing a stray
    // line when several rectangles share a path.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -QUARTER, 0.0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0.0, QUARTER);
    cairo_arc(cr, x + r, y + h - r, r, QUARTER, 2.0 * QUARTER);
    cairo_arc(cr, x + r, y + r, r, 2.0 * QUARTER, 3.0 * QUARTER);
    cairo_close_path(cr);
}

namespace {

// One box-filter pass along a line of `count` values `stride` apart; values beyond the ends are zero.
void BoxBlurLine(float* line, std::size_t count, std::size_t stride, std::size_t radius,
                 std::vector<double>& prefix) {
    // Entry i holds the sum of the first i values, so a window's sum takes one subtraction
    // whatever the radius. Taking all sums first also lets the line be overwritten in place.
    prefix.assign(count + 1, 0.0);
    for (std::size_t i = 0; i < count; ++i) {
        prefix[i + 1] = prefix[i] + line[i * stride];
    }
    // The divisor stays the full window width at the ends too, which is what makes outside values
    // count as zero. With radius 2, a lone 255 at index 0 becomes 255 / 5 = 51 at indices 0, 1 and
    // 2.
    const double width = 2.0 * static_cast<double>(radius) + 1.0;
    for (std::size_t i = 0; i < count; ++i) {
        // The indices are unsigned, so the comparison must come before the subtraction or it would
        // wrap near the start.
        const std::size_t lo = i > radius ? i - radius : 0;
        const std::size_t hi = std::min(count, i + radius + 1);
        line[i * stride] = static_cast<float>((prefix[hi] - prefix[lo]) / width);
    }
}

// Three box passes each way come close to a Gaussian of sigma ~ blur / 2.
void BlurAlpha(std::vector<float>& alpha, std::size_t width, std::size_t height, int blur) {
    // Three passes spread a value by 3 * radius pixels: blur 10 gives radius 3 and a spread of 9.
    // BlurredExtent's margin has to cover this spread, so change the two together.
    const auto radius = static_cast<std::size_t>(std::max(1, blur / 3));
    std::vector<double> prefix;
    for (int pass = 0; pass < 3; ++pass) {
        for (std::size_t y = 0; y < height; ++y) {
            BoxBlurLine(alpha.data() + y * width, width, 1, radius, prefix);
        }
        for (std::size_t x = 0; x < width; ++x) {
            BoxBlurLine(alpha.data() + x, height, width, radius, prefix);
        }
    }
}

} // namespace

namespace {

// Half-open ranges: x1 and y1 lie just past the last pixel. A shape outside the canvas gives x1 <=
// x0 or y1 <= y0.
struct PixelBox {
    int x0;
    int y0;
    int x1;
    int y1;
};

// The canvas pixels that `shape` (filled, and stroked if it strokes) can reach once blurred.
PixelBox BlurredExtent(const Canvas& canvas, const Shape& shape, int blur, double dx, double dy) {
    // One pixel is enough, because cairo's path extents ignore the surface's size.
    SurfacePtr probe(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
    ContextPtr cr(cairo_create(probe.get()));
    cairo_translate(cr.get(), dx, dy);
    shape(cr.get());
    // Extents are reported in user space, so the matrix is reset to read them as canvas pixels,
    // with the (dx, dy) shift already in the path.
    cairo_identity_matrix(cr.get());
    double fill[4];
    double stroke[4];
    cairo_fill_extents(cr.get(), &fill[0], &fill[1], &fill[2], &fill[3]);
    cairo_stroke_extents(cr.get(), &stroke[0], &stroke[1], &stroke[2], &stroke[3]);
    const int reach = blur + 2;
    return {std::max(0, static_cast<int>(std::floor(std::min(fill[0], stroke[0]))) - reach),
            std::max(0, static_cast<int>(std::floor(std::min(fill[1], stroke[1]))) - reach),
            std::min(canvas.Width(), static_cast<int>(std::ceil(std::max(fill[2], stroke[2]))) + reach),
            std::min(canvas.Height(), static_cast<int>(std::ceil(std::max(fill[3], stroke[3]))) + reach)};
}

} // namespace

// Fills the shape into an 8-bit coverage mask, blurs that, then paints the colour through it. The
// shape is called twice, to measure and to fill, and must add the same path both times. The box is
// in canvas pixels, so the canvas context must be untransformed here; its source colour is left
// changed.
void PaintBlurred(Canvas& canvas, const Shape& shape, Rgb color, double alpha, int blur, double dx,
                  double dy) {
    // Only the shape's neighbourhood is blurred: full-screen masks would make the backdrops slow.
    const PixelBox box = BlurredExtent(canvas, shape, blur, dx, dy);
    const int width = box.x1 - box.x0;
    const int height = box.y1 - box.y0;
    if (width <= 0 || height <= 0) {
        return;
    }
    SurfacePtr mask(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
    {
        ContextPtr cr(cairo_create(mask.get()));
        // Moves the box's corner to the mask's origin: with x0 = 18 and dx = 0, canvas x = 30
        // lands in mask column 12.
        cairo_translate(cr.get(), dx - box.x0, dy - box.y0);
        shape(cr.get());
        cairo_fill(cr.get());
    }
    cairo_surface_flush(mask.get());
    unsigned char* data = cairo_image_surface_get_data(mask.get());
    // Both sizes are positive (checked above) and an image surface's stride is never negative.
    const auto columns = static_cast<std::size_t>(width);
    const auto rows = static_cast<std::size_t>(height);
    // Cairo may pad each row, so the mask is indexed by stride while the float copy is packed by
    // columns.
    const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(mask.get()));
    // Floats keep the fractions between the six sweeps; bytes would round after each one and lose
    // faint edges.
    std::vector<float> values(columns * rows);
    for (std::size_t y = 0; y < rows; ++y) {
        for (std::size_t x = 0; x < columns; ++x) {
            values[y * columns + x] = data[y * stride + x];
        }
    }
    BlurAlpha(values, columns, rows, blur);
    for (std::size_t y = 0; y < rows; ++y) {
        for (std::size_t x = 0; x < columns; ++x) {
            const float v = values[y * columns + x];
            data[y * stride + x] = static_cast<unsigned char>(std::clamp(std::lround(v), 0L, 255L));
        }
    }
    // Cairo must be told that the pixels were changed directly before it uses the mask as a source
    // again.
    cairo_surface_mark_dirty(mask.get());
    SetColor(canvas.Cr(), color, alpha);
    cairo_mask_surface(canvas.Cr(), mask.get(), box.x0, box.y0);
}

// The top 24 bits divided by 2^24 give a unit value from 0 to just below 1. Each call advances the
// engine once, so adding or reordering calls changes every later value.
double Random::Uniform(double lo, double hi) {
    const double unit = static_cast<double>(engine_() >> 8) / 16777216.0;
    return lo + (hi - lo) * unit;
}

} // namespace AssetGen
