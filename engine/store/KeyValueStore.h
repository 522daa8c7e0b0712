#pragma once
// KeyValueStore: the game's persistent progress, int, float and text values under text keys.
// A write is visible at once to every later read; it reaches the disk at the next Save(), explicit
// or automatic (the frame loop saves at the end of every frame that wrote a key, and on pause,
// focus loss and quit). Backed by one SQLite file with the table
// prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value), type 'int', 'float' or 'string'.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/Result.h"

struct sqlite3;

namespace engine {

class KeyValueStore {
public:
    using Value = std::variant<int, float, std::string>;

    // An in-memory store that never touches a disk (tests, tools).
    KeyValueStore();
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Opens (or creates) the file. A file that is unreadable or not ours is moved aside to
    // "<path>.corrupt-N" (kept, never deleted), one error line names both paths, and the store
    // starts fresh. Only a failure to create a fresh file is returned as an error.
    [[nodiscard]] Result<void> Open(const std::string& path);

    // Reads take the fallback when the key is absent or holds another type.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool Has(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void Delete(std::string_view key);
    void DeleteAll();

    // One transaction: every change since the last save reaches the disk, or none does.
    // Without an open file it only clears the pending changes.
    [[nodiscard]] Result<void> Save();
    bool HasUnsavedChanges() const { return !m_dirty.empty() || m_clearAll; }

    const std::string& Path() const { return m_path; }
    const std::map<std::string, Value, std::less<>>& Entries() const { return m_values; }

private:
    void Set(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> m_values;
    std::set<std::string, std::less<>> m_dirty;  // keys written or deleted since the last save
    bool m_clearAll = false;
    std::string m_path;
    sqlite3* m_db = nullptr;
};

}  // namespace engine
