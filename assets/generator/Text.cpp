// Text as outlines through pango, with a CJK system font chosen from fontconfig's families.
#include "AssetGen.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <set>

namespace AssetGen {

// The order of the list is the priority: the first name that exactly matches an installed family
// wins, and with no match the generic "Sans" is returned after a warning.
std::string PickFontFamily(std::initializer_list<const char*> preferred) {
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(pango_cairo_font_map_get_default(), &families, &count);
    std::set<std::string> installed;
    for (int i = 0; i < count; ++i) {
        installed.insert(pango_font_family_get_name(families[i]));
    }
    // Only the array belongs to the caller; the families stay with the font map, and their names
    // are already copied into the set.
    g_free(families);
    for (const char* family : preferred) {
        if (installed.contains(family)) {
            return family;
        }
    }
    std::fprintf(stderr, "sixdice_assetgen: no CJK font found; install fonts-noto-cjk or fonts-wqy-microhei. "
                         "Drawing titles with a generic font.\n");
    return "Sans";
}

void ReleaseFonts() {
    // Dropping pango's font map and fontconfig's caches lets leak checkers see a clean exit.
    pango_cairo_font_map_set_default(nullptr);
    cairo_debug_reset_static_data();
    FcFini();
}

void TextPath(cairo_t* cr, const std::string& text, const TextStyle& style, double cx, double cy) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, style.family.c_str());
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is given in pixels times PANGO_SCALE, so the font map's resolution does not
    // change it.
    pango_font_description_set_absolute_size(font, style.pixelSize * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text.c_str(), -1);
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    // Centres the visible ink on (cx, cy), not the line box. With cx 450, ink.x 4 and width 100
    // the origin goes to 396, so the ink spans 400 to 500. The outline is left as the current path
    // for the caller to stroke or fill.
    cairo_move_to(cr, cx - ink.x - ink.width / 2.0, cy - ink.y - ink.height / 2.0);
    pango_cairo_layout_path(cr, layout);
    pango_font_description_free(font);
    g_object_unref(layout);
}

} // namespace AssetGen
