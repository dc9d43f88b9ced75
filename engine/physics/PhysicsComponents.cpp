#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// A content field of component type C read with the value's codec and handed to a setter of C or a base.
template <class C, class B, class V>
auto Through(void (B::*setter)(V)) {
    using Value = std::decay_t<V>;
    return [setter](C& component, const nlohmann::json& j, FieldContext& ctx) {
        Value value{};
        if (!FieldCodec<Value>::Read(j, value, ctx)) return false;
        (component.*setter)(std::move(value));
        return true;
    };
}

bool ReadBodyType(Rigidbody2D& rb, const nlohmann::json& j, FieldContext& ctx) {
    static const std::pair<const char*, RigidbodyType2D> kTypes[] = {
        {"Dynamic", RigidbodyType2D::Dynamic},
        {"Kinematic", RigidbodyType2D::Kinematic},
        {"Static", RigidbodyType2D::Static}};
    if (j.is_string())
        for (auto& [name, type] : kTypes)
            if (j.get<std::string>() == name) return rb.SetBodyType(type), true;
    ctx.Error("bodyType must be \"Dynamic\", \"Kinematic\" or \"Static\"");
    return false;
}

template <class C>
void ColliderFields(ComponentRegistry::Builder<C>& builder) {
    builder.Custom("isTrigger", Through<C>(&Collider2D::SetIsTrigger))
        .Custom("offset", Through<C>(&Collider2D::SetOffset));
}

}  // namespace

void RegisterPhysicsComponents() {
    ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D")
        .Custom("bodyType", ReadBodyType)
        .Custom("gravityScale", Through<Rigidbody2D>(&Rigidbody2D::SetGravityScale))
        .Custom("mass", Through<Rigidbody2D>(&Rigidbody2D::SetMass))
        .Custom("velocity", Through<Rigidbody2D>(&Rigidbody2D::SetVelocity))
        .Custom("angularVelocity", Through<Rigidbody2D>(&Rigidbody2D::SetAngularVelocity))
        .Custom("freezeRotation", Through<Rigidbody2D>(&Rigidbody2D::SetFreezeRotation))
        .Custom("simulated", Through<Rigidbody2D>(&Rigidbody2D::SetSimulated));

    auto box = ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
    ColliderFields(box);
    box.Custom("size", Through<BoxCollider2D>(&BoxCollider2D::SetSize));

    auto circle = ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D");
    ColliderFields(circle);
    circle.Custom("radius", Through<CircleCollider2D>(&CircleCollider2D::SetRadius));

    auto polygon = ComponentRegistry::Register<PolygonCollider2D>("PolygonCollider2D");
    ColliderFields(polygon);
    polygon.Custom("points", Through<PolygonCollider2D>(&PolygonCollider2D::SetPoints));
}

}  // namespace engine
