// The values a scene file holds, read and written the same way by every component format: vectors and
// colours as lists of numbers, floats in their shortest decimal form, objects by their path.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Scene.h"
#include "engine/core/Vector.h"
#include "engine/scene/SceneFields.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

// Positions, sizes, angles and scales: far beyond any scene, and exact enough as floats.
inline constexpr double MAX_EXTENT = 1e6;
inline constexpr NumberRange ANY_EXTENT{-MAX_EXTENT, MAX_EXTENT};
inline constexpr NumberRange SIZES{0, MAX_EXTENT};
inline constexpr NumberRange FRACTIONS{0, 1}; // colour channels and anchors

// Each sets `out` from the field when it is there; a missing field leaves `out` as it is.
void ReadVec2(const SceneFields& fields, const char* key, Vec2& out, NumberRange range = ANY_EXTENT);
void ReadVec3(const SceneFields& fields, const char* key, Vec3& out, NumberRange range = ANY_EXTENT);
// The "color" field: three channels, or four with alpha.
void ReadColor(const SceneFields& fields, Color& out);

// A float as its shortest decimal form, so that 0.1f is written 0.1 rather than 0.10000000149011612,
// and a whole number without a fraction.
nlohmann::json TidyNumber(float value);
nlohmann::json NumberList(Vec2 v);
nlohmann::json NumberList(Vec3 v);
nlohmann::json NumberList(Color c);

// The path of an object from its top-level ancestor, as the scene file names objects ("DiceList/1").
std::string ScenePathOf(const SceneObject& object);
// The object a path names: its first name is found anywhere in the scene (as Scene::Find does), the rest
// below that object. nullptr when there is none.
SceneObject* FindScenePath(const Scene& scene, const std::string& path);

} // namespace engine
