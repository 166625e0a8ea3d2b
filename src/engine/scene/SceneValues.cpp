// Reading and writing the scene file's vectors, colours, numbers and object paths.
#include "engine/scene/SceneValues.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace engine {

void ReadVec2(const SceneFields& fields, const char* key, Vec2& out, NumberRange range) {
    // The braces list the accepted lengths, and an empty result stands for a missing field, so
    // indexing is reached only with both numbers present.
    if (const auto v = fields.Numbers(key, {2}, range); !v.empty()) {
        out = {v[0], v[1]};
    }
}

void ReadVec3(const SceneFields& fields, const char* key, Vec3& out, NumberRange range) {
    if (const auto v = fields.Numbers(key, {3}, range); !v.empty()) {
        out = {v[0], v[1], v[2]};
    }
}

void ReadColor(const SceneFields& fields, Color& out) {
    if (const auto v = fields.Numbers("color", {3, 4}, FRACTIONS); !v.empty()) {
        // Three channels mean an opaque colour: [1, 0, 0] becomes 1, 0, 0 with alpha 1.
        out = {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
    }
}

nlohmann::json TidyNumber(float value) {
    constexpr float LARGEST_WHOLE = 1e9f;
    // The bound keeps the cast well inside the integer's range; 2.0f is written as 2, while 0.5f
    // and anything from 1e9 up go on to the decimal path.
    if (std::abs(value) < LARGEST_WHOLE && std::floor(value) == value) {
        return static_cast<std::int64_t>(value);
    }
    char digits[32];
    // to_chars gives the shortest digits that read back as the same float, and parsing those as a
    // double gives JSON a value that prints just as short. One byte is held back for the
    // terminator strtod needs.
    const auto end = std::to_chars(digits, digits + sizeof digits - 1, value).ptr;
    *end = '\0';
    return std::strtod(digits, nullptr);
}

nlohmann::json NumberList(Vec2 v) {
    return {TidyNumber(v.x), TidyNumber(v.y)};
}

nlohmann::json NumberList(Vec3 v) {
    return {TidyNumber(v.x), TidyNumber(v.y), TidyNumber(v.z)};
}

nlohmann::json NumberList(Color c) {
    return {TidyNumber(c.r), TidyNumber(c.g), TidyNumber(c.b), TidyNumber(c.a)};
}

std::string ScenePathOf(const SceneObject& object) {
    const SceneObject* parent = object.Parent();
    return parent ? ScenePathOf(*parent) + "/" + object.Name() : object.Name();
}

SceneObject* FindScenePath(const Scene& scene, const std::string& path) {
    // For "DiceList/1" the slash is at 8, so "DiceList" is looked up in the scene and "1" below
    // it. Without a slash, substr takes the whole path and the object found is the answer. For
    // "A/B/C" FindChild receives "B/C".
    const std::size_t slash = path.find('/');
    SceneObject* top = scene.Find(path.substr(0, slash));
    return top && slash != std::string::npos ? top->FindChild(path.substr(slash + 1)) : top;
}

} // namespace engine
