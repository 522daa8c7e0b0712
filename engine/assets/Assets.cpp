/*
 * Resolves asset paths to files under the content directory and turns prefab and scene files into
 * objects. A path is checked, then tried with the extensions of its kind. Stage keeps each
 * definition it has read and builds from it on every call, and Instantiate hands the staged
 * objects to the world. Failures travel up as Result errors until Instantiate logs them and
 * returns null.
 */
#include "engine/assets/Assets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/PrefabLoader.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Order is priority: FilePath takes the first file that exists, so a clip present as both .wav and
// .ogg resolves to the .wav.
std::vector<std::string_view> ExtensionsOf(AssetKind kind) {
    switch (kind) {
        case AssetKind::Prefab:
        case AssetKind::Scene:
        case AssetKind::Controller: return {".json"};
        case AssetKind::Sprite: return {".png"};
        case AssetKind::AudioClip: return {".wav", ".ogg"};
        case AssetKind::Any: return {".json", ".png", ".wav", ".ogg"};
    }
    return {};
}

// A path that stays inside the content directory: no empty, "." or ".." parts, not absolute.
bool IsSafeAssetPath(std::string_view path) {
    // The loop below splits at '/' only, so a backslash, a separator on Windows, is refused here.
    // A NUL would cut the name short in system calls.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // The bound is <= so that a trailing slash is caught: for "a/" start becomes 2, the size, and
    // the empty last part is refused.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string_view part = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

}  // namespace

Assets::Assets(World& world, std::string contentDir) : m_world(world), m_contentDir(std::move(contentDir)) {}
Assets::~Assets() = default;

std::optional<std::string> Assets::FilePath(std::string_view path, AssetKind kind) const {
    if (!IsSafeAssetPath(path)) return std::nullopt;
    const std::string base = m_contentDir + "/" + (kind == AssetKind::Scene ? "scenes/" : "") + std::string(path);
    for (std::string_view ext : ExtensionsOf(kind)) {
        std::string file = base + std::string(ext);
        // With an error code the check doesn't throw; a failed one counts as no file and the next
        // extension is tried.
        std::error_code ec;
        if (fs::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

Result<Assets::Text> Assets::ReadText(std::string_view path, AssetKind kind) const {
    auto file = FilePath(path, kind);
    if (!file) return Fail("no asset \"" + std::string(path) + "\" (looked in " + m_contentDir + ")");
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a failed open too. An empty file sets the fail state of text, not of in, and so
    // yields an empty string.
    if (!in) return Fail(*file + ": can't be read");
    return Text{std::move(*file), std::move(text).str()};
}

Result<StagedObjects> Assets::Stage(std::string_view path, AssetKind kind) {
    // Separate caches let a scene and a prefab share a path.
    auto& cache = kind == AssetKind::Scene ? m_scenes : m_prefabs;
    if (const auto it = cache.find(path); it != cache.end()) return BuildPrefab(m_world, *it->second);
    auto def = ReadPrefabDef(m_world, *this, path, kind);
    // Returning before the emplace leaves failures uncached, so the next call reads the file
    // again.
    if (!def) return Fail(def.error());
    cache.emplace(std::string(path), def.value());
    return BuildPrefab(m_world, *def.value());
}

Result<StagedObjects> Assets::StagePrefab(std::string_view path) { return Stage(path, AssetKind::Prefab); }
Result<StagedObjects> Assets::StageScene(std::string_view name) { return Stage(name, AssetKind::Scene); }

Object* Assets::Instantiate(std::string_view path, Transform* parent) {
    auto staged = StagePrefab(path);
    if (!staged) {
        Log::Error("Instantiate \"" + std::string(path) + "\": " + staged.error());
        return nullptr;
    }
    // Taken before the move below empties staged; the root is the first staged object.
    Object* root = staged.value().front().get();
    m_world.Adopt(std::move(staged.value()), parent);
    return root;
}

Object* Assets::Instantiate(std::string_view path, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent) {
    auto staged = StagePrefab(path);
    if (!staged) {
        Log::Error("Instantiate \"" + std::string(path) + "\": " + staged.error());
        return nullptr;
    }
    Object* root = staged.value().front().get();
    // Attached before placing, so the position and rotation set next have the last word. Adopt
    // then gets no parent.
    if (parent) root->transform().SetParent(parent, false);
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
    m_world.Adopt(std::move(staged.value()), nullptr);
    return root;
}

}  // namespace engine
