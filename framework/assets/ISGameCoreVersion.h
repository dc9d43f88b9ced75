#pragma once
#include <cstdint>

// What a game-core configuration record says about its version, for the A/B replacement rule.
class ISGameCoreVersion {
  public:
    virtual ~ISGameCoreVersion() = default;
    virtual int32_t GetVersion() const = 0;
    virtual int32_t GetSubVersion() const = 0;
    virtual int32_t GetMinSubVersion() const = 0;
};
