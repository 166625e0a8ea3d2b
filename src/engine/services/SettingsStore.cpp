// Loading, validating and atomically saving the settings file.
#include "engine/services/SettingsStore.h"

#include "engine/services/AtomicFile.h"

#include <fmt/format.h>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

bool IsInt32(const nlohmann::json& value) {
    if (!value.is_number_integer()) {
        return false;
    }
    const auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<std::int32_t>::min() &&
           number <= std::numeric_limits<std::int32_t>::max();
}

// The first "<file>.bad", "<file>.bad1", ... that does not exist yet.
std::filesystem::path AsideName(const std::filesystem::path& file) {
    for (int attempt = 0;; ++attempt) {
        std::filesystem::path aside = file;
        aside += attempt == 0 ? ".bad" : fmt::format(".bad{}", attempt);
        std::error_code error;
        if (!std::filesystem::exists(aside, error) && !error) {
            return aside;
        }
    }
}

} // namespace

SettingsStore::SettingsStore(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {
    Load();
}

std::int32_t SettingsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

void SettingsStore::SetInt(std::string_view key, std::int32_t value) {
    values_.insert_or_assign(std::string(key), value);
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

void SettingsStore::Load() {
    std::error_code error;
    if (!std::filesystem::exists(file_, error)) {
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    if (!in || in.bad()) {
        SetAside("it cannot be read");
        return;
    }
    const auto json = nlohmann::json::parse(content.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        SetAside("it is not a JSON object");
        return;
    }
    for (const auto& [key, value] : json.items()) {
        if (!IsInt32(value)) {
            values_.clear();
            SetAside(fmt::format("the value of \"{}\" is not a 32-bit integer", key));
            return;
        }
        values_[key] = value.get<std::int32_t>();
    }
}

void SettingsStore::SetAside(const std::string& reason) {
    const std::filesystem::path aside = AsideName(file_);
    std::error_code error;
    std::filesystem::rename(file_, aside, error);
    if (error) {
        log_.Warning(fmt::format(
            "Settings file {} is unusable ({}); using defaults. It could not be renamed aside: {}",
            file_.string(), reason, error.message()));
        return;
    }
    log_.Warning(fmt::format("Settings file {} is unusable ({}); using defaults. It was kept as {}",
                             file_.string(), reason, aside.string()));
}

bool SettingsStore::Save() {
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        json[key] = value;
    }
    const std::string failure = WriteFileAtomically(file_, json.dump(2) + "\n");
    if (!failure.empty()) {
        log_.Error(fmt::format("Cannot save settings ({}); the values are kept in memory only", failure));
        return false;
    }
    return true;
}

} // namespace engine
