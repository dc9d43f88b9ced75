#include "account/ui/ServiceAnswer.h"

#include "engine/platform/Localization.h"

namespace UserLogin {

std::string ServiceAnswer::Text(int32_t code, const std::string& message) {
    const std::string key = KeyOf(code);
    return engine::Localization::Has(key) ? engine::Localization::Get(key) : message;
}

}  // namespace UserLogin
