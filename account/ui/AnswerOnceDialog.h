#pragma once
#include <functional>
#include <utility>

#include "framework/scenes/SDialogX.h"

namespace UserLogin {

// A dialog that asks the player a yes-or-no question and answers its callback exactly once: with the
// button's answer, or with false when it is closed another way (Escape, a tap beside it).
template <class T>
class AnswerOnceDialog : public SDialogX<T> {
  protected:
    // Takes the callback from the opening argument at `index`.
    void TakeCallback(size_t index) { callback_ = this->template Arg<Callback>(index, nullptr); }
    // Wires a button that closes the dialog with `answer`.
    void AddAnswerButton(const char* name, bool answer, float clickInterval) {
        this->AddButtonClick(
            name, [this, answer] { Answer(answer); }, clickInterval);
    }
    void OnExit() override { Answer(false); }

  private:
    using Callback = std::function<void(bool)>;
    void Answer(bool ok) {
        Callback callback = std::move(callback_);
        callback_ = nullptr;
        this->Close();
        if (callback) callback(ok);
    }
    Callback callback_;
};

}  // namespace UserLogin
