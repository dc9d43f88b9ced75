#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeinfo>

namespace engine {

// What a cast to one target type gives for each concrete type met (by the address of its type_info):
// whether it is one, and where the target part sits inside it. Open addressing on that address. It only
// ever grows; once three quarters full, further types are simply not kept.
class ComponentTypeTable {
  public:
    struct Entry {
        const std::type_info* type = nullptr;
        bool isA = false;
        std::ptrdiff_t offset = 0;  // from the component's address to its target part
    };
    const Entry* Find(const std::type_info* type) const {
        for (size_t i = Home(type); slots_[i].type; i = (i + 1) % kSlots)
            if (slots_[i].type == type) return &slots_[i];
        return nullptr;
    }
    void Add(const std::type_info* type, bool isA, std::ptrdiff_t offset) {
        if (used_ * 4 >= kSlots * 3) return;
        size_t i = Home(type);
        while (slots_[i].type) i = (i + 1) % kSlots;
        slots_[i] = {type, isA, offset};
        ++used_;
    }

  private:
    static constexpr size_t kSlots = 128;
    static size_t Home(const std::type_info* type) {
        return (reinterpret_cast<uintptr_t>(type) >> 4) % kSlots;
    }
    Entry slots_[kSlots] = {};
    size_t used_ = 0;
};

// dynamic_cast<T*> of a component, remembering per T what the cast gave for each concrete type. Looking
// for a T among the components of many objects (a UI pick walks a canvas tree, GetComponent runs many
// times a step) mostly meets the same few types; after the first of each, the answer costs a table
// probe instead of a walk of the class hierarchy. No class here inherits virtually, so the place of the T
// part inside an object depends on its concrete type alone, and the remembered offset gives the pointer
// the cast would give. Each thread that casts makes its tables on first use: one built into the thread's
// own storage would be reserved in every thread, the GL driver's dozens of workers included.
template <class T, class C>
T* ComponentCast(C* component) {
    static thread_local std::unique_ptr<ComponentTypeTable> own;
    if (!component) return nullptr;
    if (!own) own = std::make_unique<ComponentTypeTable>();
    ComponentTypeTable& table = *own;
    const std::type_info* type = &typeid(*component);
    if (const ComponentTypeTable::Entry* known = table.Find(type)) {
        if (!known->isA) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + known->offset);
    }
    T* cast = dynamic_cast<T*>(component);
    const std::ptrdiff_t offset =
        cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component) : 0;
    table.Add(type, cast != nullptr, offset);
    return cast;
}

}  // namespace engine
