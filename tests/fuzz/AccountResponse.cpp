// The account client's response decoding for both clients: the login client's records and the pay client's
// (whose data arrives AES-encrypted). The first byte picks the record.
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "account/pay/WebPayManager.h"
#include "account/session/LoginNetManager.h"

using UserLogin::LoginNetManager;
using UserLogin::WebPayManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const uint8_t record = fuzz::TakeByte(data, size);
    std::optional<std::string> bytes;
    if (record & 0x80) bytes = std::string(fuzz::Text(data, size));  // else: no answer at all
    switch (record % 7) {
        case 0:
            (void)LoginNetManager::ByteToResponseData<UserLogin::LoginNetBackLogin>(bytes);
            break;
        case 1:
            (void)LoginNetManager::ByteToResponseData<UserLogin::LoginNetBackVisitorLogin>(bytes);
            break;
        case 2:
            (void)LoginNetManager::ByteToResponseData<UserLogin::Json>(bytes);
            break;
        case 3:
            (void)LoginNetManager::ByteToResponseData<UserLogin::LoginEmpty>(bytes);
            break;
        case 4:
            (void)LoginNetManager::ByteToResponseData<UserLogin::LoginNetBackResetPwd>(bytes);
            break;
        case 5:
            (void)WebPayManager::ByteToResponseData<UserLogin::PayNetGetRewardList>(bytes);
            break;
        default:
            (void)WebPayManager::ByteToResponseData<UserLogin::PayNetGetClaim>(bytes);
            break;
    }
    return 0;
}
