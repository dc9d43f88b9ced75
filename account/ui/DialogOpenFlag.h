#pragma once
#include <memory>

namespace UserLogin {

// Whether a dialog is still open, for answers that arrive after it may have closed (the flag outlives the
// dialog).
class DialogOpenFlag {
  public:
    std::shared_ptr<const bool> Watch() const { return open_; }
    void SetClosed() { *open_ = false; }
    ~DialogOpenFlag() { *open_ = false; }

  private:
    std::shared_ptr<bool> open_ = std::make_shared<bool>(true);
};

}  // namespace UserLogin
