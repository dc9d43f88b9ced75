#pragma once
#include <cstdint>
#include <string>

namespace sdk {

// The game's fixed identity at the publisher. The page addresses belong to the live deployment and
// are read from its configuration document.
class GameConfig {
  public:
    static constexpr int32_t ProductId = 21017;
    static constexpr const char* GameName = "Volkaran";
    static constexpr bool IsIos = false;

    static std::string PrivacyUrl();
    static std::string termUrl();
    static std::string h5TssUrl();
};

}  // namespace sdk
