// Components that live once per engine on a scene object of their own, kept across scene loads (the ad
// manager, the local ad network's clock): one way to find the one there is or to make it.
#pragma once

#include "engine/core/Scene.h"

#include <string>
#include <utility>

namespace engine {

// The first T on an active object that is not being destroyed; when there is none, a new T on a new
// top-level object named `objectName`, kept across scene loads. The new T's Awake runs at once, or when
// the build under way commits.
template <class T> T& FindOrCreateKept(Scene& scene, std::string objectName) {
    T* found = nullptr;
    scene.VisitUntil(
        [&](const SceneObject& object) {
            return !object.IsDestroyRequested() && (found = object.GetComponent<T>()) != nullptr;
        },
        false);
    if (found) {
        return *found;
    }
    SceneObject& object = scene.CreateObject(std::move(objectName));
    scene.KeepAcrossLoads(object);
    return object.AddComponent<T>();
}

} // namespace engine
