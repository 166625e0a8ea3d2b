// Identity of everything a reference can point at (scene objects and components): an id with a
// generation, so that a reference to a destroyed thing is safely stale instead of dangling.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 never names a live object

    friend constexpr bool operator==(ObjectId, ObjectId) = default;
    friend constexpr auto operator<=>(ObjectId, ObjectId) = default;
};

// Base of scene objects and components. Registers itself in its thread's table on construction and
// leaves it on destruction. An engine and its scene live on one thread, so each engine has a table of
// its own, and engines on different threads (balancing games) never share one.
class Object {
public:
    Object();
    // A copy is a new thing: it gets its own id.
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return id_; }

    // The live object with this id, or nullptr once it has been destroyed.
    static Object* Resolve(ObjectId id);

private:
    ObjectId id_;
};

} // namespace engine

template <> struct std::hash<engine::ObjectId> {
    std::size_t operator()(engine::ObjectId id) const noexcept {
        return std::hash<std::uint64_t>{}((std::uint64_t{id.generation} << 32) | id.index);
    }
};
