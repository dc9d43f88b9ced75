#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "framework/assets/LoadManager.h"

// Reads JSON configuration files shipped as text resources into typed records (any T that
// nlohmann::json converts to: a from_json next to the record).
class SJsonMeta {
  public:
    // The record at a resource path; nothing when the file is missing ("Not Found Json File:" + path) or
    // does not parse into T (logged).
    template <class T>
    static std::optional<T> Load(std::string_view path) {
        std::string origin;
        return LoadOrigin<T>(path, origin);
    }
    // The same, handing back the raw text ("" when missing).
    template <class T>
    static std::optional<T> LoadOrigin(std::string_view path, std::string& originData) {
        std::optional<std::string> text = LoadManager::LoadJsonMetaText(path);
        if (!text) {
            originData.clear();
            engine::Log::Error("Not Found Json File:" + std::string(path));
            return std::nullopt;
        }
        originData = *text;
        return LoadData<T>(*text, path);
    }
    // A record from given JSON text; nothing (logged) when it does not parse into T.
    template <class T>
    static std::optional<T> LoadData(std::string_view json, std::string_view from = "json text") {
        try {
            return nlohmann::json::parse(json).get<T>();
        } catch (const nlohmann::json::exception& error) {
            engine::Log::Error("SJsonMeta: " + std::string(from) + ": " + error.what());
            return std::nullopt;
        }
    }
};
