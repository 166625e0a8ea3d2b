// The checked reading of a scene object's fields and of its components' settings, shared by the engine's
// components and the game's own: a missing field takes its default, anything else that is not what the
// field needs is a SceneFileError naming the object and the field.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// A scene file that cannot be read or describes something impossible; the message names the object.
struct SceneFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The values a numeric field accepts, both ends included.
struct NumberRange {
    double min;
    double max;
};

class SceneFields {
public:
    // The fields of `settings` (a JSON object) on the scene object at `objectPath`. `prefix` names the
    // component they belong to in messages ("rect" gives "rect.size"); it is empty for the object's own.
    SceneFields(const nlohmann::json& settings, std::string objectPath, std::string prefix = {});

    bool Has(const char* key) const;
    bool Bool(const char* key, bool fallback) const;
    std::string String(const char* key, std::string fallback) const;
    float Number(const char* key, float fallback, NumberRange range) const;
    std::int32_t WholeNumber(const char* key, std::int32_t fallback, std::int32_t min,
                             std::int32_t max) const;
    // A list of as many numbers as one of `counts` allows, each in `range`; empty when the field is absent.
    std::vector<float> Numbers(const char* key, std::initializer_list<std::size_t> counts,
                               NumberRange range) const;
    std::vector<std::string> Strings(const char* key) const;
    // A list of anything, read in place; an empty list when the field is absent.
    const nlohmann::json& List(const char* key) const;
    // The settings of the component `key`, when the object has one.
    std::optional<SceneFields> Component(const char* key) const;

    // Throws the error for field `key`, e.g. Fail("dice", "names ...").
    [[noreturn]] void Fail(const char* key, const std::string& problem) const;
    const std::string& ObjectPath() const { return objectPath_; }

private:
    const nlohmann::json* Find(const char* key) const;
    std::string FieldName(const char* key) const;

    const nlohmann::json* settings_;
    std::string objectPath_;
    std::string prefix_;
};

} // namespace engine
