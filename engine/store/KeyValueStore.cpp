#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>
#include <utility>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Long enough to ride out another connection's brief write, short enough not to freeze a frame.
constexpr int kBusyTimeoutMs = 200;

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// How opening a file went. NotOurs files are moved aside; Failed ones are left where they are.
enum class OpenStatus { Ok, NotOurs, Failed };

struct OpenOutcome {
    OpenStatus status = OpenStatus::Ok;
    std::string reason;
};

std::string Quoted(std::string_view key) { return "'" + std::string(key) + "'"; }

std::string ErrorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        return nullptr;
    }
    return Statement(s);
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A busy or out-of-memory error says nothing about the file itself, so such a file must not be
// moved aside: a second copy of the game holding it mid-write would cost the player everything.
OpenOutcome FromSqliteError(sqlite3* db, const std::string& what) {
    const int code = db ? sqlite3_errcode(db) & 0xff : SQLITE_NOMEM;
    const bool transient = code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_NOMEM;
    return {transient ? OpenStatus::Failed : OpenStatus::NotOurs, what + ": " + ErrorText(db)};
}

// Checks that the prefs table has the shape we create. An empty database (no schema at all) is
// accepted and gets the table; anything else without a fitting prefs table belongs to someone else.
OpenOutcome CheckSchema(sqlite3* db, bool& needsTable) {
    needsTable = false;
    const Statement count = Prepare(db, "SELECT count(*) FROM sqlite_schema");
    if (!count) return FromSqliteError(db, "reading the schema");
    if (sqlite3_step(count.get()) != SQLITE_ROW) return FromSqliteError(db, "reading the schema");
    const bool emptyDatabase = sqlite3_column_int(count.get(), 0) == 0;

    const Statement check = Prepare(db, "PRAGMA quick_check(1)");  // one line of verdict
    if (!check) return FromSqliteError(db, "checking integrity");
    int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return FromSqliteError(db, "checking integrity");
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::string_view(verdict) != "ok") {
        std::string text = verdict ? verdict : "?";
        std::replace(text.begin(), text.end(), '\n', ' ');  // the log wants one line
        return {OpenStatus::NotOurs, "integrity check: " + text};
    }

    if (emptyDatabase) {
        needsTable = true;
        return {};
    }

    const Statement columns = Prepare(
        db, "SELECT name, pk FROM pragma_table_info('prefs') WHERE EXISTS "
            "(SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs')");
    if (!columns) return FromSqliteError(db, "reading the prefs table");
    bool key = false, type = false, value = false;
    int columnCount = 0;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        ++columnCount;
        const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
        const std::string_view name = n ? n : "";
        const int pk = sqlite3_column_int(columns.get(), 1);
        if (name == "key" && pk == 1) key = true;
        else if (name == "type" && pk == 0) type = true;
        else if (name == "value" && pk == 0) value = true;
    }
    if (rc != SQLITE_DONE) return FromSqliteError(db, "reading the prefs table");
    if (columnCount == 0) return {OpenStatus::NotOurs, "it has no prefs table"};
    if (columnCount != 3 || !key || !type || !value)
        return {OpenStatus::NotOurs, "its prefs table is not (key primary key, type, value)"};
    return {};
}

