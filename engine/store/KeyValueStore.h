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
#include <utility>
#include <variant>
#include <vector>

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
    // starts fresh. Rows that can't be read are moved to such a copy alone, and the rest loads.
    // A file that can be read but not written is loaded read-only (one error line; every Save()
    // fails). Only a file that can be neither opened nor created is returned as an error, and it
    // is left where it is.
    [[nodiscard]] Result<void> Open(const std::string& path);

    // A value read as another number type converts when nothing is lost (the float 9000.0 or the
    // text "9000" read as the int 9000); GetString takes text alone. Otherwise, and when the key
    // is absent, reads take the fallback; the first such read of a key logs it, and the stored
    // row goes to a "<path>.corrupt-N" copy before the next save writes over it.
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
    void KeepAsideIfRefused(std::string_view key);
    void SetAsideUnreadable(const std::vector<std::pair<std::int64_t, std::string>>& rows);
    template <class T, class Convert>
    T Read(std::string_view key, T fallback, const char* asked, Convert convert) const;

    std::map<std::string, Value, std::less<>> m_values;
    std::set<std::string, std::less<>> m_dirty;  // keys written or deleted since the last save
    bool m_clearAll = false;
    bool m_readOnly = false;
    // Keys a reader could not take as its type, and those of them written since the last save.
    mutable std::set<std::string, std::less<>> m_refused;
    std::set<std::string, std::less<>> m_keepOnSave;
    std::string m_aside;  // this session's copy for rows set aside, once there is one
    std::string m_path;
    sqlite3* m_db = nullptr;
};

}  // namespace engine
