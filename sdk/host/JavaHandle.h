#pragma once
#include <string>

#include "engine/platform/java/JavaObject.h"
#include "sdk/bridge/AnyObject.h"

namespace sdk::host {

// A Java object carried as the action protocol's "any object": what the host answers to GetObject,
// and what passes unchanged into Set.
class JavaHandle : public bridge::AnyObject::Opaque {
  public:
    explicit JavaHandle(engine::java::JavaObject object) : object_(std::move(object)) {}

    const engine::java::JavaObject& object() const { return object_; }
    // The Java object's own text form.
    std::string ToString() const override { return object_.ToString(); }

  private:
    engine::java::JavaObject object_;
};

}  // namespace sdk::host
