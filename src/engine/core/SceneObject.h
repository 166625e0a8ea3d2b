// A named node of the scene tree: active flag, ordered children, components and a local transform
// (position, orientation, scale) relative to its parent.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Engine;
class Scene;

class SceneObject final : public Object {
public:
    SceneObject(Engine& engine, std::string name);
    SceneObject(const SceneObject&) = delete;
    ~SceneObject() override;

    Engine& GetEngine() const { return *engine_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Show and hide. An object is active in the hierarchy when it and all its parents are active.
    void SetActive(bool active) { activeSelf_ = active; }
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Asks for destruction at the end of the frame; references to it stay valid until then.
    void Destroy();
    bool IsDestroyRequested() const { return destroyRequested_; }

    // Hierarchy. Parent() is nullptr for the top-level objects of the scene.
    SceneObject* Parent() const;
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject& Child(std::size_t index) const;
    std::size_t SiblingIndex() const;
    // Moves the object among its siblings; an index past the end makes it the last child.
    void SetSiblingIndex(std::size_t index);
    // Attaches the object under `parent` (nullptr: top level) as its last child, keeping local placement.
    void SetParent(SceneObject* parent);
    // A direct child by name, or a path of names separated by '/' ("Image/Text"); hidden ones included.
    SceneObject* FindChild(std::string_view path) const;
    // True when `ancestor` is this object or one of its parents.
    bool IsChildOf(const SceneObject& ancestor) const;

    // Components.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        AttachComponent(std::move(component));
        return added;
    }
    // Takes a component made elsewhere (a clone, a scene file's factory).
    Component& AttachComponent(std::unique_ptr<Component> component);
    std::size_t ComponentCount() const { return components_.size(); }
    Component& ComponentAt(std::size_t index) const { return *components_[index]; }
    template <class T> T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                return typed;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        CollectOwn(found);
        return found;
    }
    // This object's and its descendants' components of a type in hierarchy order (depth first).
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        Visit([&](const SceneObject& object) { object.CollectOwn(found); }, includeInactive);
        return found;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitUntil([&](const SceneObject& object) { return (found = object.GetComponent<T>()) != nullptr; },
                   includeInactive);
        return found;
    }

    // Calls visit(object) for this object and its descendants, depth first, skipping hidden subtrees
    // unless includeInactive. The tree must keep its shape until the walk ends: visit may Destroy
    // (that waits for the end of the frame), add components and show or hide, but creating, moving or
    // reordering objects asserts; gather them in the walk and change them after it.
    template <class F> void Visit(F&& visit, bool includeInactive) const {
        VisitUntil(
            [&](const SceneObject& object) {
                visit(object);
                return false;
            },
            includeInactive);
    }
    // Like Visit, but stops as soon as visit returns true; returns whether it stopped.
    template <class F> bool VisitUntil(F&& visit, bool includeInactive) const {
        const WalkScope walk(*this);
        return (includeInactive || ActiveInHierarchy()) && VisitSubtree(visit, includeInactive);
    }

    // Transform, local to the parent.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 position) { localPosition_ = position; }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation) { localRotation_ = rotation; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale) { localScale_ = scale; }
    // Transform in world space.
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 position);
    Quaternion WorldRotation() const;
    void SetWorldRotation(Quaternion rotation);
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 InverseTransformDirection(Vec3 world) const;

private:
    friend class Scene;
    friend class Engine;

    // Counts a walk over the scene's tree for as long as it lives (see Scene::IsWalking).
    class WalkScope {
    public:
        explicit WalkScope(const SceneObject& object);
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;
        ~WalkScope();

    private:
        Scene& scene_;
    };

    template <class T> void CollectOwn(std::vector<T*>& found) const {
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                found.push_back(typed);
            }
        }
    }
    template <class F> bool VisitSubtree(F& visit, bool includeInactive) const {
        if (visit(*this)) {
            return true;
        }
        // By index, not by iterator: where the walk's asserts are compiled out (release builds), a
        // child added or moved by visit leaves the walk memory-safe (it may skip or repeat an object).
        for (std::size_t i = 0; i < children_.size(); ++i) {
            const SceneObject& child = *children_[i];
            if ((includeInactive || child.activeSelf_) && child.VisitSubtree(visit, includeInactive)) {
                return true;
            }
        }
        return false;
    }
    std::unique_ptr<SceneObject> DetachFromParent();
    void AdoptChild(std::unique_ptr<SceneObject> child);

    Engine* engine_;
    std::string name_;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    bool dying_ = false;
    bool isSceneRoot_ = false; // the hidden holders of the top-level objects
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_;
    Quaternion localRotation_;
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
};

} // namespace engine
