// Reading scene fields with their types and ranges checked before any value reaches a component.
#include "engine/scene/SceneFields.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using nlohmann::json;

// The typed getters follow one path: Find looks the key up, a missing field gives the fallback or
// an empty result, and a present one is checked before it is converted. A failed check goes to
// Fail, which throws, so the conversions after it run only on values of the right type. Messages
// carry the object's path and the field's dotted name, which FieldName builds from the prefix.
// Settings are held by pointer, so the JSON must outlive each SceneFields made from it.
bool InRange(const json& value, NumberRange range) {
    if (!value.is_number()) {
        return false;
    }
    const double number = value.get<double>();
    return number >= range.min && number <= range.max; // false for NaN too
}

std::string RangeText(NumberRange range) {
    return fmt::format("from {} to {}", range.min, range.max);
}

// Joins the allowed counts for the message: {2, 4} gives "2 or 4".
std::string CountText(std::initializer_list<std::size_t> counts) {
    std::string text;
    for (const std::size_t count : counts) {
        text += (text.empty() ? "" : " or ") + std::to_string(count);
    }
    return text;
}

// Static, so that List can return a reference that stays valid after the call.
const json& EmptyList() {
    static const json empty = json::array();
    return empty;
}

} // namespace

SceneFields::SceneFields(const json& settings, std::string objectPath, std::string prefix)
    : settings_(&settings), objectPath_(std::move(objectPath)), prefix_(std::move(prefix)) {
    if (!settings.is_object()) {
        throw SceneFileError("scene object '" + objectPath_ + "': field '" + prefix_ + "' needs an object");
    }
}

// A field set to JSON null is found, so the getters reject it rather than use the fallback.
const json* SceneFields::Find(const char* key) const {
    const auto found = settings_->find(key);
    return found == settings_->end() ? nullptr : &*found;
}

std::string SceneFields::FieldName(const char* key) const {
    return prefix_.empty() ? key : prefix_ + "." + key;
}

void SceneFields::Fail(const char* key, const std::string& problem) const {
    throw SceneFileError("scene object '" + objectPath_ + "': field '" + FieldName(key) + "' " + problem);
}

bool SceneFields::Has(const char* key) const {
    return Find(key) != nullptr;
}

bool SceneFields::Bool(const char* key, bool fallback) const {
    const json* value = Find(key);
    if (value && !value->is_boolean()) {
        Fail(key, "needs true or false");
    }
    return value ? value->get<bool>() : fallback;
}

std::string SceneFields::String(const char* key, std::string fallback) const {
    const json* value = Find(key);
    if (value && !value->is_string()) {
        Fail(key, "needs a string");
    }
    return value ? value->get<std::string>() : std::move(fallback);
}

float SceneFields::Number(const char* key, float fallback, NumberRange range) const {
    const json* value = Find(key);
    if (value && !InRange(*value, range)) {
        Fail(key, "needs a number " + RangeText(range));
    }
    // The range was checked on the double; narrowing to float afterwards may round the value.
    return value ? static_cast<float>(value->get<double>()) : fallback;
}

std::int32_t SceneFields::WholeNumber(const char* key, std::int32_t fallback, std::int32_t min,
                                      std::int32_t max) const {
    const json* value = Find(key);
    const NumberRange range{static_cast<double>(min), static_cast<double>(max)};
    // InRange comes first, as get<double>() throws on a value that is not a number. 3.0 passes as
    // a whole number and 3.5 fails. Both int32 limits are exact in a double, so the cast below
    // cannot overflow.
    if (value && (!InRange(*value, range) || std::trunc(value->get<double>()) != value->get<double>())) {
        Fail(key, "needs a whole number " + RangeText(range));
    }
    return value ? static_cast<std::int32_t>(value->get<double>()) : fallback;
}

std::vector<float> SceneFields::Numbers(const char* key, std::initializer_list<std::size_t> counts,
                                        NumberRange range) const {
    const json* value = Find(key);
    if (!value) {
        return {};
    }
    // The array test is needed besides the count: size() is 1 for a plain number or string, which
    // could match an allowed count.
    const bool counted =
        value->is_array() && std::find(counts.begin(), counts.end(), value->size()) != counts.end();
    if (!counted ||
        !std::all_of(value->begin(), value->end(), [&](const json& v) { return InRange(v, range); })) {
        Fail(key, "needs " + CountText(counts) + " numbers " + RangeText(range));
    }
    std::vector<float> numbers;
    for (const json& number : *value) {
        numbers.push_back(static_cast<float>(number.get<double>()));
    }
    return numbers;
}

std::vector<std::string> SceneFields::Strings(const char* key) const {
    const json* value = Find(key);
    if (!value) {
        return {};
    }
    if (!value->is_array() ||
        !std::all_of(value->begin(), value->end(), [](const json& v) { return v.is_string(); })) {
        Fail(key, "needs a list of strings");
    }
    return value->get<std::vector<std::string>>();
}

const json& SceneFields::List(const char* key) const {
    const json* value = Find(key);
    if (value && !value->is_array()) {
        Fail(key, "needs a list");
    }
    return value ? *value : EmptyList();
}

std::optional<SceneFields> SceneFields::Component(const char* key) const {
    const json* value = Find(key);
    // The SceneFields constructor throws when the value is not an object. Passing the full field
    // name as the prefix keeps nested messages complete: "rect" read under the prefix "a" reports
    // "a.rect.size".
    return value ? std::optional<SceneFields>(std::in_place, *value, objectPath_, FieldName(key))
                 : std::nullopt;
}

} // namespace engine
