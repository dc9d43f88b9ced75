#pragma once
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine {

// A set of concrete types (by the address of their type_info): open addressing on that address. It only
// ever grows; once three quarters full, further types are simply not kept.
class ComponentTypeSet {
  public:
    bool Contains(const std::type_info* type) const {
        for (size_t i = Home(type); slots_[i]; i = (i + 1) % kSlots)
            if (slots_[i] == type) return true;
        return false;
    }
    void Add(const std::type_info* type) {
        if (used_ * 4 >= kSlots * 3) return;
        size_t i = Home(type);
        while (slots_[i]) i = (i + 1) % kSlots;
        slots_[i] = type;
        ++used_;
    }

  private:
    static constexpr size_t kSlots = 128;
    static size_t Home(const std::type_info* type) {
        return (reinterpret_cast<uintptr_t>(type) >> 4) % kSlots;
    }
    const std::type_info* slots_[kSlots] = {};
    size_t used_ = 0;
};

// dynamic_cast<T*> of a component, remembering per T the concrete types that are not a T. Looking for a
// T among the components of many objects (a UI pick walks the whole scene, a physics clean-up every
// component of a destroyed object) mostly meets components that are not one; after the first of each
// concrete type those answers cost a table probe instead of a walk of the class hierarchy. A type that is
// a T still goes through dynamic_cast, so the pointer returned is always the cast's own.
template <class T, class C>
T* ComponentCast(C* component) {
    static thread_local ComponentTypeSet notA;
    if (!component) return nullptr;
    const std::type_info* type = &typeid(*component);
    if (notA.Contains(type)) return nullptr;
    T* cast = dynamic_cast<T*>(component);
    if (!cast) notA.Add(type);
    return cast;
}

}  // namespace engine
