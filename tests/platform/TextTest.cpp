// Label text: line breaking of coloured runs, and a real Chinese font measuring, fitting and drawing
// labels from one open face at every size (skipped when the machine has no such font).
#include "engine/ui/Text.h"
#include "MeasuringBackend.h"
#include "TempFolder.h"
#include "engine/services/Log.h"
#include "engine/ui/TextLayout.h"
#include "platform/sdl2/FontLocator.h"
#include "platform/sdl2/LabelPainter.h"
#include "platform/sdl2/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>

namespace engine::sdl2 {
namespace {

constexpr Color RED{1, 0, 0, 1};

// One unit a byte: a hanzi is 3 wide, a Latin letter 1.
float ByteWidth(std::string_view text) {
    return static_cast<float>(text.size());
}

std::vector<std::string> LineTexts(const std::vector<LaidOutLine>& lines) {
    std::vector<std::string> texts;
    for (const LaidOutLine& line : lines) {
        std::string text;
        for (const LaidOutPiece& piece : line.pieces) {
            text += piece.text;
        }
        texts.push_back(text);
    }
    return texts;
}

bool StartsWithClosingMark(const std::string& line) {
    for (const char* mark : {"，", "。", "！", "？", "、", "）", "」", "：", "%", "?", ")"}) {
        if (line.starts_with(mark)) {
            return true;
        }
    }
    return false;
}

// Breaks fall between hanzi and between words, never inside a word or a number, never before closing
// or after opening punctuation; a paragraph's lines come out even, with no character left alone.
TEST(TextLayout, BreaksEvenlyBetweenHanziAndWordsNeverInsideAWordOrAtPunctuation) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"一点二点", 100, {"一点二点"}},   // what fits stays one line
        {"一点二点", 9, {"一点", "二点"}}, // not "一点二" and "点"
        {"一二三四五六七八九十子", 30, {"一二三四五六", "七八九十子"}},
        {"当前点数未满足该牌型的规则要求，请重新选择牌型或继续投掷骰子",
         45,
         {"当前点数未满足该牌型", "的规则要求，请重新选", "择牌型或继续投掷骰子"}},
        {"aa bbb cc", 6, {"aa bbb", "cc"}},
        {"roll three dice", 11, {"roll three", "dice"}}, // words whole; of even choices, fuller first
        {"得分：12", 9, {"得分：", "12"}},               // "：" stays with what it follows
        {"一点，二点", 9, {"一点，", "二点"}},
        {"确认记分吗?", 15, {"确认记", "分吗?"}},       // so does a Latin "?"
        {"一二三（四五）", 12, {"一二三", "（四五）"}}, // "（" goes with what follows it
        {"上\n下", 100, {"上", "下"}},
        {"一二三四五\n子", 9, {"一二三", "四五", "子"}}, // a paragraph of one character is itself
        {"abcdefgh", 3, {"abcdefgh"}},                   // a word too wide gets a line of its own
        {"aa  bb", 3, {"aa", "bb"}},                     // no space at the end or the start of a wrapped line
        {" 最高积分：0", 100, {" 最高积分：0"}},         // a paragraph's own leading space stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto lines = LayoutRuns({{c.text, WHITE}}, c.width, ByteWidth);
        EXPECT_EQ(LineTexts(lines), c.lines);
        for (const LaidOutLine& line : lines) {
            EXPECT_TRUE(line.width <= c.width || line.pieces.size() == 1);
        }
        for (const std::string& line : LineTexts(lines)) {
            EXPECT_FALSE(StartsWithClosingMark(line)) << line;
        }
    }
}

TEST(TextLayout, KeepsRunColoursAndMergesNeighboursOfOneColour) {
    const std::vector<TextRun> runs = ParseRichText("总分<color=red>12</color>分<color=red>3</color>", WHITE);
    const auto lines = LayoutRuns(runs, 100, ByteWidth);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].pieces.size(), 4u);
    EXPECT_EQ(lines[0].pieces[1].text, "12");
    EXPECT_EQ(lines[0].pieces[1].color, RED);
    EXPECT_EQ(lines[0].pieces[2].color, WHITE);
    EXPECT_FLOAT_EQ(lines[0].width, 6 + 2 + 3 + 1);

    // A hand whose dice have two colours is one word.
    const auto hands =
        LayoutRuns(ParseRichText("<color=red>4444</color>44 1111<color=red>4</color>", WHITE), 8, ByteWidth);
    EXPECT_EQ(LineTexts(hands), (std::vector<std::string>{"444444", "11114"}));
}

