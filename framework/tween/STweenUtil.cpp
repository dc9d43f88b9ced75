/*
 * Sends coins flying from one UI object to another. FlyCoins finds both centres in the layer's
 * coordinates, gets each coin from MakeCoin and runs a sequence on it: wait, burst outward, fly a
 * curve, report arrival, remove the coin. One countdown shared by the sequences detects the last
 * arrival.
 */
#include "framework/tween/STweenUtil.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/fui/GComponent.h"
#include "engine/fui/GGraph.h"
#include "engine/fui/UIPackage.h"
#include "framework/events/RandomUtil.h"
#include "framework/scenes/SPlayer.h"
#include "framework/tween/tw.h"

using namespace engine;
using namespace engine::fui;

namespace {
// An empty address, an unknown item or a failed creation falls back to the drawn disc.
GObjectPtr MakeCoin(const std::string& url) {
    GObjectPtr coin;
    if (!url.empty() && UIPackage::GetItemByURL(url)) coin = UIPackage::CreateObjectFromURL(url);
    if (!coin) {
        auto disc = std::make_shared<GGraph>();
        disc->DrawEllipse(44, 44, Color(1.0f, 0.82f, 0.2f, 1));
        disc->lineColor = Color(0.72f, 0.52f, 0.05f, 1);
        disc->lineSize = 3;
        coin = disc;
    }
    coin->SetTouchable(false);
    // The coin's position is its centre.
    coin->SetPivot(0.5f, 0.5f, true);
    return coin;
}
}  // namespace

// Goes through global coordinates, so the two objects need not share a parent; a 100 by 40 object
// starts from (50, 20).
Vector2 STweenUtil::CentreIn(GObject* object, GObject* space) {
    const Vector2 global = object->LocalToGlobal({object->width() / 2, object->height() / 2});
    return space->GlobalToLocal(global);
}

int STweenUtil::FlyCoins(GComponent* layer, const std::string& coinUrl, GObject* from, GObject* to,
                         const FlyCoinsOptions& options, std::function<void()> onEachArrive,
                         std::function<void()> onAllArrived) {
    if (!layer || !from || !to || options.count <= 0) {
        Log::Error("STweenUtil::FlyCoins: needs a layer, a start, an end and at least one coin");
        return 0;
    }
    SPlayer::Current();  // its frame update drives the framework clock
    const Vector2 start = CentreIn(from, layer);
    const Vector2 end = CentreIn(to, layer);
    // Shared ownership keeps the count alive for callbacks that run after this function returns.
    auto left = std::make_shared<int>(options.count);
    for (int i = 0; i < options.count; ++i) {
        GObjectPtr coin = MakeCoin(coinUrl);
        coin->SetXY(start.x, start.y);
        layer->AddChild(coin);
        const Vector2 burst{start.x + RandomUtil::FromTo(-options.burstRadius, options.burstRadius),
                            start.y + RandomUtil::FromTo(-options.burstRadius, options.burstRadius)};
        const int side = RandomUtil::sign();
        auto arrive = [onEachArrive, onAllArrived, left] {
            if (onEachArrive) onEachArrive();
            if (--*left == 0 && onAllArrived) onAllArrived();
        };
        // By default the eighth coin waits 0.05 * 7 = 0.35 s and lands at 0.35 + 0.25 + 0.6 = 1.2
        // s. The curve starts at the burst point, so the coin does not jump, and removal follows
        // the arrival callback.
        tw::RunTweenX(coin.get(),
                      tw::Sequence(tw::Delay(options.stagger * static_cast<float>(i)),
                                   tw::MoveTo(options.burstSeconds, burst.x, burst.y, tween::Ease::OutQuad),
                                   tw::BezierFromTo(options.flySeconds, burst.x, burst.y, end.x, end.y, 0.3,
                                                    0.35 * RandomUtil::FromTo(0.5f, 1.0f), 0.75, 0.15, side)
                                       ->SetEase(tween::Ease::InQuad),
                                   tw::SeqCallback(arrive), tw::RemoveSelf(0)));
    }
    return options.count;
}
