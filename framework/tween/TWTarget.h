#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/fui/GObject.h"
#include "engine/physics/Rigidbody2D.h"

// Safe handles of the three tween targets for getters and setters that may run after the target is
// gone: a disposed UI object and a destroyed transform or body are read as zero and never written.
struct TWUiTarget {
    explicit TWUiTarget(engine::fui::GObject* target)
        : weak(target ? target->weak_from_this() : std::weak_ptr<engine::fui::GObject>()) {}
    engine::fui::GObject* get() const {
        engine::fui::GObject* object = weak.lock().get();
        return object && !object->isDisposed() ? object : nullptr;
    }
    engine::Vector3 position() const {
        engine::fui::GObject* o = get();
        return o ? engine::Vector3{o->x(), o->y(), o->z()} : engine::Vector3{};
    }
    void SetPosition(engine::Vector3 p) const {
        if (engine::fui::GObject* o = get()) {
            o->SetXY(p.x, p.y);
            o->SetZ(p.z);
        }
    }
    std::weak_ptr<engine::fui::GObject> weak;
};

struct TWTransformTarget {
    explicit TWTransformTarget(engine::Transform* target) : ref(target) {}
    engine::Transform* get() const { return ref.get(); }
    engine::Ref<engine::Transform> ref;
};

struct TWBodyTarget {
    explicit TWBodyTarget(engine::Rigidbody2D* target) : ref(target) {}
    engine::Rigidbody2D* get() const { return ref.get(); }
    engine::Ref<engine::Rigidbody2D> ref;
};
