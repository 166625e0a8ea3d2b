// Resource lookup, the material file format and the per-path cache.
#include "engine/services/Resources.h"

#include "engine/services/files/RegularFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <system_error>

namespace engine {
namespace {

// Returns the cached resource for `path`, or makes it with `load` and caches it when it loaded.
template <class T, class Load>
std::shared_ptr<T> Cached(std::map<std::string, std::shared_ptr<T>, std::less<>>& cache,
                          std::string_view path, Load&& load) {
    if (const auto found = cache.find(path); found != cache.end()) {
        // A hit shares ownership with the cache, so a change made through one pointer is seen by
        // every holder of that path's resource.
        return found->second;
    }
    std::shared_ptr<T> loaded = load();
    // A failed load is not remembered: the next request searches the disk and logs its warning
    // again, and succeeds if the file has appeared by then.
    if (loaded) {
        cache.emplace(std::string(path), loaded);
    }
    return loaded;
}

// "Materials/Normal" gives "Normal"; a path without a slash is returned whole.
std::string LastName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Material files are small; anything larger is not one.
constexpr std::size_t MAX_MATERIAL_BYTES = 64 * 1024;

constexpr std::array<const char*, 1> MATERIAL_EXTENSIONS = {".json"};
// The order is the preference: with both a .png and a .jpg under one path, the .png is taken.
constexpr std::array<const char*, 4> PICTURE_EXTENSIONS = {".png", ".jpg", ".jpeg", ".bmp"};
constexpr std::array<const char*, 3> AUDIO_CLIP_EXTENSIONS = {".wav", ".ogg", ".mp3"};

// Three channels mean an opaque color, with alpha 1. The output is written only after every
// channel has passed, so a rejected value leaves the caller's color as it was.
bool ReadColor(const nlohmann::json& value, Color& color) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
        return false;
    }
    for (const auto& channel : value) {
        // Channels are fractions; a huge number would not even convert to float.
        if (!channel.is_number() || !(channel.get<double>() >= 0.0 && channel.get<double>() <= 1.0)) {
            return false;
        }
    }
    color = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
             value.size() == 4 ? value[3].get<float>() : 1.0f};
    return true;
}

} // namespace

// The log is kept by reference and must outlive this object.
Resources::Resources(std::filesystem::path assetsFolder, Log& log)
    : assetsFolder_(std::move(assetsFolder)), log_(log) {}

std::filesystem::path Resources::FindFile(std::string_view path,
                                          std::span<const char* const> extensions) const {
    for (const char* extension : extensions) {
        // The extension is appended as text, not substituted, so a dot in the name survives:
        // "dice.v2" becomes "dice.v2.json".
        std::filesystem::path file = assetsFolder_ / std::filesystem::path(std::string(path) + extension);
        std::error_code error;
        // With an error code the check does not throw; a file that cannot be examined counts as
        // absent and the next extension is tried.
        if (std::filesystem::is_regular_file(file, error)) {
            return file;
        }
    }
    return {};
}

// Needs at least one extension, since the first completes the path. With three, the loop adds ",
// .ogg" at index 1 and " or .mp3" at index 2; with one it adds nothing.
std::string Resources::DescribeFiles(std::string_view path, std::span<const char* const> extensions) const {
    std::string files = (assetsFolder_ / std::filesystem::path(std::string(path) + extensions[0])).string();
    for (std::size_t i = 1; i < extensions.size(); ++i) {
        files += (i + 1 == extensions.size() ? " or " : ", ") + std::string(extensions[i]);
    }
    return files;
}

std::string Resources::MaterialFile(std::string_view path) const {
    return DescribeFiles(path, MATERIAL_EXTENSIONS);
}

std::string Resources::AudioClipFiles(std::string_view path) const {
    return DescribeFiles(path, AUDIO_CLIP_EXTENSIONS);
}

std::shared_ptr<Material> Resources::LoadMaterial(std::string_view path) {
    return Cached(materials_, path, [&] { return ReadMaterial(path); });
}

std::shared_ptr<Material> Resources::ReadMaterial(std::string_view path) {
    const std::filesystem::path file = FindFile(path, MATERIAL_EXTENSIONS);
    if (file.empty()) {
        log_.Warning(fmt::format("Material not found: {}", path));
        return nullptr;
    }
    const RegularFileRead read = ReadRegularFile(file, MAX_MATERIAL_BYTES);
    // The last argument turns parse exceptions off: malformed text gives a discarded value, which
    // the check below rejects.
    const auto json = nlohmann::json::parse(read.content, nullptr, false);
    // Starts from the defaults, so a key left out of the file keeps its value: white, no texture,
    // and a glow with alpha 0.
    auto material = std::make_shared<Material>(Material{LastName(path), WHITE, ""});
    // The order matters: the object test comes before the key lookups, and each lookup is guarded
    // by contains, because reading a missing key of a const object is not allowed. ReadColor fills
    // the material as it goes, so a good color followed by a bad glow leaves it half filled; it is
    // then dropped, not returned.
    const bool valid = !json.is_discarded() && json.is_object() &&
                       (!json.contains("color") || ReadColor(json["color"], material->color)) &&
                       (!json.contains("glow") || ReadColor(json["glow"], material->glow)) &&
                       (!json.contains("texture") || json["texture"].is_string());
    if (!valid) {
        log_.Warning(fmt::format("Material {} is not valid: expected {{\"color\": [r, g, b, a], \"texture\": "
                                 "path, \"glow\": [r, g, b, a]}}",
                                 file.string()));
        return nullptr;
    }
    if (json.contains("texture")) {
        // Only the path is stored; whether such a picture exists is not checked here.
        material->texture = json["texture"].get<std::string>();
    }
    return material;
}

std::shared_ptr<Texture> Resources::LoadPicture(std::string_view path) {
    return Cached(pictures_, path, [&]() -> std::shared_ptr<Texture> {
        const std::filesystem::path file = FindFile(path, PICTURE_EXTENSIONS);
        if (file.empty()) {
            log_.Warning(fmt::format("Picture not found: {}", path));
            return nullptr;
        }
        // Just the name and the file found are recorded, without opening the file, so damaged
        // contents do not show up at this point.
        return std::make_shared<Texture>(Texture{LastName(path), file});
    });
}

// Cached under the path without its extension, so the file chosen on the first successful load
// stays in use even if a preferred format appears later.
std::shared_ptr<AudioClip> Resources::LoadAudioClip(std::string_view path) {
    return Cached(clips_, path, [&]() -> std::shared_ptr<AudioClip> {
        const std::filesystem::path file = FindFile(path, AUDIO_CLIP_EXTENSIONS);
        if (file.empty()) {
            log_.Warning(fmt::format("Audio clip not found: {}", path));
            return nullptr;
        }
        return std::make_shared<AudioClip>(AudioClip{LastName(path), file});
    });
}

} // namespace engine