OpenOutcome LoadRows(sqlite3* db, std::map<std::string, KeyValueStore::Value, std::less<>>& out) {
    const Statement rows = Prepare(db, "SELECT key, type, value FROM prefs");
    if (!rows) return FromSqliteError(db, "reading prefs");
    sqlite3_stmt* s = rows.get();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        if (sqlite3_column_type(s, 0) == SQLITE_NULL)
            return {OpenStatus::NotOurs, "a row in prefs has no key"};
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        std::string key(k, static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        const std::string_view type = t ? t : "";
        const int valueType = sqlite3_column_type(s, 2);
        const auto bad = [&](std::string_view what) {
            return OpenOutcome{OpenStatus::NotOurs, "key " + Quoted(key) + " " + std::string(what)};
        };

        if (type == "int") {
            if (valueType != SQLITE_INTEGER) return bad("is typed int but holds no integer");
            const sqlite3_int64 v = sqlite3_column_int64(s, 2);
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                return bad("holds an int out of range");
            out.insert_or_assign(std::move(key), static_cast<int>(v));
        } else if (type == "float") {
            // SQLite stores a NaN as NULL, so NULL is how a saved NaN comes back.
            if (valueType == SQLITE_NULL) {
                out.insert_or_assign(std::move(key), std::numeric_limits<float>::quiet_NaN());
            } else if (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER) {
                out.insert_or_assign(std::move(key), static_cast<float>(sqlite3_column_double(s, 2)));
            } else {
                return bad("is typed float but holds no number");
            }
        } else if (type == "string") {
            if (valueType != SQLITE_TEXT) return bad("is typed string but holds no text");
            const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            out.insert_or_assign(std::move(key),
                                 std::string(v, static_cast<size_t>(sqlite3_column_bytes(s, 2))));
        } else {
            return bad("has unknown type '" + std::string(type) + "'");
        }
    }
    if (rc != SQLITE_DONE) return FromSqliteError(db, "reading prefs");
    return {};
}

// Opens the file, checks it is ours and loads it. Nothing is written until the file has passed,
// so a file that fails is moved aside with its bytes as they were.
OpenOutcome OpenFile(const std::string& path, sqlite3*& db,
                     std::map<std::string, KeyValueStore::Value, std::less<>>& values) {
    db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return FromSqliteError(db, "opening");
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Closing would otherwise checkpoint a foreign WAL file into the database we are about to keep.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    bool needsTable = false;
    OpenOutcome outcome = CheckSchema(db, needsTable);
    if (outcome.status != OpenStatus::Ok) return outcome;
    if (!needsTable) {
        outcome = LoadRows(db, values);
        if (outcome.status != OpenStatus::Ok) return outcome;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    // WAL with synchronous=NORMAL: a commit is appended to the WAL with write() before Save()
    // returns, so a killed process loses nothing; only a power cut can drop the last few saves,
    // and never corrupts the file. A full fsync on every frame that writes a key would stall it.
    const Statement mode = Prepare(db, "PRAGMA journal_mode=WAL");
    const char* modeName = mode && sqlite3_step(mode.get()) == SQLITE_ROW
                               ? reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0))
                               : nullptr;
    const bool wal = modeName && std::string_view(modeName) == "wal";
    // Without WAL (some filesystems lack shared memory) the rollback journal needs full syncs.
    if (!Exec(db, wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL"))
        return FromSqliteError(db, "setting up");
    if (needsTable &&
        !Exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)"))
        return FromSqliteError(db, "creating the prefs table");
    return {};
}

bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

// Moves the file and any journal beside it to "<path>.corrupt-N", the first free N. The journal
// goes too: left behind, SQLite would replay it into the fresh file.
Result<std::string> MoveAside(const std::string& path) {
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path + ".corrupt-" + std::to_string(n);
        if (!Exists(aside) && !Exists(aside + "-wal") && !Exists(aside + "-journal")) break;
    }
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) return Fail("cannot move " + path + " aside to " + aside + ": " + ec.message());
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (!Exists(path + suffix)) continue;
        std::filesystem::rename(path + suffix, aside + suffix, ec);
        if (ec)
            return Fail("cannot move " + path + suffix + " aside to " + aside + suffix + ": " +
                        ec.message());
    }
    return aside;
}

}  // namespace

KeyValueStore::KeyValueStore() = default;

KeyValueStore::~KeyValueStore() { sqlite3_close_v2(m_db); }

