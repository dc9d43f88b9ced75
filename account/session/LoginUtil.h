#pragma once

namespace UserLogin {

class LoginUtil {
  public:
    // Restarts the app: the engine ends the main loop and runs the program again with its arguments.
    static void ResetApp();
};

}  // namespace UserLogin
