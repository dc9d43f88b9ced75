#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Component.h"

// The framework's player object: one persistent "[SPlayer]" object whose frame update drives the
// framework (the tween clock of RunTweenX, the dialogs' Escape key), and the process-wide presenters
// (one object per type, made on first request).
class SPlayer : public engine::Component {
  public:
    // The instance, created on first use; nullptr when no World runs.
    static SPlayer* Current();

    // The presenter of type T, made on first request and kept for the process.
    template <class T>
    static std::shared_ptr<T> GetPresenter() {
        auto& slot = Presenters()[typeid(T)];
        if (!slot) slot = std::make_shared<T>();
        return std::static_pointer_cast<T>(slot);
    }
    // Drops every presenter (tests, a fresh start); Presenter<T> caches notice it.
    static void ClearPresenters();
    static int presenterGeneration();

    void Update() override;
    // The World is ending: the framework clock's tweens and closed dialogs go with it.
    void OnDestroy() override;

  private:
    static std::unordered_map<std::type_index, std::shared_ptr<void>>& Presenters();
};
