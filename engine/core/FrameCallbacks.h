#pragma once
#include <cstdint>
#include <type_traits>

namespace engine {

class Component;

// Which per-frame callbacks (FixedUpdate, Update, LateUpdate) a component type overrides, so the World
// calls each one only on the components that have it instead of on every behaviour of the scene.
//
// A type that does not override a callback finds Component's own by name lookup, so `&T::Update` then has
// the type `void (Component::*)()`; an override anywhere below Component gives another class in that type.
// A callback the check cannot name from outside (declared private, say) counts as overridden.
namespace FrameCallbacks {

constexpr uint8_t kFixedUpdate = 1;
constexpr uint8_t kUpdate = 2;
constexpr uint8_t kLateUpdate = 4;

using Callback = void (Component::*)();

template <class T>
constexpr uint8_t Of() {
    uint8_t mask = 0;
    if constexpr (requires { &T::FixedUpdate; }) {
        if (!std::is_same_v<decltype(&T::FixedUpdate), Callback>) mask |= kFixedUpdate;
    } else {
        mask |= kFixedUpdate;
    }
    if constexpr (requires { &T::Update; }) {
        if (!std::is_same_v<decltype(&T::Update), Callback>) mask |= kUpdate;
    } else {
        mask |= kUpdate;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if (!std::is_same_v<decltype(&T::LateUpdate), Callback>) mask |= kLateUpdate;
    } else {
        mask |= kLateUpdate;
    }
    return mask;
}

}  // namespace FrameCallbacks
}  // namespace engine
