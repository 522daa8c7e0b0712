#pragma once
// The authoring tool's view of a content directory: assets read by path (no extension) and the
// assets an operation changes, held back until the whole operation has succeeded so that a
// failed one writes nothing.
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace levelspawner {

using Json = nlohmann::ordered_json;

// Writes one asset file in the house format (two-space indent, final newline), creating its
// folder. Returns an error text naming the file or folder, empty on success.
std::string WriteAssetFile(const std::string& file, const Json& doc);

class ContentFiles {
public:
    explicit ContentFiles(std::string dir) : m_dir(std::move(dir)) {}

    const std::string& dir() const { return m_dir; }
    std::string FileOf(const std::string& asset) const;  // "<dir>/<asset>.json"
    bool Exists(const std::string& asset) const;

    // The asset's document (a pending change included), or nothing with `error` naming the file
    // and what is wrong with it.
    std::optional<Json> Read(const std::string& asset, std::string& error) const;

    // Held back until Commit.
    void Stage(const std::string& asset, Json doc);
    // Writes every staged asset in the house format (two-space indent, final newline). Returns an
    // error text naming the file, empty on success.
    std::string Commit();
    void Discard() { m_pending.clear(); }

private:
    std::string m_dir;
    std::map<std::string, Json> m_pending;
};

}  // namespace levelspawner
