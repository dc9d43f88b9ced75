/*
 * Keeps the slot table that lets a stale handle be recognised. Construction takes a freed slot or
 * appends one and raises its generation; destruction empties the slot and offers it for reuse.
 * Destroy and DontDestroyOnLoad ignore null and pass the rest to the World.
 */
#include "engine/core/Object.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

// The object table behind Ref<T>: a slot per live object, with a generation bumped on reuse.
std::vector<Object::Slot>& Object::Slots() {
    static std::vector<Slot> slots(1);  // slot 0 is never used
    return slots;
}

namespace {
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
}  // namespace

Object::Object() {
    auto& slots = Slots();
    auto& free = FreeSlots();
    if (!free.empty()) {
        slot_ = free.back();
        free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(slots.size());
        slots.push_back({});
        // Appending may move the vector, so the pointer and count that Lookup reads are refreshed.
        slotTable_ = slots.data();
        slotCount_ = static_cast<uint32_t>(slots.size());
    }
    Slot& s = slots[slot_];
    // Wraps from the largest value to 1, so generation 0 never belongs to a live object.
    s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    s.object = this;
    generation_ = s.generation;
}

Object::~Object() {
    Slots()[slot_].object = nullptr;
    FreeSlots().push_back(slot_);
}

void Object::Destroy(Object* object, float delay) {
    if (object) World::Current().MarkForDestroy(*object, delay);
}

void Object::DontDestroyOnLoad(GameObject* object) {
    if (object) World::Current().DontDestroyOnLoad(*object);
}

}  // namespace engine
