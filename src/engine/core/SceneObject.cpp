// Scene object hierarchy: activity, parenting, sibling order, path lookup and component attachment.
#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

namespace engine {

// A new object has no parent until AdoptChild attaches it. SiblingIndex, SetSiblingIndex and
// DetachFromParent follow parent_ untested, so they need an attached object.
SceneObject::SceneObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

SceneObject::WalkScope::WalkScope(const SceneObject& object) : scene_(object.engine_->GetScene()) {
    ++scene_.walks_;
}

// Done in a destructor so that the count also drops when a visit callback throws; otherwise later
// changes to the tree would keep asserting.
SceneObject::WalkScope::~WalkScope() {
    --scene_.walks_;
}

bool SceneObject::ActiveInHierarchy() const {
    // Stops below the scene's holder, whose own flag is not consulted. One inactive ancestor is
    // enough for false, even if this object's own flag is set.
    for (const SceneObject* object = this; object && !object->isSceneRoot_; object = object->parent_) {
        if (!object->activeSelf_) {
            return false;
        }
    }
    return true;
}

void SceneObject::Destroy() {
    engine_->Destroy(*this);
}

SceneObject* SceneObject::Parent() const {
    return parent_ && !parent_->isSceneRoot_ ? parent_ : nullptr;
}

SceneObject& SceneObject::Child(std::size_t index) const {
    assert(index < children_.size() && "child index out of range: check ChildCount() first");
    return *children_[index];
}

std::size_t SceneObject::SiblingIndex() const {
    const auto& siblings = parent_->children_;
    // Compares addresses, not names, as siblings may share a name. The cost grows with the number
    // of siblings.
    const auto found =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& s) { return s.get() == this; });
    return static_cast<std::size_t>(found - siblings.begin());
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    engine_->GetScene().AssertCanReshape();
    auto& siblings = parent_->children_;
    const std::size_t from = SiblingIndex();
    // The index is the final position, after the object has been taken out: with A, B, C, D,
    // moving A to 2 gives B, C, A, D. The largest is size - 1, which is the end of the shortened
    // list.
    const std::size_t to = std::min(index, siblings.size() - 1);
    // Ownership is moved out first, so the erase drops an empty pointer instead of deleting the
    // object.
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
}

void SceneObject::SetParent(SceneObject* parent) {
    assert(!isSceneRoot_ && "the scene's own holders cannot be moved");
    // IsChildOf counts the object itself, so passing the object as its own parent is caught too. A
    // cycle would leave the upward walks without an end.
    assert((!parent || !parent->IsChildOf(*this)) && "SetParent would put an object under itself");
    SceneObject& newParent = parent ? *parent : engine_->GetScene().TopLevelHolder();
    // Detaching comes first even when the parent stays the same, so the object then becomes the
    // last child: A, B, C turns into B, C, A.
    newParent.AdoptChild(DetachFromParent());
}

// Hands the only ownership to the caller: the subtree is destroyed if the result is dropped rather
// than passed to AdoptChild.
std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
    engine_->GetScene().AssertCanReshape();
    auto& siblings = parent_->children_;
    const auto at = siblings.begin() + static_cast<std::ptrdiff_t>(SiblingIndex());
    auto self = std::move(*at);
    siblings.erase(at);
    parent_ = nullptr;
    return self;
}

void SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
    engine_->GetScene().AssertCanReshape();
    // Set before the push, since the moved-from pointer is null afterwards.
    child->parent_ = this;
    children_.push_back(std::move(child));
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* current = this;
    while (current) {
        const std::size_t slash = path.find('/');
        // For "Image/Text" the first round looks for "Image" and leaves "Text". Without a slash,
        // substr takes the whole rest and the loop ends after this round.
        const std::string_view name = path.substr(0, slash);
        const auto found = std::find_if(current->children_.begin(), current->children_.end(),
                                        [name](const auto& child) { return child->name_ == name; });
        // The first child of that name is taken and there is no going back: if it lacks the next
        // part, the result is nullptr even when a later sibling of the same name has it.
        current = found == current->children_.end() ? nullptr : found->get();
        if (slash == std::string_view::npos) {
            break;
        }
        path.remove_prefix(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* object = this; object; object = object->parent_) {
        if (object == &ancestor) {
            return true;
        }
    }
    return false;
}

Component& SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    assert(component && !component->owner_ &&
           "AttachComponent needs a new component that belongs to no object");
    // The owner is set and the component stored before ComponentAdded, so the engine is told of
    // one that is fully attached.
    component->owner_ = this;
    // Taken before the pointer is moved away. It stays valid when components_ grows, because only
    // the owning pointers are relocated.
    Component& attached = *component;
    components_.push_back(std::move(component));
    engine_->ComponentAdded(attached);
    return attached;
}

} // namespace engine
