/*
 * Maps the field names used in content to the setters of the physics components, so loaded values
 * go through the setters' own change checks and dirty marking. The body type needs a custom reader
 * because it is text that stands for an enum value. The collider types share their common fields
 * through one helper and then add their own shape field.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

bool ReadBodyType(Rigidbody2D& rb, const nlohmann::json& j, FieldContext& ctx) {
    static const std::pair<const char*, RigidbodyType2D> kTypes[] = {
        {"Dynamic", RigidbodyType2D::Dynamic},
        {"Kinematic", RigidbodyType2D::Kinematic},
        {"Static", RigidbodyType2D::Static}};
    // Names must match exactly, so "dynamic" is refused. A value that is not a string skips the
    // search and ends in the same error.
    if (j.is_string())
        for (auto& [name, type] : kTypes)
            if (j.get<std::string>() == name) return rb.SetBodyType(type), true;
    ctx.Error("bodyType must be \"Dynamic\", \"Kinematic\" or \"Static\"");
    return false;
}

// A template because each collider type has its own Builder type, while the setters named here
// belong to the shared base class.
template <class C>
void ColliderFields(ComponentRegistry::Builder<C>& builder) {
    builder.Property("isTrigger", &Collider2D::SetIsTrigger).Property("offset", &Collider2D::SetOffset);
}

}  // namespace

void RegisterPhysicsComponents() {
    ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D")
        .Custom("bodyType", ReadBodyType)
        .Property("gravityScale", &Rigidbody2D::SetGravityScale)
        .Property("mass", &Rigidbody2D::SetMass)
        .Property("velocity", &Rigidbody2D::SetVelocity)
        .Property("angularVelocity", &Rigidbody2D::SetAngularVelocity)
        .Property("freezeRotation", &Rigidbody2D::SetFreezeRotation)
        .Property("simulated", &Rigidbody2D::SetSimulated);

    auto box = ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
    ColliderFields(box);
    box.Property("size", &BoxCollider2D::SetSize);

    auto circle = ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D");
    ColliderFields(circle);
    circle.Property("radius", &CircleCollider2D::SetRadius);

    auto polygon = ComponentRegistry::Register<PolygonCollider2D>("PolygonCollider2D");
    ColliderFields(polygon);
    polygon.Property("points", &PolygonCollider2D::SetPoints);
}

}  // namespace engine
