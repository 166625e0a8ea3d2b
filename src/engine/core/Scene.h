// The scene tree: creates, finds and clones scene objects. Top-level objects either belong to the
// loaded scene (removed when another scene loads) or are kept across loads.
#pragma once

#include "engine/core/SceneObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

class Scene {
public:
    explicit Scene(Engine& engine);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name_; }

    // A new active object, the last child of `parent` (nullptr: top level).
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // A copy of `original` with its components and children, the last child of `parent`. The copies'
    // Awake runs once the whole copy is built; references inside the copied subtree follow the copy.
    // When copying a component throws, the part copied so far is removed and the exception goes on.
    SceneObject& Clone(const SceneObject& original, SceneObject* parent);
    // Moves the object's top-level ancestor to the objects kept across scene loads.
    void KeepAcrossLoads(SceneObject& object);

    // The first active object with this name, depth first over the top-level objects in order.
    SceneObject* Find(std::string_view name) const;
    // The first component of the type on an active object, in the same order.
    template <class T> T* FindFirst() const {
        T* found = nullptr;
        VisitUntil([&](const SceneObject& object) { return (found = object.GetComponent<T>()) != nullptr; },
                   false);
        return found;
    }
    template <class T> std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const SceneObject* holder : {sceneHolder_.get(), keptHolder_.get()}) {
            for (std::size_t i = 0; i < holder->ChildCount(); ++i) {
                auto more = holder->Child(i).GetComponentsInChildren<T>(includeInactive);
                found.insert(found.end(), more.begin(), more.end());
            }
        }
        return found;
    }
    // Depth first over every object of the scene, the kept ones last.
    template <class F> bool VisitUntil(F&& visit, bool includeInactive) const {
        for (const SceneObject* holder : {sceneHolder_.get(), keptHolder_.get()}) {
            for (std::size_t i = 0; i < holder->ChildCount(); ++i) {
                if (holder->Child(i).VisitUntil(visit, includeInactive)) {
                    return true;
                }
            }
        }
        return false;
    }
    // The top-level objects of the loaded scene, then those kept across loads.
    std::vector<SceneObject*> TopLevelObjects() const;

    // True while a walk over the tree runs: a Visit or Find, or the OnDestroy calls of a destruction.
    // Creating, moving, reordering and removing objects then assert (debug builds), as the walker would
    // lose its place; loading a scene waits for the frame's destruction phase.
    bool IsWalking() const { return walks_ > 0; }

private:
    friend class Engine;
    friend class SceneObject;

    SceneObject& TopLevelHolder() { return *sceneHolder_; }
    SceneObject& CloneSubtree(const SceneObject& original, SceneObject& parent, CloneMap& map,
                              std::vector<Component*>& copies);
    // Replaces the loaded scene's name; its objects are removed by the engine.
    void SetName(std::string name) { name_ = std::move(name); }
    // Before each change of the tree's shape: on the engine's thread, outside any walk.
    void AssertCanReshape() const;

    Engine& engine_;
    std::string name_;
    std::unique_ptr<SceneObject> sceneHolder_;
    std::unique_ptr<SceneObject> keptHolder_;
    mutable int walks_ = 0;
};

} // namespace engine
