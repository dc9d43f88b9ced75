/*
 * Centres the waiting dialog's content and starts its "spin" transition at each entry, if it has
 * one.
 */
#include "account/pay/WebPayRequesting.h"

#include "engine/fui/Transition.h"

namespace UserLogin {

void WebPayRequesting::OnInit() {
    SetContentWith("Common", "请求中提示", FixMode::Center);
}

void WebPayRequesting::OnEnter() {
    if (engine::fui::Transition* spin = contentPane()->GetTransition("spin")) spin->Play({}, -1);
}

}  // namespace UserLogin
