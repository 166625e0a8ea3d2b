// The persistent key-value store of 32-bit integer settings, kept as a JSON object in one file.
// A missing file is an empty store. A file that cannot be read, is larger than 1 MiB or is not a JSON
// object of 32-bit integers gives the defaults, a warning, and is renamed aside so that the next save
// cannot lose it; when it cannot be renamed aside, saves leave it alone. What is not a regular file (a
// FIFO, a device, a folder) is never read, renamed or replaced: defaults and a warning.
#pragma once

#include "engine/services/Log.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class SettingsStore {
public:
    SettingsStore(std::filesystem::path file, Log& log);

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    void SetInt(std::string_view key, std::int32_t value);
    bool HasKey(std::string_view key) const;
    // For a key whose meaning forbids some values (a score is never negative): a loaded value below
    // `minimum` makes the file unusable, as a value that is not a 32-bit integer does. Call it before
    // setting values, since an unusable file's values are all dropped.
    void RequireAtLeast(std::string_view key, std::int32_t minimum);
    // Writes the store atomically. On failure logs an error, keeps the values in memory and returns false.
    bool Save();
    const std::filesystem::path& File() const { return file_; }

private:
    void Load();
    void SetAside(const std::string& reason);

    std::filesystem::path file_;
    Log& log_;
    std::map<std::string, std::int32_t, std::less<>> values_;
    // An unusable file that could not be renamed aside: replacing it would lose what it holds.
    bool unusableFileInPlace_ = false;
};

} // namespace engine
