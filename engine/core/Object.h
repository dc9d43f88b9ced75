#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Prefab;
class Transform;
struct Vector3;
struct Quaternion;

// Base of everything the scene owns (objects and components). Each live Object holds a slot in the
// object table; a Ref<T> remembers slot and generation, so it reads as empty once the Object is gone.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }
    // A unique number for this object for the whole run.
    uint64_t GetInstanceID() const { return (static_cast<uint64_t>(generation_) << 32) | slot_; }

    // Marks the object (a GameObject with its children, or one component) for removal at the end of
    // this frame, or after `delay` seconds of scaled time. From this call on it gets no callbacks.
    static void Destroy(Object* object, float delay = 0.0f);
    static void DontDestroyOnLoad(GameObject* object);

    // Creates a copy of a prefab. Awake and OnEnable run at once; Start runs before its first step.
    static GameObject* Instantiate(const Prefab& prefab);
    static GameObject* Instantiate(const Prefab& prefab, Transform* parent);
    static GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr);
    // Copies an object built from content (a template item of a list, say), from its content description.
    static GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);

    // Looks an Object up in the table; nullptr when the slot was freed or reused. Inline: every Ref
    // read goes through here, many times a step.
    static Object* Lookup(uint32_t slot, uint32_t generation) {
        if (slot >= slotCount_) return nullptr;
        const Slot& s = slotTable_[slot];
        return s.generation == generation ? s.object : nullptr;
    }

  protected:
    std::string name_;

  private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
    };
    // The table behind Lookup, owned in Object.cpp; plain values, so they are set before any code runs.
    static inline const Slot* slotTable_ = nullptr;
    static inline uint32_t slotCount_ = 0;
    static std::vector<Slot>& Slots();

    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