// The file's contents replace whatever the store held, pending changes included.
Result<void> KeyValueStore::Open(const std::string& path) {
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_values.clear();
    m_dirty.clear();
    m_clearAll = false;
    m_path = path;

    std::map<std::string, Value, std::less<>> loaded;
    sqlite3* db = nullptr;
    OpenOutcome outcome = OpenFile(path, db, loaded);
    if (outcome.status == OpenStatus::Ok) {
        m_db = db;
        m_values = std::move(loaded);
        return {};
    }
    sqlite3_close_v2(db);
    if (outcome.status == OpenStatus::Failed || !Exists(path))
        return Fail("store: cannot open " + path + ": " + outcome.reason);

    Result<std::string> aside = MoveAside(path);
    if (!aside) return Fail("store: " + path + " is unreadable (" + outcome.reason + "), and " +
                            aside.error());
    Log::Error("store: " + path + " is not a readable progress file (" + outcome.reason +
               "); moved it to " + aside.value() + " and started a fresh one");

    loaded.clear();
    outcome = OpenFile(path, db, loaded);
    if (outcome.status != OpenStatus::Ok) {
        sqlite3_close_v2(db);
        return Fail("store: cannot create " + path + ": " + outcome.reason);
    }
    m_db = db;
    return {};
}

namespace {

template <class T>
const T* Find(const std::map<std::string, KeyValueStore::Value, std::less<>>& values,
              std::string_view key) {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
    const int* v = Find<int>(m_values, key);
    return v ? *v : fallback;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
    const float* v = Find<float>(m_values, key);
    return v ? *v : fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    const std::string* v = Find<std::string>(m_values, key);
    return v ? *v : std::string(fallback);
}

bool KeyValueStore::Has(std::string_view key) const { return m_values.find(key) != m_values.end(); }

void KeyValueStore::SetInt(std::string_view key, int value) { Set(key, value); }
void KeyValueStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void KeyValueStore::Set(std::string_view key, Value value) {
    const auto it = m_values.find(key);
    if (it != m_values.end()) it->second = std::move(value);
    else m_values.emplace(std::string(key), std::move(value));
    m_dirty.emplace(key);
}

void KeyValueStore::Delete(std::string_view key) {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return;  // every stored key is in memory, so it is not on disk either
    m_values.erase(it);
    m_dirty.emplace(key);
}

void KeyValueStore::DeleteAll() {
    m_values.clear();
    m_dirty.clear();
    m_clearAll = true;
}

Result<void> KeyValueStore::Save() {
    if (!HasUnsavedChanges()) return {};
    if (!m_db) {
        m_dirty.clear();
        m_clearAll = false;
        return {};
    }

    // On failure the transaction is rolled back and the pending changes stay, for the next Save().
    const auto fail = [&](const std::string& what) -> Result<void> {
        std::string message = "store: saving " + m_path + " failed " + what + ": " + ErrorText(m_db);
        if (!sqlite3_get_autocommit(m_db)) Exec(m_db, "ROLLBACK");
        return Fail(std::move(message) + "; the changes are kept for the next save");
    };

    if (!Exec(m_db, "BEGIN IMMEDIATE")) return fail("to start");
    if (m_clearAll && !Exec(m_db, "DELETE FROM prefs")) return fail("clearing all keys");

    const Statement upsert = Prepare(m_db,
        "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    const Statement remove = Prepare(m_db, "DELETE FROM prefs WHERE key = ?1");
    if (!upsert || !remove) return fail("preparing");

    for (const std::string& key : m_dirty) {
        const auto it = m_values.find(key);
        sqlite3_stmt* s = it == m_values.end() ? remove.get() : upsert.get();
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it != m_values.end()) {
            const Value& v = it->second;
            if (const int* i = std::get_if<int>(&v)) {
                sqlite3_bind_text(s, 2, "int", -1, SQLITE_STATIC);
                sqlite3_bind_int(s, 3, *i);
            } else if (const float* f = std::get_if<float>(&v)) {
                sqlite3_bind_text(s, 2, "float", -1, SQLITE_STATIC);
                sqlite3_bind_double(s, 3, static_cast<double>(*f));
            } else {
                const std::string& text = std::get<std::string>(v);
                sqlite3_bind_text(s, 2, "string", -1, SQLITE_STATIC);
                sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        if (sqlite3_step(s) != SQLITE_DONE) return fail("at key " + Quoted(key));
    }

    if (!Exec(m_db, "COMMIT")) return fail("to commit");
    m_dirty.clear();
    m_clearAll = false;
    return {};
}

}  // namespace engine
