/*
 * Filters button clicks by the time of the last accepted one, kept in a process-wide map.
 * AddButtonClick wraps the callback so that each click passes through Accept first.
 */
#include "account/ui/DialogClickGate.h"

#include <map>
#include <typeinfo>

#include "engine/core/Time.h"
#include "framework/scenes/SDialog.h"

namespace UserLogin {
namespace {
std::map<std::string, double>& LastClicks() {
    static std::map<std::string, double> clicks;
    return clicks;
}
}  // namespace

bool DialogClickGate::Accept(const std::string& key, float clickInterval) {
    const double now = engine::Time::unscaledTimeAsDouble();
    auto [it, first] = LastClicks().try_emplace(key, now);
    if (first) return true;
    // A clock that went back (a new world in the same process) never locks a button.
    if (clickInterval > 0 && now >= it->second && now - it->second < clickInterval) return false;
    it->second = now;
    return true;
}

void DialogClickGate::Reset() {
    LastClicks().clear();
}

bool DialogClickGate::AddButtonClick(SDialog& dialog, std::string_view name, std::function<void()> callback,
                                     float clickInterval) {
    std::string key = std::string(typeid(dialog).name()) + "/" + std::string(name);
    return dialog.AddButtonClick(
        name,
        [key, clickInterval, callback = std::move(callback)] {
            if (Accept(key, clickInterval)) callback();
        },
        0.0f);
}

}  // namespace UserLogin
