/*
 * Reads JSON assets below one directory and gathers changed ones in memory until they are written
 * together. Exists and Read look at the staged documents before the disk, so a later step of an
 * operation sees what an earlier one staged. Failures come back as text that names the file.
 */
#include "tools/levelspawner/ContentFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace levelspawner {

namespace fs = std::filesystem;

std::string ContentFiles::FileOf(const std::string& asset) const { return (fs::path(m_dir) / (asset + ".json")).string(); }

bool ContentFiles::Exists(const std::string& asset) const {
    std::error_code ec;
    // With the error code passed in, a path that cannot be examined counts as absent instead of
    // throwing.
    return m_pending.count(asset) != 0 || fs::is_regular_file(FileOf(asset), ec);
}

std::optional<Json> ContentFiles::Read(const std::string& asset, std::string& error) const {
    if (const auto it = m_pending.find(asset); it != m_pending.end()) return it->second;
    const std::string file = FileOf(asset);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": missing";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The false turns parser exceptions off: a syntax error yields a discarded value, which the
    // next test catches.
    Json doc = Json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) {
        error = file + ": not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = file + ": expected an object at the top";
        return std::nullopt;
    }
    return doc;
}

void ContentFiles::Stage(const std::string& asset, Json doc) { m_pending[asset] = std::move(doc); }

std::string WriteAssetFile(const std::string& path, const Json& doc) {
    const fs::path file(path);
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) return file.parent_path().string() + ": cannot create the folder: " + ec.message();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << doc.dump(2) << '\n';
    // Closing flushes the buffer, so a late write error shows in the stream's state before it is
    // tested.
    out.close();
    if (!out) return file.string() + ": cannot write the file";
    return {};
}

std::string ContentFiles::Commit() {
    for (const auto& [asset, doc] : m_pending)
        if (std::string error = WriteAssetFile(FileOf(asset), doc); !error.empty()) return error;
    m_pending.clear();
    return {};
}

}  // namespace levelspawner
