/*
 * Keeps a process-wide list of modes in the order they were first added. Run and PrepareWindowed
 * ask them in turn and stop at the first answer, so earlier modes take precedence.
 */
#include "engine/platform/CommandModes.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<std::pair<std::string, CommandModes::Mode>>& Registered() {
    static std::vector<std::pair<std::string, CommandModes::Mode>> modes;
    return modes;
}

}  // namespace

bool CommandArgs::Has(std::string_view flag) const {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

std::optional<std::string> CommandArgs::Value(std::string_view flag) const {
    // The loop stops before the last entry, which has nothing after it: with "--a 1 --b", "--a"
    // gives "1" and "--b" gives nothing.
    for (size_t i = 0; i + 1 < flags.size(); ++i)
        if (flags[i] == flag) return flags[i + 1];
    return std::nullopt;
}

void CommandModes::Add(const std::string& name, Mode mode) {
    auto& modes = Registered();
    auto it = std::find_if(modes.begin(), modes.end(), [&](const auto& m) { return m.first == name; });
    // A replaced mode keeps its place in the list and so its precedence.
    if (it != modes.end())
        it->second = std::move(mode);
    else
        modes.emplace_back(name, std::move(mode));
}

int CommandModes::FlagTakesValue(std::string_view flag) {
    for (const auto& [name, mode] : Registered())
        for (const auto& [known, takesValue] : mode.flags)
            if (known == flag) return takesValue ? 1 : 0;
    return -1;
}

std::optional<int> CommandModes::Run(const CommandArgs& args, const ModuleHook& addModules) {
    for (const auto& [name, mode] : Registered()) {
        if (!mode.run) continue;
        // The test is whether a status is present, so an exit status of 0 also ends the search.
        if (std::optional<int> status = mode.run(args, addModules)) return status;
    }
    return std::nullopt;
}

std::string CommandModes::PrepareWindowed(const CommandArgs& args) {
    for (const auto& [name, mode] : Registered()) {
        if (!mode.prepareWindowed) continue;
        if (std::string scene = mode.prepareWindowed(args); !scene.empty()) return scene;
    }
    return {};
}

}  // namespace engine
