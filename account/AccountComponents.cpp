#include "account/AccountComponents.h"

#include "account/session/UserLoginObj.h"
#include "engine/core/ComponentRegistry.h"

namespace UserLogin {

void RegisterAccountComponents() { engine::ComponentRegistry::Register<UserLoginObj>("UserLoginObj"); }

}  // namespace UserLogin
