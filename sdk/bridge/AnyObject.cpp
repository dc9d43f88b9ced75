/*
 * Gives each kind of value its text through std::visit, with one overload per alternative of the
 * variant. A new alternative in Value needs its own overload here.
 */
#include "sdk/bridge/AnyObject.h"

#include "sdk/bridge/TextForm.h"

namespace sdk::bridge {

std::string AnyObject::ToString() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool v) const { return TextForm::Of(v); }
        std::string operator()(int32_t v) const { return TextForm::Of(v); }
        std::string operator()(int64_t v) const { return TextForm::Of(v); }
        std::string operator()(float v) const { return TextForm::Of(v); }
        std::string operator()(double v) const { return TextForm::Of(v); }
        std::string operator()(const std::string& v) const { return v; }
        // No null check is needed, as the constructor stores a null pointer as monostate.
        std::string operator()(const std::shared_ptr<const Opaque>& v) const { return v->ToString(); }
    };
    return std::visit(Visitor{}, value_);
}

}  // namespace sdk::bridge
