#pragma once

namespace UserLogin {

// Registers the account layer's scene components ("UserLoginObj") with the content loader.
void RegisterAccountComponents();

}  // namespace UserLogin
