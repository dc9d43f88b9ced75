#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace sdk::bridge {

template <class Signature>
class Delegate;

// A callable with identity: copies compare equal, separately made delegates do not. Listener lists
// add and remove by this equality, so a caller keeps the delegate it registered to remove it later.
template <class R, class... Args>
class Delegate<R(Args...)> {
  public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                                std::is_invocable_r_v<R, F&, Args...>>>
    Delegate(F f) : fn_(std::make_shared<const std::function<R(Args...)>>(std::move(f))) {}

    explicit operator bool() const { return fn_ && *fn_; }
    R operator()(Args... args) const { return (*fn_)(std::forward<Args>(args)...); }
    bool operator==(const Delegate& other) const { return fn_ == other.fn_; }

  private:
    std::shared_ptr<const std::function<R(Args...)>> fn_;
};

}  // namespace sdk::bridge
