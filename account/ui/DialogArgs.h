#pragma once
#include <any>
#include <memory>
#include <vector>

namespace UserLogin {

// The argument at `index` of a dialog's opening arguments when it has type T; `fallback` when it is missing
// or of another type (an optional argument left out).
template <class T>
T DialogArg(const std::vector<std::any>& args, size_t index, T fallback = T{}) {
    if (index >= args.size()) return fallback;
    if (const T* value = std::any_cast<T>(&args[index])) return *value;
    return fallback;
}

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
