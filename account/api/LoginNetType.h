#pragma once
#include <cstdint>

namespace UserLogin {

// The account client's requests; each has one address in the client's endpoint table.
enum class LoginNetType : int32_t {
    Register = 0,
    Login = 1,
    Logout = 2,
    RefreshToken = 3,
    ResetPwd = 4,
    GetSecureCode = 5,
    VistorLogin = 6,
    GetCoin = 7,
    AddCoin = 8,
    RewardList = 9,
    Claim = 10,
    DeleteAccount = 11,
};

// The pay client's requests.
enum class PayNetType : int32_t {
    RewardList = 0,
    Claim = 1,
};

}  // namespace UserLogin
