/*
 * Passes both openers straight on to the SDK, keeping no state itself.
 */
#include "account/ui/ToProtocol.h"

#include "sdk/facade/Sdk.h"

namespace UserLogin {

void ToProtocol::ToTermsUse() {
    sdk::Sdk::Jump2TermsUse("");
}

void ToProtocol::ToPrivacyCenter() {
    sdk::Sdk::Jump2PrivacyCenter("");
}

}  // namespace UserLogin
