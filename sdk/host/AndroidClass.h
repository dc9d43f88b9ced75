#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace sdk::host {

// The bridge descriptor of the host SDK: which Java classes and methods the host binding calls, as
// the host's current activity tells it. Empty until the host binding reads it.
class AndroidClass {
  public:
    // The parsed descriptor, once one was read.
    static inline std::optional<nlohmann::json> jObject;
    // The descriptor text as the host gave it ("" while none was read, "null" when Java gave null).
    static inline std::string _jsonString;

    static inline std::string _BridgeClass;
    static inline std::string _BridgeInstance;
    static inline std::string _BridgeOnMethod;
    static inline std::string _BridgeDoMethod;
    static inline std::string _BridgeIsMethod;
    static inline std::string _BridgeJumpMethod;
    static inline std::string _BridgeSetMethod;
    static inline std::string _BridgeGetIntMethod;
    static inline std::string _BridgeGetStringMethod;
    static inline std::string _BridgeGetLongMethod;
    static inline std::string _BridgeGetFloatMethod;
    static inline std::string _BridgeGetDoubleMethod;
    static inline std::string _BridgeGetObjectMethod;

    static inline std::string _ILaneClass;
    static inline std::string _ILaneOnMethod;
    static inline std::string _ILaneDoMethod;
    static inline std::string _ILaneIsMethod;
    static inline std::string _ILaneJumpMethod;
    static inline std::string _ILaneSetMethod;
    static inline std::string _ILaneGetIntMethod;
    static inline std::string _ILaneGetStringMethod;
    static inline std::string _ILaneGetLongMethod;
    static inline std::string _ILaneGetFloatMethod;
    static inline std::string _ILaneGetDoubleMethod;
    static inline std::string _ILaneGetObjectMethod;

    // Reads the descriptor from the current activity of the engine's Java player. Throws
    // std::runtime_error when the text is not a JSON object or lacks "bridge" or "ILane".
    static void build();
    // Parses descriptor text into the fields (the second half of build); throws as build does.
    static void Parse(const std::string& text);
    // Writes the descriptor: a log line when it was parsed, otherwise a forced warning with the raw text.
    static void Log();
};

}  // namespace sdk::host
