// fontconfig queries and the glyph check of each candidate font.
#include "platform/sdl2/FontLocator.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <memory>

namespace engine::sdl2 {
namespace {

// Picks an installed font that really has the glyphs a text needs. Both public searches share one
// routine, differing in language and sample: fontconfig ranks the candidates, then SDL_ttf opens
// them in turn until one provides the whole sample. SDL_ttf must be initialised beforehand, or no
// candidate opens and the search comes back empty.
constexpr int PROBE_SIZE = 16;

bool ProvidesSample(const std::string& file, int faceIndex, const char32_t* sample, std::string& family) {
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), PROBE_SIZE, faceIndex);
    if (!font) {
        return false;
    }
    const bool all = ProvidesAll(font, sample);
    const char* name = TTF_FontFaceFamilyName(font);
    // The name belongs to the open font, so it is copied before the font is closed. It is filled
    // in even when the sample is not covered.
    family = name ? name : "";
    TTF_CloseFont(font);
    return all;
}

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

// The best match for sans-serif text in `language` (none: any) that provides `sample`.
std::optional<FontChoice> FindFont(const char* language, const char32_t* sample, bool bold) {
    std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    if (!config) {
        return std::nullopt;
    }
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    if (language) {
        FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>(language));
    }
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // fontconfig expects both substitutions before sorting, and they come after the family,
    // language and weight so that the configuration's rules can act on those.
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // Sorted best first; trimmed to fonts that add coverage.
    std::unique_ptr<FcFontSet, FontSetDeleter> sorted(
        FcFontSort(config.get(), pattern.get(), FcTrue, nullptr, &result));
    // A failed sort leaves a null set, which skips the loop and ends in no choice.
    for (int i = 0; sorted && i < sorted->nfont; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &file) != FcResultMatch) {
            continue;
        }
        // The index stays 0, the file's first face, if the pattern has none; in a font collection
        // it selects the face.
        FcPatternGetInteger(sorted->fonts[i], FC_INDEX, 0, &index);
        // The path belongs to the sorted set, freed on return, so the choice keeps its own copy.
        FontChoice choice{reinterpret_cast<const char*>(file), index, {}};
        // The requested language only influences the ranking, so even the first candidate may lack
        // glyphs and has to be checked.
        if (ProvidesSample(choice.file, choice.faceIndex, sample, choice.family)) {
            return choice;
        }
    }
    return std::nullopt;
}

} // namespace

bool ProvidesAll(TTF_Font* font, const char32_t* sample) {
    // The sample must end in a zero character; the first glyph not provided settles the answer.
    for (const char32_t* c = sample; *c; ++c) {
        if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(*c))) {
            return false;
        }
    }
    return true;
}

std::optional<FontChoice> FindChineseFont(bool bold) {
    return FindFont("zh-cn", CHINESE_SAMPLE, bold);
}

std::optional<FontChoice> FindFallbackFont(bool bold) {
    // With no language given, the request names only the sans-serif family and the weight.
    return FindFont(nullptr, LATIN_SAMPLE, bold);
}

} // namespace engine::sdl2
