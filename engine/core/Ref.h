#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A generation-checked handle to a scene Object: empty once the object has been destroyed. Code keeps
// these across frames instead of raw pointers.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            slot_ = object->slot();
            generation_ = object->generation();
        }
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(Object::Lookup(slot_, generation_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        slot_ = 0;
        generation_ = 0;
    }

  private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
