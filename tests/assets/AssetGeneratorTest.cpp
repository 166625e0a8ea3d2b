// Runs the asset generator and checks every picture and sound the game loads: present, decodable,
// of the right size and kind, not blank, and byte for byte the same on every run.
#include "RunProgram.h"
#include "TempFolder.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct PictureCase {
    const char* path;
    int width;
    int height;
    bool opaque; // backdrops and die faces cover their whole area
};

constexpr PictureCase PICTURES[] = {
    {"UI/MainMenu_slices/bg_2x.png", 1080, 1920, true},
    {"UI/MainMenu_slices/nightBG.png", 1080, 1920, true},
    {"UI/MainMenu_slices/logo_2x.png", 900, 420, false},
    {"UI/MainMenu_slices/nightLogo.png", 900, 420, false},
    {"UI/Dice/dice_1.png", 256, 256, true},
    {"UI/Dice/dice_2.png", 256, 256, true},
    {"UI/Dice/dice_3.png", 256, 256, true},
    {"UI/Dice/dice_4.png", 256, 256, true},
    {"UI/Dice/dice_5.png", 256, 256, true},
    {"UI/Dice/dice_6.png", 256, 256, true},
    {"UI/Game/selection_bg.png", 256, 96, false},
    {"UI/Game/selection_scale.png", 256, 96, false},
    {"UI/Game/button.png", 340, 136, false},
    {"UI/Game/category_button.png", 384, 104, false},
    {"UI/Game/roll_button.png", 480, 180, false},
    {"UI/Game/exit_button.png", 180, 180, false},
    {"UI/Game/booster_add.png", 264, 180, false},
    {"UI/Game/booster_double.png", 264, 180, false},
    {"UI/Game/panel.png", 512, 160, false},
    {"UI/Game/tip_panel.png", 480, 560, false},
    {"UI/Game/table_bg.png", 1080, 1920, true},
    // The pictures drawn whole, at the size a 540x960 window draws them.
    {"UI/MainMenu_slices/bg_2x@540x960.png", 540, 960, true},
    {"UI/MainMenu_slices/nightBG@540x960.png", 540, 960, true},
    {"UI/MainMenu_slices/logo_2x@450x210.png", 450, 210, false},
    {"UI/MainMenu_slices/nightLogo@450x210.png", 450, 210, false},
    {"UI/Game/table_bg@540x960.png", 540, 960, true},
    {"UI/Game/exit_button@90x90.png", 90, 90, false},
    {"UI/Game/booster_add@132x90.png", 132, 90, false},
    {"UI/Game/booster_double@132x90.png", 132, 90, false},
};

// Each half-size copy and the picture it was made from.
struct CopyCase {
    const char* copy;
    const char* picture;
};

constexpr CopyCase COPIES[] = {
    {"UI/MainMenu_slices/bg_2x@540x960.png", "UI/MainMenu_slices/bg_2x.png"},
    {"UI/MainMenu_slices/nightLogo@450x210.png", "UI/MainMenu_slices/nightLogo.png"},
    {"UI/Game/exit_button@90x90.png", "UI/Game/exit_button.png"},
};

struct SoundCase {
    const char* path;
    double minSeconds;
    double maxSeconds;
};

// The rattle lasts as long as the dice turn (2 s), to the sample.
constexpr double ROLL_SECONDS = 2.0;
constexpr double ONE_SAMPLE = 1.0 / 44100.0;
constexpr SoundCase SOUNDS[] = {{"Audio/Roll.wav", ROLL_SECONDS - ONE_SAMPLE, ROLL_SECONDS + ONE_SAMPLE},
                                {"Audio/Lock.wav", 0.04, 0.08}};

// The generator's exit code, or -1 when it did not exit normally (a crash, a sanitizer abort).
// Without a folder it runs with no argument at all.
int RunGenerator(const std::optional<fs::path>& folder) {
    std::vector<std::string> arguments;
    if (folder) {
        arguments.push_back(folder->string());
    }
    return testutil::RunProgram({.path = SIXDICE_ASSETGEN, .arguments = arguments}).exitCode;
}

