#pragma once
#include <memory>

#include "framework/scenes/SPlayer.h"

// Typed access to the framework player's presenter of type T: Presenter<ShopPresenter>::Instance().
template <class T>
class Presenter {
  public:
    static T& Instance() {
        if (!_instance || generation_ != SPlayer::presenterGeneration()) {
            _instance = SPlayer::GetPresenter<T>();
            generation_ = SPlayer::presenterGeneration();
        }
        return *_instance;
    }

  private:
    static inline std::shared_ptr<T> _instance;
    static inline int generation_ = -1;
};
