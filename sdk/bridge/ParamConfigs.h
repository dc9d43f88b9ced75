#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace sdk::bridge {

// The typed reading of the configuration document. Keys without a field are ignored; a field without
// its key stays empty (0 for the number).
struct ParamConfigs {
    std::string privacy_url;
    std::string refund_url;
    std::string mail;
    std::string h5_mail_name;
    std::string trems_url;
    std::string h5_url;
    std::string h5_source_url;
    std::string h5_tss_url;
    std::string h5_pay_channel;
    std::string h5_currency;
    std::string pay_url;
    int32_t is_syn_release = 0;

    // Reads the document's text; text that is not a JSON object gives one error line and empty fields.
    static ParamConfigs FromJson(std::string_view text);
};

}  // namespace sdk::bridge