void ExpectPicture(const fs::path& file, const PictureCase& expected) {
    cairo_surface_t* picture = cairo_image_surface_create_from_png(file.c_str());
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS) << file << " is not a readable PNG";
    EXPECT_EQ(cairo_image_surface_get_width(picture), expected.width);
    EXPECT_EQ(cairo_image_surface_get_height(picture), expected.height);
    EXPECT_EQ(cairo_image_surface_get_format(picture),
              expected.opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    std::set<std::uint32_t> colours;
    bool clear = false;
    bool solid = false;
    for (int y = 0; y < cairo_image_surface_get_height(picture); ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < cairo_image_surface_get_width(picture); ++x) {
            colours.insert(row[x]);
            clear = clear || (row[x] >> 24) == 0;
            solid = solid || (row[x] >> 24) >= 250;
        }
    }
    EXPECT_GT(colours.size(), 50u) << "a flat picture: was anything drawn?";
    if (!expected.opaque) {
        EXPECT_TRUE(clear) << "a cut-out picture should have transparent surroundings";
        EXPECT_TRUE(solid) << "a cut-out picture should have a solid body";
    }
    cairo_surface_destroy(picture);
}

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

SurfacePtr ReadPng(const fs::path& file) {
    return {cairo_image_surface_create_from_png(file.c_str()), &cairo_surface_destroy};
}

// Premultiplied channel `shift` of pixel (x, y).
int Channel(cairo_surface_t* picture, int x, int y, int shift) {
    const unsigned char* row = cairo_image_surface_get_data(picture) +
                               static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(picture);
    const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
    return static_cast<int>((pixel >> shift) & 0xFFu);
}

// Every pixel of the copy is the average of the 2x2 block of the picture it covers.
void ExpectHalfOf(const fs::path& copyFile, const fs::path& pictureFile) {
    const SurfacePtr copy = ReadPng(copyFile);
    const SurfacePtr picture = ReadPng(pictureFile);
    ASSERT_EQ(cairo_surface_status(copy.get()), CAIRO_STATUS_SUCCESS) << copyFile;
    ASSERT_EQ(cairo_surface_status(picture.get()), CAIRO_STATUS_SUCCESS) << pictureFile;
    int worst = 0;
    for (int y = 0; y < cairo_image_surface_get_height(copy.get()); ++y) {
        for (int x = 0; x < cairo_image_surface_get_width(copy.get()); ++x) {
            for (const int shift : {0, 8, 16, 24}) {
                const int block = Channel(picture.get(), 2 * x, 2 * y, shift) +
                                  Channel(picture.get(), 2 * x + 1, 2 * y, shift) +
                                  Channel(picture.get(), 2 * x, 2 * y + 1, shift) +
                                  Channel(picture.get(), 2 * x + 1, 2 * y + 1, shift);
                worst = std::max(worst, std::abs(Channel(copy.get(), x, y, shift) - (block + 2) / 4));
            }
        }
    }
    EXPECT_LE(worst, 2) << "the copy is not the picture at half size";
}

std::optional<std::string> ReadAll(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = count; i-- > 0;) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// The 16-bit samples after the 44-byte header of a mono PCM file.
std::vector<int> SamplesOf(const std::string& bytes) {
    std::vector<int> samples;
    for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
        samples.push_back(static_cast<std::int16_t>(LittleEndian(bytes, at, 2)));
    }
    return samples;
}

