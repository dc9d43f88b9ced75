/*
 * Fills the waiting dialog with its package content and, on entering, plays the content's spin
 * transition when there is one.
 */
#include "account/ui/LoginRequesting.h"

#include "engine/fui/Transition.h"

namespace UserLogin {

void LoginRequesting::OnInit() {
    SetContentWith("UserLogin", "请求中提示", FixMode::Center);
}

void LoginRequesting::OnEnter() {
    if (engine::fui::Transition* spin = contentPane()->GetTransition("spin")) spin->Play({}, -1);
}

void LoginRequesting::OnExit() {}

}  // namespace UserLogin
