/*
 * Parses the document text once, then copies the known keys one by one into a ParamConfigs whose
 * member initialisers act as the defaults. A missing key leaves its field as it was, so the result
 * can be partly filled.
 */
#include "sdk/bridge/ParamConfigs.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/JsonNumber.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace sdk::bridge {
namespace {

using json = nlohmann::json;

// A value of another type is stored as its JSON text: 5 becomes "5" and true becomes "true". Null
// counts as absent, because dump would put the word null in the field.
void ReadText(const json& document, const char* key, std::string& field) {
    auto it = document.find(key);
    if (it == document.end() || it->is_null()) return;
    field = it->is_string() ? it->get<std::string>() : it->dump();
}

void ReadInt(const json& document, const char* key, int32_t& field) {
    auto it = document.find(key);
    if (it == document.end()) return;
    if (it->is_number()) {
        // The number goes through an optional first, so a refused one leaves the field untouched
        // and the error line can print the value still in force.
        if (const std::optional<int32_t> value = engine::JsonNumber::Read<int32_t>(*it))
            field = *value;
        else
            engine::Log::Error(std::string("ParamConfigs: \"") + key +
                               "\": " + engine::JsonNumber::Refusal(*it) + "; the setting keeps " +
                               std::to_string(field));
    } else if (it->is_string()) {
        // Accepts a number written in quotes. A boolean, null, array or object matches neither
        // branch, so the field keeps its value and nothing is logged.
        engine::NumberText::Parse(it->get_ref<const std::string&>(), field);
    }
}

}  // namespace

ParamConfigs ParamConfigs::FromJson(std::string_view text) {
    ParamConfigs configs;
    // With exceptions off, malformed text yields a discarded value. That is not an object, so the
    // check below catches syntax errors as well as a valid array or number.
    json document = json::parse(text, nullptr, false);
    if (!document.is_object()) {
        engine::Log::Error(
            "ParamConfigs: the configuration document is not a JSON object; using empty values");
        return configs;
    }
    ReadText(document, "privacy_url", configs.privacy_url);
    ReadText(document, "refund_url", configs.refund_url);
    ReadText(document, "mail", configs.mail);
    ReadText(document, "h5_mail_name", configs.h5_mail_name);
    ReadText(document, "trems_url", configs.trems_url);
    ReadText(document, "h5_url", configs.h5_url);
    ReadText(document, "h5_source_url", configs.h5_source_url);
    ReadText(document, "h5_tss_url", configs.h5_tss_url);
    ReadText(document, "h5_pay_channel", configs.h5_pay_channel);
    ReadText(document, "h5_currency", configs.h5_currency);
    ReadText(document, "pay_url", configs.pay_url);
    ReadInt(document, "is_syn_release", configs.is_syn_release);
    return configs;
}

}  // namespace sdk::bridge
