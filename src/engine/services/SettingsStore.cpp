// Loading, validating and atomically saving the settings file.
#include "engine/services/SettingsStore.h"

#include "engine/services/files/AtomicFile.h"
#include "engine/services/files/RegularFile.h"

#include <fmt/format.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

namespace engine {
namespace {

// Far more than any settings this game writes; a larger file is treated as broken, not read.
constexpr std::size_t MAX_SETTINGS_BYTES = 1024 * 1024;
// "<file>.bad", "<file>.bad1", … "<file>.bad999": beyond that a broken file stays where it is.
constexpr int MAX_ASIDE_NAMES = 1000;

bool IsInt32(const nlohmann::json& value) {
    constexpr std::int32_t MIN = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_unsigned()) { // read as signed, 18446744073709551615 would be -1
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(MAX);
    }
    if (!value.is_number_integer()) {
        return false;
    }
    const auto number = value.get<std::int64_t>();
    return number >= MIN && number <= MAX;
}

std::string Quoted(std::string_view key) {
    return nlohmann::json(key).dump();
}

std::string NotInt32(std::string_view key) {
    return fmt::format("the value of {} is not a 32-bit integer", Quoted(key));
}

struct ParsedSettings {
    std::map<std::string, std::int32_t, std::less<>> values;
    std::string problem; // what makes the file unusable, naming the key of a bad value; empty when fine
};

ParsedSettings Parse(const std::string& content) {
    // The parser reports a number too large even for a double without saying whose value it was.
    std::string outerKey;
    const nlohmann::json::parser_callback_t noteOuterKey =
        [&outerKey](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
            if (event == nlohmann::json::parse_event_t::key && depth == 1) {
                outerKey = parsed.get<std::string>();
            }
            return true;
        };
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(content, noteOuterKey);
    } catch (const nlohmann::json::out_of_range&) { // a number overflow
        return {{}, outerKey.empty() ? "it is not a JSON object" : NotInt32(outerKey)};
    } catch (const nlohmann::json::exception&) {
        return {{}, "it is not a JSON object"};
    }
    if (!json.is_object()) {
        return {{}, "it is not a JSON object"};
    }
    ParsedSettings parsed;
    for (const auto& [key, value] : json.items()) {
        if (!IsInt32(value)) {
            return {{}, NotInt32(key)};
        }
        parsed.values[key] = value.get<std::int32_t>();
    }
    return parsed;
}

struct AsideName {
    std::filesystem::path name; // empty when none can be had
    std::string problem;
};

// The first of the aside names that is free.
AsideName FindAsideName(const std::filesystem::path& file) {
    for (int attempt = 0; attempt < MAX_ASIDE_NAMES; ++attempt) {
        std::filesystem::path aside = file;
        aside += attempt == 0 ? ".bad" : fmt::format(".bad{}", attempt);
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::symlink_status(aside, error);
        if (status.type() == std::filesystem::file_type::not_found) {
            return {aside, {}};
        }
        if (error) { // e.g. a name too long for the system: the next ones are longer still
            return {{}, error.message()};
        }
    }
    return {{}, fmt::format("{} names ending in .bad are taken", MAX_ASIDE_NAMES)};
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

void SettingsStore::RequireAtLeast(std::string_view key, std::int32_t minimum) {
    const auto found = values_.find(key);
    if (found != values_.end() && found->second < minimum) {
        SetAside(fmt::format("the value of {} is {}, less than {}", Quoted(key), found->second, minimum));
    }
}

void SettingsStore::Load() {
    using Status = RegularFileRead::Status;
    const RegularFileRead read = ReadRegularFile(file_, MAX_SETTINGS_BYTES);
    if (read.status == Status::Missing) {
        return;
    }
    if (read.status == Status::NotRegular) {
        // It holds no settings of ours, and a pipe or device there is someone's on purpose: left as it
        // is (the atomic save refuses to replace it too).
        log_.Warning(fmt::format("Settings file {} is unusable ({}); using defaults. It is left as it is",
                                 file_.string(), read.problem));
        return;
    }
    if (read.status != Status::Read) {
        SetAside(read.problem);
        return;
    }
    ParsedSettings parsed = Parse(read.content);
    if (!parsed.problem.empty()) {
        SetAside(parsed.problem);
        return;
    }
    values_ = std::move(parsed.values);
}

void SettingsStore::SetAside(const std::string& reason) {
    values_.clear();
    const std::string unusable =
        fmt::format("Settings file {} is unusable ({}); using defaults.", file_.string(), reason);
    AsideName aside = FindAsideName(file_);
    if (!aside.name.empty()) {
        std::error_code error;
        std::filesystem::rename(file_, aside.name, error);
        if (!error) {
            log_.Warning(fmt::format("{} It was kept as {}", unusable, aside.name.string()));
            return;
        }
        if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) {
            log_.Warning(unusable); // nothing there to keep, e.g. the data folder is a file
            return;
        }
        aside.problem = error.message();
    }
    unusableFileInPlace_ = true;
    log_.Warning(fmt::format("{} It could not be renamed aside ({}), so saves leave it as it is", unusable,
                             aside.problem));
}

bool SettingsStore::Save() {
    if (unusableFileInPlace_) {
        log_.Error(fmt::format("Cannot save settings (the unusable file {} is kept in place); the values are "
                               "kept in memory only",
                               file_.string()));
        return false;
    }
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