// SDL_ttf and a Chinese font, for the tests that need real glyphs.
class RealFontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        font_ = FindChineseFont(true);
    }
    static void TearDownTestSuite() { TTF_Quit(); }
    void SetUp() override {
        if (!font_) {
            GTEST_SKIP() << "no font with Chinese glyphs; install " << CHINESE_FONT_PACKAGES;
        }
        text_ = std::make_unique<TextRenderer>(log_, font_);
        ASSERT_TRUE(text_->HasFont());
    }

    static inline std::optional<FontChoice> font_;
    Log log_;
    std::unique_ptr<TextRenderer> text_;
};

TEST_F(RealFontTest, TheChosenFaceIsChineseAndMeasuresInProportionToTheSize) {
    EXPECT_NE(font_->family.find("CJK SC"), std::string::npos) << font_->family; // not the Japanese face
    const Vec2 small = text_->Measure("投掷骰子", 20);
    const Vec2 large = text_->Measure("投掷骰子", 40);
    EXPECT_NEAR(small.x, 4 * 20, 2.0f); // hanzi are one em wide
    EXPECT_NEAR(large.x, 2 * small.x, 1.0f);
    EXPECT_NEAR(text_->Measure("上\n下", 20).y, 2 * small.y, 0.5f);
}

// Automatic sizing with the real metrics picks the largest size whose text fits the box.
TEST_F(RealFontTest, AutomaticSizeFitsTheLabelAndTheNextSizeWouldNot) {
    const MeasuringBackend backend(*text_);
    struct Case {
        const char* text;
        Vec2 box;
    };
    const Case cases[] = {{"连续三对", {200, 80}}, {"当前积分：1234", {300, 60}}, {"大满贯", {490, 64}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text label;
        label.autoSize = true;
        label.fontSizeMin = 10;
        label.fontSizeMax = 60;
        label.SetText(c.text);
        label.Fit(c.box, backend);
        const float size = label.ResolvedFontSize();
        const Vec2 needed = text_->Measure(c.text, size);
        EXPECT_LE(needed.x, c.box.x);
        EXPECT_LE(needed.y, c.box.y);
        if (size < label.fontSizeMax) {
            const Vec2 bigger = text_->Measure(c.text, size + 1);
            EXPECT_TRUE(bigger.x > c.box.x || bigger.y > c.box.y);
        }
    }
}

TEST_F(RealFontTest, ALongLabelDrawnInANarrowBoxWrapsWithinIt) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 400, 400, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    Text label;
    label.SetText("三带二：三个相同点数加一对，<color=red>得分</color>为六颗骰子点数之和。");
    const int pixelSize = 24;
    const LabelPicture wide = text_->Render(renderer, label, pixelSize, 2000);
    const LabelPicture narrow = text_->Render(renderer, label, pixelSize, 200);
    EXPECT_GT(wide.width, 200);
    EXPECT_LE(narrow.width, 200);
    EXPECT_GE(narrow.height, 3 * wide.height);
    text_.reset(); // its textures go before the renderer
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

// The rows of `surface` with ink in them (alpha above half), first and last; {-1, -1} when blank.
std::pair<int, int> InkRows(const SDL_Surface* surface) {
    std::pair<int, int> rows{-1, -1};
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
        if (std::any_of(row, row + surface->w, [](Uint32 argb) { return (argb >> 24) > 0x80; })) {
            rows.first = rows.first < 0 ? y : rows.first;
            rows.second = y;
        }
    }
    return rows;
}

