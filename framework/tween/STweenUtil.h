#pragma once
#include <functional>
#include <string>

#include "engine/core/Vector2.h"

namespace engine::fui {
class GComponent;
class GObject;
}  // namespace engine::fui

// The framework's ready-made tween effects, on the framework clock (they play while the game is paused).
class STweenUtil {
  public:
    struct FlyCoinsOptions {
        int count = 8;
        // How far the coins burst out around the start before flying (design units).
        float burstRadius = 90;
        float burstSeconds = 0.25f;
        float flySeconds = 0.6f;
        // Seconds between the starts of two coins.
        float stagger = 0.05f;
    };

    // Coins burst out around the centre of `from` and fly along curves to the centre of `to`, on
    // `layer`. A coin is an object made from `coinUrl` ("ui://Package/Item"), or a gold disc when the
    // address names nothing. `onEachArrive` runs as each coin lands (count it up there); `onAllArrived`
    // after the last. Answers the number of coins sent.
    static int FlyCoins(engine::fui::GComponent* layer, const std::string& coinUrl,
                        engine::fui::GObject* from, engine::fui::GObject* to, const FlyCoinsOptions& options,
                        std::function<void()> onEachArrive = nullptr,
                        std::function<void()> onAllArrived = nullptr);

    // The centre of an object in another object's coordinates.
    static engine::Vector2 CentreIn(engine::fui::GObject* object, engine::fui::GObject* space);
};
