#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace sdk::host {

// The bridge descriptor of the host SDK: which Java classes and methods the host binding calls. Only
// the host binding reads it; until then it is empty and start-up reports it as such.
class AndroidClass {
  public:
    // The parsed descriptor, once one was read.
    static inline std::optional<nlohmann::json> jObject;
    // The descriptor text as the host gave it ("" while none was read).
    static inline std::string _jsonString;

    // Writes the descriptor: a log line when it was parsed, otherwise a forced warning with the raw text.
    static void Log();
};

}  // namespace sdk::host