// A centred label's ink sits in the middle of its box: hanzi, digits and both together, one line or
// two, small and large. The font leaves more room above its glyphs than below, so centring the
// picture of the line would put the ink low.
TEST_F(RealFontTest, ACentredLabelHasItsInkInTheMiddleOfItsBox) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 800, 400, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    LabelPainter painter(renderer, *text_);
    const char* const texts[] = {"三带二", "一点", "19", "63", "骰骰骰 19", "当前积分：0\n最高积分：12"};
    const float sizes[] = {14, 20, 32, 38, 64};
    for (const char* text : texts) {
        for (const float size : sizes) {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(size));
            Text label;
            label.color = {0.2f, 0.1f, 0.05f, 1}; // dark: no shadow
            label.fontSize = size;
            label.horizontalAlignment = HorizontalAlignment::Center;
            label.verticalAlignment = VerticalAlignment::Middle;
            label.SetText(text);
            const PixelRect box{50, 37, 700, 3.5f * size};
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
            SDL_RenderClear(renderer);
            painter.Draw(label, box, 1.0f, WHITE);
            const auto [top, bottom] = InkRows(target);
            ASSERT_GE(top, 0);
            EXPECT_NEAR(static_cast<float>(top + bottom + 1) * 0.5f, box.y + box.h * 0.5f, 1.0f)
                << top << ".." << bottom;
        }
    }
    text_.reset(); // its textures go before the renderer
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

// How many descriptors this process holds open on `file`: SDL_ttf keeps one per face it opened.
int OpenDescriptorsOn(const std::string& file) {
    namespace fs = std::filesystem;
    int count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        count += fs::equivalent(fs::read_symlink(entry.path(), error), file, error) ? 1 : 0;
    }
    return count;
}

// A pixel as it shows: the colour of a fully transparent one does not.
Uint32 Shown(Uint32 argb) {
    return (argb >> 24) == 0 ? 0 : argb;
}

// The top-left `width` x `height` pixels of a label picture, copied unblended by its renderer.
std::vector<Uint32> PicturePixels(SDL_Renderer* renderer, SDL_Texture* picture, int width, int height) {
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    const SDL_Rect corner{0, 0, width, height};
    SDL_RenderCopy(renderer, picture, &corner, &corner);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    std::vector<Uint32> pixels(static_cast<std::size_t>(width * height));
    SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
    std::transform(pixels.begin(), pixels.end(), pixels.begin(), Shown);
    return pixels;
}

// The top-left `width` x `height` pixels of an ARGB8888 surface.
std::vector<Uint32> SurfacePixels(const SDL_Surface* surface, int width, int height) {
    std::vector<Uint32> pixels;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
        std::transform(row, row + width, std::back_inserter(pixels), Shown);
    }
    return pixels;
}

// Sizes are set on one face instead of each opening a face of its own: whatever order labels are
// measured and drawn in, every size measures and draws exactly as a face opened at that size.
TEST_F(RealFontTest, EverySizeComesFromOneFaceAndMatchesAFaceOpenedAtThatSize) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 2000, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    const auto openFace = [](int size) {
        TTF_Font* face = TTF_OpenFontIndex(font_->file.c_str(), size, font_->faceIndex);
        TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
        return face;
    };
    TTF_Font* measuring = openFace(100);
    ASSERT_NE(measuring, nullptr) << TTF_GetError();
    const int opened = OpenDescriptorsOn(font_->file);

    // A line of one colour is one piece, measured and drawn whole: single words, and lines of many words
    // with hanzi and digits mixed, which summed word by word come out narrower than drawn.
    const char* const texts[] = {"投掷骰子",       "当前积分：1234",         "Roll3dice!",
                                 "大满贯(x3)",     "已玩 21 局，完成 21 局", "大满贯达成率 0%",
                                 "一点  1.6 / 10%"};
    const int sizes[] = {12, 23, 36, 58, 100, 23};
    for (const char* text : texts) {
        for (const int size : sizes) {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(size));
            Text label;
            label.color = WHITE;
            label.SetText(text);
            int width = 0;
            TTF_SizeUTF8(measuring, text, &width, nullptr);
            const float fontSize = static_cast<float>(size);
            EXPECT_EQ(text_->Measure(text, fontSize).x, static_cast<float>(width) * (fontSize / 100.0f));

            TTF_Font* face = openFace(size);
            ASSERT_NE(face, nullptr) << TTF_GetError();
            TTF_SizeUTF8(face, text, &width, nullptr);
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(face, text, {255, 255, 255, 255});
            ASSERT_NE(glyphs, nullptr) << TTF_GetError();
            const LabelPicture picture = text_->Render(renderer, label, size, 4000);
            ASSERT_NE(picture.texture, nullptr);
            EXPECT_EQ(picture.width, width);
            EXPECT_EQ(picture.height, TTF_FontLineSkip(face));
            const int sharedWidth = std::min(picture.width, glyphs->w);
            const int sharedHeight = std::min(picture.height, glyphs->h);
            EXPECT_EQ(PicturePixels(renderer, picture.texture, sharedWidth, sharedHeight),
                      SurfacePixels(glyphs, sharedWidth, sharedHeight));
            SDL_FreeSurface(glyphs);
            TTF_CloseFont(face);
        }
    }
    EXPECT_EQ(OpenDescriptorsOn(font_->file), opened) << "no face is opened beyond the renderer's own";

    TTF_CloseFont(measuring);
    text_.reset(); // its textures go before the renderer
    EXPECT_EQ(OpenDescriptorsOn(font_->file), opened - 2) << "the renderer held one face";
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

