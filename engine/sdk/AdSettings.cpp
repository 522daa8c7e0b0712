/*
 * Fills a settings struct that starts with its defaults, so whatever is absent or rejected simply
 * stays as it was. LoadAdSettings reads the file and hands its text to ParseAdSettings, which
 * checks each field by itself: a bad one is logged and the rest still count.
 */
#include "engine/sdk/AdSettings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Values are never quoted back: the key is an account secret.
void Bad(std::string_view source, std::string_view field, std::string_view why) {
    Log::Error(std::string(source) + ": field \"" + std::string(field) + "\" " + std::string(why) +
               "; its default is used");
}

}  // namespace

AdSettings ParseAdSettings(std::string_view text, std::string_view source) {
    AdSettings settings;
    // The false turns exceptions off: malformed text comes back as a discarded value, which the
    // next line tests.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error(std::string(source) + ": " + (root.is_discarded() ? "not valid JSON" : "not a JSON object") +
                   "; every ad setting keeps its default");
        return settings;
    }
    for (const auto& [name, value] : root.items()) {
        if (name == "mediationAppKey") {
            if (!value.is_string() || value.get<std::string>().empty())
                Bad(source, name, "is not a non-empty text");
            else
                settings.mediationAppKey = value.get<std::string>();
        } else if (name == "appOpenAdUnitIds") {
            bool ok = value.is_array();
            // Ids are gathered aside so that one bad entry rejects the whole list: ["a", ""]
            // leaves the default ids, not just "a". An empty list is accepted and means no ids.
            std::vector<std::string> ids;
            if (ok)
                for (const auto& id : value) {
                    if (!id.is_string() || id.get<std::string>().empty()) {
                        ok = false;
                        break;
                    }
                    ids.push_back(id.get<std::string>());
                }
            if (ok)
                settings.appOpenAdUnitIds = std::move(ids);
            else
                Bad(source, name, "is not a list of non-empty texts");
        } else if (name == "consentGiven") {
            if (value.is_boolean())
                settings.consentGiven = value.get<bool>();
            else
                Bad(source, name, "is not true or false");
        } else {
            Log::Error(std::string(source) + ": unknown field \"" + name +
                       "\" is ignored (known: mediationAppKey, appOpenAdUnitIds, consentGiven)");
        }
    }
    return settings;
}

AdSettings LoadAdSettings(std::string_view dataDir) {
    const std::filesystem::path path = std::filesystem::path(std::string(dataDir)) / std::string(AdSettings::kFileName);
    std::error_code ec;
    // With the error code this call doesn't throw; a failed lookup counts as no file.
    if (!std::filesystem::exists(path, ec)) return {};
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // An empty file passes this check, because copying nothing marks text as failed, not in; the
    // parser then reports it as not valid JSON.
    if (!in || in.bad()) {
        Log::Error(path.string() + ": cannot be read; every ad setting keeps its default");
        return {};
    }
    return ParseAdSettings(text.str(), path.string());
}

}  // namespace engine
