// The table of live objects: slots reused through a free list, each reuse bumping the generation.
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};

struct Registry {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;

    ObjectId Add(Object* object) {
        std::uint32_t index = 0;
        if (freeSlots.empty()) {
            index = static_cast<std::uint32_t>(slots.size());
            slots.emplace_back();
        } else {
            index = freeSlots.back();
            freeSlots.pop_back();
        }
        Slot& slot = slots[index];
        slot.object = object;
        slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
        return {index, slot.generation};
    }

    // An object made on another thread (a misuse that asserts in debug builds) is in that thread's table,
    // not this one: it is left alone.
    void Remove(ObjectId id, const Object* object) {
        if (id.index >= slots.size() || slots[id.index].object != object ||
            slots[id.index].generation != id.generation) {
            return;
        }
        slots[id.index].object = nullptr;
        freeSlots.push_back(id.index);
    }
};

Registry& TheRegistry() {
    thread_local Registry registry;
    return registry;
}

} // namespace

Object::Object() : id_(TheRegistry().Add(this)) {}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    TheRegistry().Remove(id_, this);
}

Object* Object::Resolve(ObjectId id) {
    const Registry& registry = TheRegistry();
    if (id.generation == 0 || id.index >= registry.slots.size()) {
        return nullptr;
    }
    const Slot& slot = registry.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

} // namespace engine