// A fontconfig set-up that knows the Latin fonts alone, as on a system without a Chinese font; the
// fonts of the process's earlier searches come back with it.
class LatinFontsOnly {
public:
    LatinFontsOnly() {
        std::ofstream(folder_.Path() / "fonts.conf")
            << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << LATIN_FONTS << "</dir><cachedir>"
            << (folder_.Path() / "cache").string() << "</cachedir></fontconfig>\n";
        const char* old = std::getenv("FONTCONFIG_FILE");
        old_ = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("FONTCONFIG_FILE", (folder_.Path() / "fonts.conf").c_str(), 1);
    }
    LatinFontsOnly(const LatinFontsOnly&) = delete;
    LatinFontsOnly& operator=(const LatinFontsOnly&) = delete;
    ~LatinFontsOnly() {
        if (old_) {
            setenv("FONTCONFIG_FILE", old_->c_str(), 1);
        } else {
            unsetenv("FONTCONFIG_FILE");
        }
    }
    static constexpr const char* LATIN_FONTS = "/usr/share/fonts/truetype/dejavu";

private:
    testutil::TempFolder folder_;
    std::optional<std::string> old_;
};

// Without a Chinese font the labels still show their digits and Latin letters, from whatever sans-serif
// font there is, and leave out the hanzi rather than drawing boxes; the log names the package to install.
TEST(FallbackFont, DrawsTheDigitsAndLettersItHasWhenNoChineseFontIsFound) {
    if (!std::filesystem::is_directory(LatinFontsOnly::LATIN_FONTS)) {
        GTEST_SKIP() << "no Latin fonts in " << LatinFontsOnly::LATIN_FONTS << "; install fonts-dejavu-core";
    }
    const LatinFontsOnly latinOnly;
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    EXPECT_FALSE(FindChineseFont(true).has_value());
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 600, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    Log log;
    MemoryLogSink lines;
    log.AddSink(lines);
    auto text = std::make_unique<TextRenderer>(log);
    EXPECT_EQ(lines.Count(LogLevel::Error, "fonts-noto-cjk"), 1u);
    ASSERT_TRUE(text->HasFont());
    EXPECT_NE(text->Font().family.find("DejaVu"), std::string::npos) << text->Font().family;

    const auto picture = [&](const char* markup) {
        Text label;
        label.SetText(markup);
        return text->Render(renderer, label, 30, 600);
    };
    const LabelPicture digits = picture("0/63");
    ASSERT_NE(digits.texture, nullptr);
    EXPECT_GT(digits.width, 30);
    EXPECT_EQ(picture("大满贯 0/63").width, picture(" 0/63").width) << "the hanzi take no room";
    EXPECT_EQ(picture("当前积分：0\n 最高积分：<color=red>12</color>").height, 2 * digits.height)
        << "the line break stays";
    EXPECT_EQ(text->Measure("确定", 30).x, 0.0f);
    EXPECT_GT(text->Measure("Roll 3", 30).x, 30.0f);
    EXPECT_GT(picture("Bonus").width, 30) << "Latin letters are drawn";
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    Text twelve;
    twelve.SetText("12");
    LabelPainter(renderer, *text).Draw(twelve, {0, 0, 600, 200}, 1.0f, WHITE);
    EXPECT_GE(InkRows(target).first, 0) << "the digits are drawn";

    text.reset(); // its textures go before the renderer
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    TTF_Quit();
}

} // namespace
} // namespace engine::sdl2
