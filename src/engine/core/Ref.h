// A reference to a scene object or component that goes empty when its target is destroyed.
// Game code keeps these in fields; a later callback tests `if (ref)` before using it.
#pragma once

#include "engine/core/Object.h"

#include <cassert>
#include <concepts>

namespace engine {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    template <class U>
    requires std::derived_from<U, T> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The target, or nullptr when it was never set or has been destroyed.
    T* Get() const { return static_cast<T*>(Object::Resolve(id_)); }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* target = Get();
        assert(target && "Ref is empty or its target was destroyed: test the Ref before using it");
        return target;
    }
    T& operator*() const { return *operator->(); }
    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

    // Equal when they were made from the same target (also after it is gone).
    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
    friend auto operator<=>(const Ref& a, const Ref& b) { return a.id_ <=> b.id_; }

private:
    ObjectId id_;
};

} // namespace engine

template <class T> struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& ref) const noexcept {
        return std::hash<engine::ObjectId>{}(ref.Id());
    }
};
