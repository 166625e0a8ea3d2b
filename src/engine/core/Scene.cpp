// Scene object creation, lookup by name, cloning and keeping objects across scene loads.
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"

#include <cassert>

namespace engine {

// Top-level objects hang under one of two hidden holders, so they have a parent_ like other nodes,
// and detaching or reordering them needs no special case. The isSceneRoot_ mark is where upward
// walks stop and what Parent() hides.
Scene::Scene(Engine& engine)
    : engine_(engine), sceneHolder_(std::make_unique<SceneObject>(engine, "")),
      keptHolder_(std::make_unique<SceneObject>(engine, "")) {
    sceneHolder_->isSceneRoot_ = true;
    keptHolder_->isSceneRoot_ = true;
}

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    SceneObject& holder = parent ? *parent : *sceneHolder_;
    // Attached before the engine is told, so ObjectCreated sees the object already in its place in
    // the tree.
    holder.AdoptChild(std::make_unique<SceneObject>(engine_, std::move(name)));
    SceneObject& created = *holder.children_.back();
    engine_.ObjectCreated(created);
    return created;
}

SceneObject& Scene::Clone(const SceneObject& original, SceneObject* parent) {
    assert(!original.isSceneRoot_ && "Clone needs a scene object, not the scene's holder");
    CloneMap map;
    std::vector<Component*> copies;
    // Opened before the first copy is made. If copying throws, the scope ends without Commit,
    // which is how the engine knows to remove the partial copy.
    Engine::BuildScope scope(engine_);
    SceneObject& copy = CloneSubtree(original, parent ? *parent : *sceneHolder_, map, copies);
    // A second pass, because a component may refer to an object that is copied later than itself;
    // only now does the map hold each original's counterpart.
    for (Component* component : copies) {
        component->RemapReferences(map);
    }
    scope.Commit();
    return copy;
}

SceneObject& Scene::CloneSubtree(const SceneObject& original, SceneObject& parent, CloneMap& map,
                                 std::vector<Component*>& copies) {
    SceneObject& copy = CreateObject(original.name_, &parent);
    map.Add(original.Id(), &copy);
    // The fields are copied one by one, and destroyRequested_ is not among them: a copy of an
    // object that awaits destruction is not itself marked for it.
    copy.activeSelf_ = original.activeSelf_;
    copy.localPosition_ = original.localPosition_;
    copy.localRotation_ = original.localRotation_;
    copy.localScale_ = original.localScale_;
    for (const auto& component : original.components_) {
        Component& attached = copy.AttachComponent(component->CloneComponent());
        map.Add(component->Id(), &attached);
        copies.push_back(&attached);
    }
    for (const auto& child : original.children_) {
        CloneSubtree(*child, copy, map, copies);
    }
    return copy;
}

void Scene::KeepAcrossLoads(SceneObject& object) {
    SceneObject* top = &object;
    // Climbs to the object directly below a holder. For a Button in a Menu in a Canvas, the Canvas
    // moves, with its whole subtree.
    while (!top->parent_->isSceneRoot_) {
        top = top->parent_;
    }
    // An object that is already kept stays where it is; adopting it again would move it to the end
    // of the list.
    if (top->parent_ != keptHolder_.get()) {
        keptHolder_->AdoptChild(top->DetachFromParent());
    }
}

SceneObject* Scene::Find(std::string_view name) const {
    SceneObject* found = nullptr;
    VisitUntil(
        [&](const SceneObject& object) {
            // An object marked for destruction stays in the tree until the end of the frame, so it
            // has to be passed over here; the search then goes on to the next of that name.
            if (object.Name() != name || object.IsDestroyRequested()) {
                return false;
            }
            found = const_cast<SceneObject*>(&object);
            return true;
        },
        false);
    return found;
}

void Scene::AssertCanReshape() const {
    engine_.AssertMainThread();
    // A count rather than a flag, since a visit callback may start a walk of its own, and the tree
    // stays locked until the outermost one ends.
    assert(walks_ == 0 &&
           "the scene tree was changed during a walk over it (a Visit or VisitUntil callback, or "
           "an OnDestroy): gather the objects in the walk and change them after it, or call "
           "Destroy, which waits for the end of the frame");
}

std::vector<SceneObject*> Scene::TopLevelObjects() const {
    // A separate list of non-owning pointers, so a caller can move or reorder objects while
    // looping over it.
    std::vector<SceneObject*> objects;
    for (const SceneObject* holder : {sceneHolder_.get(), keptHolder_.get()}) {
        for (const auto& child : holder->children_) {
            objects.push_back(child.get());
        }
    }
    return objects;
}

} // namespace engine
