// Resources loaded by path from the assets folder: materials, pictures and audio clips.
// "Materials/Normal" is assets/Materials/Normal.json; pictures and clips are found by path with any
// of their usual extensions. A missing or broken resource is "not loaded" (nullptr) and logged.
#pragma once

#include "engine/core/Color.h"
#include "engine/services/Log.h"

#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// A surface look, compared by name. The backend draws `color`, modulating `texture` when there is one.
struct Material {
    std::string name;
    Color color = WHITE;
    std::string texture;                // a picture's resource path, empty for none
    Color glow{1.0f, 1.0f, 1.0f, 0.0f}; // a halo drawn around the object; alpha 0 for none
};

// A picture file; the backend decodes it.
struct Texture {
    std::string name;
    std::filesystem::path file;
};

// A sound file; the audio device decodes it.
struct AudioClip {
    std::string name;
    std::filesystem::path file;
};

class Resources {
public:
    Resources(std::filesystem::path assetsFolder, Log& log);

    // Each path is loaded once; later loads give the same object.
    std::shared_ptr<Material> LoadMaterial(std::string_view path);
    std::shared_ptr<Texture> LoadPicture(std::string_view path);
    std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path);
    const std::filesystem::path& AssetsFolder() const { return assetsFolder_; }

    // Where a resource is looked for, for a message on a missing one: "<assets>/Materials/Normal.json",
    // "<assets>/Audio/Roll.wav, .ogg or .mp3".
    std::string MaterialFile(std::string_view path) const;
    std::string AudioClipFiles(std::string_view path) const;

private:
    std::filesystem::path FindFile(std::string_view path, std::span<const char* const> extensions) const;
    std::string DescribeFiles(std::string_view path, std::span<const char* const> extensions) const;
    std::shared_ptr<Material> ReadMaterial(std::string_view path);

    std::filesystem::path assetsFolder_;
    Log& log_;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> pictures_;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
};

} // namespace engine