// The root mean square of the samples between two times, in seconds.
double Loudness(const std::vector<int>& samples, double from, double to) {
    const auto first = static_cast<std::size_t>(from * 44100.0);
    const auto last = std::min(samples.size(), static_cast<std::size_t>(to * 44100.0));
    double sum = 0.0;
    for (std::size_t i = first; i < last; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : 0.0;
}

void ExpectSound(const fs::path& file, const SoundCase& expected) {
    const std::optional<std::string> bytes = ReadAll(file);
    ASSERT_TRUE(bytes.has_value()) << file << " is missing";
    ASSERT_GE(bytes->size(), 44u);
    ASSERT_EQ(bytes->substr(0, 4), "RIFF");
    ASSERT_EQ(bytes->substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(LittleEndian(*bytes, 4, 4), bytes->size() - 8) << "RIFF size";
    EXPECT_EQ(LittleEndian(*bytes, 20, 2), 1u) << "PCM";
    EXPECT_EQ(LittleEndian(*bytes, 22, 2), 1u) << "mono";
    EXPECT_EQ(LittleEndian(*bytes, 24, 4), 44100u) << "sample rate";
    EXPECT_EQ(LittleEndian(*bytes, 34, 2), 16u) << "bits per sample";
    ASSERT_EQ(bytes->substr(36, 4), "data");
    const std::uint32_t dataBytes = LittleEndian(*bytes, 40, 4);
    ASSERT_EQ(dataBytes, bytes->size() - 44);
    const double seconds = dataBytes / 2.0 / 44100.0;
    EXPECT_GE(seconds, expected.minSeconds);
    EXPECT_LE(seconds, expected.maxSeconds);
    const std::vector<int> samples = SamplesOf(*bytes);
    int peak = 0;
    for (const int sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    EXPECT_GT(peak, 8000) << "too quiet to hear";
    EXPECT_LT(peak, 32767) << "clipped";
    EXPECT_LT(std::abs(samples.front()), 500) << "starts with a pop";
    EXPECT_LT(std::abs(samples.back()), 100) << "ends with a pop";
}

void ExpectEveryAsset(const fs::path& root) {
    for (const PictureCase& picture : PICTURES) {
        SCOPED_TRACE(picture.path);
        ExpectPicture(root / picture.path, picture);
    }
    for (const SoundCase& sound : SOUNDS) {
        SCOPED_TRACE(sound.path);
        ExpectSound(root / sound.path, sound);
    }
}

std::set<fs::path> FilesUnder(const fs::path& root) {
    std::set<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files.insert(fs::relative(entry.path(), root));
        }
    }
    return files;
}

class AssetGeneratorTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        scratch.emplace();
        output = scratch->Path() / "first"; // the generator makes the folder itself
        exitCode = RunGenerator(output);
    }
    static void TearDownTestSuite() { scratch.reset(); }
    void SetUp() override { ASSERT_EQ(exitCode, 0) << "sixdice_assetgen failed on " << output; }

    static inline std::optional<testutil::TempFolder> scratch;
    static inline fs::path output;
    static inline int exitCode = -1;
};

TEST_F(AssetGeneratorTest, WritesEveryPictureAndSoundTheGameLoads) {
    ExpectEveryAsset(output);
}

// Knocks all through the turn, not a short rattle padded with silence: each stretch of the roll is
// heard, and each is quieter than the one before as the dice slow down and settle.
TEST_F(AssetGeneratorTest, RollRattlesThroughTheTurnAndFadesAsTheDiceSettle) {
    const std::optional<std::string> bytes = ReadAll(output / "Audio/Roll.wav");
    ASSERT_TRUE(bytes.has_value());
    const std::vector<int> samples = SamplesOf(*bytes);
    double louder = Loudness(samples, 0.0, 0.5);
    for (const double from : {0.5, 1.0, 1.5}) {
        SCOPED_TRACE(from);
        const double loudness = Loudness(samples, from, from + 0.4);
        EXPECT_GT(loudness, 60.0) << "silent while the dice still turn";
        EXPECT_LT(loudness, louder) << "the rattle does not fade";
        louder = loudness;
    }
}

TEST_F(AssetGeneratorTest, CopiesArePicturesAtHalfSize) {
    for (const CopyCase& copy : COPIES) {
        SCOPED_TRACE(copy.copy);
        ExpectHalfOf(output / copy.copy, output / copy.picture);
    }
}

TEST_F(AssetGeneratorTest, DrawsTheSameFilesOnEveryRun) {
    const testutil::TempFolder scratchSecond;
    const fs::path second = scratchSecond.Path() / "second";
    ASSERT_EQ(RunGenerator(second), 0);
    const std::set<fs::path> files = FilesUnder(output);
    ASSERT_EQ(files, FilesUnder(second));
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        EXPECT_EQ(ReadAll(output / file), ReadAll(second / file));
    }
}

TEST(AssetGeneratorFailureTest, ExitsWithAnErrorWhenItCannotWriteOrHasNoFolder) {
    const testutil::TempFolder scratchBlocker;
    const fs::path blocker = scratchBlocker.Path() / "blocker";
    std::ofstream(blocker) << "a file where a folder should be";
    EXPECT_EQ(RunGenerator(blocker / "out"), 1);
    EXPECT_EQ(RunGenerator(std::nullopt), 2);
}

// The game loads the committed copies: they must be complete too, not only the generator's output.
TEST(CommittedAssetsTest, AreCompleteAndValid) {
    ExpectEveryAsset(SIXDICE_ASSETS_DIR);
}

} // namespace
