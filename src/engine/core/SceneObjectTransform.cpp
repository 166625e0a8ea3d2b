// Scene object placement: local values combined with the parent chain into world values.
#include "engine/core/SceneObject.h"

namespace engine {

// Converts between an object's own space and the world by recursing through Parent() until it is
// null. Going up, each level scales, rotates, then translates; coming down, the ancestors undo
// theirs first and each step is reversed. The setters apply the parent's inverse before storing a
// local value.
Vec3 SceneObject::TransformPoint(Vec3 local) const {
    const Vec3 inParent = localPosition_ + localRotation_.Rotate(Vec3::Scale(local, localScale_));
    const SceneObject* parent = Parent();
    return parent ? parent->TransformPoint(inParent) : inParent;
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    const SceneObject* parent = Parent();
    const Vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    const Vec3 unscaled = localRotation_.Inverse().Rotate(inParent - localPosition_);
    // No component of the scale may be 0 here; with a scale of 2, an unscaled 6 gives 3.
    return {unscaled.x / localScale_.x, unscaled.y / localScale_.y, unscaled.z / localScale_.z};
}

Vec3 SceneObject::InverseTransformDirection(Vec3 world) const {
    return WorldRotation().Inverse().Rotate(world);
}

Vec3 SceneObject::WorldPosition() const {
    const SceneObject* parent = Parent();
    return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void SceneObject::SetWorldPosition(Vec3 position) {
    const SceneObject* parent = Parent();
    localPosition_ = parent ? parent->InverseTransformPoint(position) : position;
}

Quaternion SceneObject::WorldRotation() const {
    const SceneObject* parent = Parent();
    return parent ? parent->WorldRotation() * localRotation_ : localRotation_;
}

void SceneObject::SetWorldRotation(Quaternion rotation) {
    const SceneObject* parent = Parent();
    // Solves world = parent * local for local; the order matters, as quaternion products do not
    // commute.
    localRotation_ = parent ? parent->WorldRotation().Inverse() * rotation : rotation;
}

} // namespace engine
