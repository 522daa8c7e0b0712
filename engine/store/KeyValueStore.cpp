#include "engine/store/KeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/store/AsideCopy.h"
#include "engine/store/SqliteCalls.h"
#include "engine/store/ValueConversion.h"

namespace engine {
namespace {

// Long enough to ride out another connection's brief write, short enough not to freeze a frame.
constexpr int kBusyTimeoutMs = 200;

// How opening a file went. NotOurs files are moved aside; Failed ones are left where they are.
enum class OpenStatus { Ok, NotOurs, Failed };

struct OpenOutcome {
    OpenStatus status = OpenStatus::Ok;
    std::string reason;
    int code = SQLITE_OK;  // the primary SQLite result code of a Failed open
};

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

std::string Quoted(std::string_view key) { return "'" + std::string(key) + "'"; }

// Only a file SQLite finds malformed is not ours. A busy, locked, unreadable or full one says
// nothing about its contents, so it must not be moved aside: a second copy of the game holding it
// mid-write, or a data dir the player cannot write, would otherwise cost them everything.
OpenOutcome FromSqliteError(sqlite3* db, const std::string& what) {
    const int code = db ? sqlite3_errcode(db) & 0xff : SQLITE_NOMEM;
    const bool aboutTheFile = code == SQLITE_CORRUPT || code == SQLITE_NOTADB ||
                              code == SQLITE_FORMAT || code == SQLITE_ERROR ||
                              code == SQLITE_SCHEMA || code == SQLITE_MISMATCH;
    return {aboutTheFile ? OpenStatus::NotOurs : OpenStatus::Failed, what + ": " + ErrorText(db),
            code};
}

// One line of log, however long or odd the text stored in a file.
std::string Printable(std::string_view text, size_t limit = 40) {
    std::string out;
    for (const char c : text.substr(0, limit))
        out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    if (text.size() > limit) out += "...";
    return out;
}

std::string DescribeColumn(sqlite3_stmt* s, int column) {
    switch (sqlite3_column_type(s, column)) {
        case SQLITE_NULL: return "NULL";
        case SQLITE_INTEGER: return TextFrom(static_cast<std::int64_t>(sqlite3_column_int64(s, column)));
        case SQLITE_FLOAT: return TextFrom(sqlite3_column_double(s, column));
        case SQLITE_BLOB: return "a blob of " + std::to_string(sqlite3_column_bytes(s, column)) + " bytes";
        default: {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
            return "'" + Printable({t, static_cast<size_t>(sqlite3_column_bytes(s, column))}) + "'";
        }
    }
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
        db, "SELECT name, pk, upper(type) FROM pragma_table_info('prefs') WHERE EXISTS "
            "(SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs')");
    if (!columns) return FromSqliteError(db, "reading the prefs table");
    bool key = false, type = false, value = false;
    bool typesFit = true;
    int columnCount = 0;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        ++columnCount;
        const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
        const std::string_view name = n ? n : "";
        const int pk = sqlite3_column_int(columns.get(), 1);
        const auto* d = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 2));
        const std::string_view declared = d ? d : "";
        // Another column type converts what we write (an INTEGER key refuses every text key, a
        // typed value column turns "9000" into 9000), so every later save would fail or change it.
        typesFit = typesFit && declared == (name == "value" ? "" : "TEXT");
        if (name == "key" && pk == 1) key = true;
        else if (name == "type" && pk == 0) type = true;
        else if (name == "value" && pk == 0) value = true;
    }
    if (rc != SQLITE_DONE) return FromSqliteError(db, "reading the prefs table");
    if (columnCount == 0) return {OpenStatus::NotOurs, "it has no prefs table"};
    if (columnCount != 3 || !key || !type || !value)
        return {OpenStatus::NotOurs, "its prefs table is not (key primary key, type, value)"};
    if (!typesFit)
        return {OpenStatus::NotOurs,
                "its prefs table's column types are not (key TEXT, type TEXT, value untyped)"};
    return {};
}

// The row's value as its declared type, converted without loss, or why it can't be read.
std::variant<KeyValueStore::Value, std::string> ReadValue(sqlite3_stmt* s, std::string_view type) {
    const int storage = sqlite3_column_type(s, 3);
    const auto text = [&] {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 3));
        return std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(s, 3)));
    };
    std::optional<KeyValueStore::Value> v;
    if (type == "int") {
        if (storage == SQLITE_INTEGER) v = IntFrom(static_cast<std::int64_t>(sqlite3_column_int64(s, 3)));
        else if (storage == SQLITE_FLOAT) v = IntFrom(sqlite3_column_double(s, 3));
        else if (storage == SQLITE_TEXT) v = IntFrom(std::string_view(text()));
    } else if (type == "float") {
        // SQLite stores a NaN as NULL, so NULL is how a saved NaN comes back.
        if (storage == SQLITE_NULL) v = std::numeric_limits<float>::quiet_NaN();
        else if (storage == SQLITE_FLOAT) v = static_cast<float>(sqlite3_column_double(s, 3));
        else if (storage == SQLITE_INTEGER)
            v = FloatFrom(static_cast<std::int64_t>(sqlite3_column_int64(s, 3)));
        else if (storage == SQLITE_TEXT) v = FloatFrom(std::string_view(text()));
    } else if (type == "string") {
        if (storage == SQLITE_TEXT) v = text();
        else if (storage == SQLITE_INTEGER)
            v = TextFrom(static_cast<std::int64_t>(sqlite3_column_int64(s, 3)));
        else if (storage == SQLITE_FLOAT) v = TextFrom(sqlite3_column_double(s, 3));
    } else {
        return "has the unknown type '" + Printable(type) + "' and holds " + DescribeColumn(s, 3);
    }
    if (v) return *std::move(v);
    return "is typed " + std::string(type) + " but holds " + DescribeColumn(s, 3);
}

// Loads every row that reads; the rowids of those that don't go to `unreadable`, with why.
OpenOutcome LoadRows(sqlite3* db, std::map<std::string, KeyValueStore::Value, std::less<>>& out,
                     std::vector<std::pair<std::int64_t, std::string>>& unreadable) {
    const Statement rows = Prepare(db, "SELECT rowid, key, type, value FROM prefs");
    if (!rows) return FromSqliteError(db, "reading prefs");
    sqlite3_stmt* s = rows.get();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const std::int64_t rowid = sqlite3_column_int64(s, 0);
        if (sqlite3_column_type(s, 1) != SQLITE_TEXT) {
            unreadable.emplace_back(rowid, "a row with the key " + DescribeColumn(s, 1) +
                                               ", which is not text");
            continue;
        }
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        std::string key(k, static_cast<size_t>(sqlite3_column_bytes(s, 1)));
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
        auto value = ReadValue(s, t ? t : "");
        if (auto* v = std::get_if<KeyValueStore::Value>(&value))
            out.insert_or_assign(std::move(key), std::move(*v));
        else
            unreadable.emplace_back(rowid, "key " + Quoted(Printable(key)) + " " +
                                               std::get<std::string>(value));
    }
    if (rc != SQLITE_DONE) return FromSqliteError(db, "reading prefs");
    return {};
}

struct LoadedFile {
    std::map<std::string, KeyValueStore::Value, std::less<>> values;
    std::vector<std::pair<std::int64_t, std::string>> unreadable;  // rowid, why
};

// Opens the file, checks it is ours and loads it. Nothing is written until the file has passed,
// so a file that fails is moved aside with its bytes as they were. A read-only open writes nothing.
enum class Access { ReadWrite, ReadOnly, Immutable };

// A path as an SQLite file: URI, so that query parameters can follow it.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (const char c : path) {
        const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '-' ||
                           c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += c;
        } else {
            constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[static_cast<unsigned char>(c) >> 4];
            uri += kHex[static_cast<unsigned char>(c) & 15];
        }
    }
    return uri + "?" + query;
}

OpenOutcome OpenFile(const std::string& path, Access access, sqlite3*& db, LoadedFile& loaded) {
    db = nullptr;
    const bool readOnly = access != Access::ReadWrite;
    // A file we may read but not write is opened read-only. In a folder we can't write, SQLite
    // can make neither its journal nor its WAL, so every save would fail.
    if (!readOnly && PathExists(path)) {
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
            return {OpenStatus::Failed, "the file is read-only", SQLITE_READONLY};
        if (faccessat(AT_FDCWD, folder.empty() ? "." : folder.c_str(), W_OK, AT_EACCESS) != 0)
            return {OpenStatus::Failed, "its folder is read-only", SQLITE_READONLY};
    }
    const int opened =
        readOnly ? sqlite3_open_v2(
                       FileUri(path, access == Access::Immutable ? "immutable=1" : "mode=ro").c_str(),
                       &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                 : sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   nullptr);
    if (opened != SQLITE_OK) return FromSqliteError(db, "opening");
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Closing would otherwise checkpoint a foreign WAL file into the database we are about to keep.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    bool needsTable = false;
    OpenOutcome outcome = CheckSchema(db, needsTable);
    if (outcome.status != OpenStatus::Ok) return outcome;
    if (!needsTable) {
        outcome = LoadRows(db, loaded.values, loaded.unreadable);
        if (outcome.status != OpenStatus::Ok) return outcome;
    }
    if (readOnly) return {};
    if (sqlite3_db_readonly(db, "main") == 1)
        return {OpenStatus::Failed, "the file is read-only", SQLITE_READONLY};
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

// Errors that mean the file can't be written here, though it may well be read.
bool CannotWrite(int code) {
    return code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_PERM ||
           code == SQLITE_IOERR || code == SQLITE_AUTH;
}

// One line, however many rows: the first few reasons and how many more.
std::string ListReasons(const std::vector<std::pair<std::int64_t, std::string>>& rows) {
    constexpr size_t kShown = 5;
    std::string list;
    for (size_t i = 0; i < rows.size() && i < kShown; ++i) list += (i ? "; " : "") + rows[i].second;
    if (rows.size() > kShown) list += "; and " + std::to_string(rows.size() - kShown) + " more";
    return list;
}

std::string Describe(const KeyValueStore::Value& v) {
    if (const int* i = std::get_if<int>(&v)) return "the int " + std::to_string(*i);
    if (const float* f = std::get_if<float>(&v)) return "the float " + TextFrom(*f);
    return "the text '" + Printable(std::get<std::string>(v)) + "'";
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
    m_readOnly = false;
    m_aside.clear();
    m_refused.clear();
    m_keepOnSave.clear();
    m_path = path;

    LoadedFile loaded;
    sqlite3* db = nullptr;
    OpenOutcome outcome = OpenFile(path, Access::ReadWrite, db, loaded);
    if (outcome.status == OpenStatus::Failed && CannotWrite(outcome.code) && PathExists(path)) {
        sqlite3_close_v2(db);
        const std::string whyNotWritable = outcome.reason;
        loaded = {};
        outcome = OpenFile(path, Access::ReadOnly, db, loaded);
        // Without a WAL beside it the file holds everything, and it can be read as it stands even
        // where SQLite can't set up its shared memory.
        if (outcome.status != OpenStatus::Ok && !PathExists(path + "-wal")) {
            sqlite3_close_v2(db);
            loaded = {};
            outcome = OpenFile(path, Access::Immutable, db, loaded);
        }
        if (outcome.status == OpenStatus::Ok) {
            m_readOnly = true;
            Log::Error("store: " + path + " can't be written (" + whyNotWritable +
                       "); playing on with its progress, but nothing will be saved");
        }
    }
    if (outcome.status == OpenStatus::Ok) {
        m_db = db;
        m_values = std::move(loaded.values);
        SetAsideUnreadable(loaded.unreadable);
        return {};
    }
    sqlite3_close_v2(db);
    if (outcome.status == OpenStatus::Failed || !PathExists(path))
        return Fail("store: cannot open " + path + ": " + outcome.reason);

    Result<std::string> aside = MoveAside(path);
    if (!aside) return Fail("store: " + path + " is unreadable (" + outcome.reason + "), and " +
                            aside.error());
    Log::Error("store: " + path + " is not a readable progress file (" + outcome.reason +
               "); moved it to " + aside.value() + " and started a fresh one");

    loaded = {};
    outcome = OpenFile(path, Access::ReadWrite, db, loaded);
    if (outcome.status != OpenStatus::Ok) {
        sqlite3_close_v2(db);
        return Fail("store: cannot create " + path + ": " + outcome.reason);
    }
    m_db = db;
    return {};
}

void KeyValueStore::SetAsideUnreadable(const std::vector<std::pair<std::int64_t, std::string>>& rows) {
    if (rows.empty()) return;
    const std::string what = "store: " + m_path + " has " + std::to_string(rows.size()) +
                             (rows.size() == 1 ? " row" : " rows") + " that can't be read (" +
                             ListReasons(rows) + ")";
    if (m_readOnly) {
        Log::Error(what + "; skipped them and kept the rest");
        return;
    }
    if (auto r = SetAsideRows(m_db, m_path, m_aside, rows); !r) {
        Log::Error(what + "; left them in the file (" + r.error() + ") and kept the rest");
        return;
    }
    Log::Error(what + "; moved them to " + m_aside + " and kept the rest");
}

// Reads a value as the asked type, converted without loss, or says once per key why it can't.
template <class T, class Convert>
T KeyValueStore::Read(std::string_view key, T fallback, const char* asked, Convert convert) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    if (std::optional<T> v = std::visit(convert, it->second)) return *v;
    if (m_refused.emplace(key).second) {
        std::string fallbackText;
        if constexpr (std::is_same_v<T, std::string>) fallbackText = "'" + Printable(fallback) + "'";
        else if constexpr (std::is_same_v<T, int>) fallbackText = std::to_string(fallback);
        else fallbackText = TextFrom(fallback);
        Log::Error("store: " + (m_path.empty() ? std::string("in memory") : m_path) + ": key " +
                   Quoted(Printable(key)) + " holds " + Describe(it->second) + ", which is no " +
                   asked + "; reading " + fallbackText + " for this run" +
                   (m_db ? ", and a write to it first copies the stored row to a .corrupt-N file"
                         : ""));
    }
    return fallback;
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
    return Read<int>(key, fallback, "int", Overloaded{
        [](int v) -> std::optional<int> { return v; },
        [](float v) { return IntFrom(static_cast<double>(v)); },
        [](const std::string& v) { return IntFrom(std::string_view(v)); }});
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
    return Read<float>(key, fallback, "float", Overloaded{
        [](int v) { return FloatFrom(static_cast<std::int64_t>(v)); },
        [](float v) -> std::optional<float> { return v; },
        [](const std::string& v) { return FloatFrom(std::string_view(v)); }});
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    // A number is no text to a reader that parses its own format (a date, a name), so a text
    // reader takes text alone.
    return Read<std::string>(key, std::string(fallback), "text", Overloaded{
        [](const std::string& v) -> std::optional<std::string> { return v; },
        [](const auto&) -> std::optional<std::string> { return std::nullopt; }});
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
    KeepAsideIfRefused(key);
}

// A row a reader could not take is the player's progress in a form we don't understand: it goes
// to the aside copy before the game's write replaces it.
void KeyValueStore::KeepAsideIfRefused(std::string_view key) {
    if (const auto it = m_refused.find(key); it != m_refused.end())
        m_keepOnSave.insert(m_refused.extract(it));
}

void KeyValueStore::Delete(std::string_view key) {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return;  // every stored key is in memory, so it is not on disk either
    m_values.erase(it);
    m_dirty.emplace(key);
    KeepAsideIfRefused(key);
}

void KeyValueStore::DeleteAll() {
    m_values.clear();
    m_dirty.clear();
    m_clearAll = true;
    m_keepOnSave.merge(m_refused);
}

Result<void> KeyValueStore::Save() {
    if (!HasUnsavedChanges()) return {};
    if (!m_db) {
        m_dirty.clear();
        m_clearAll = false;
        return {};
    }
    if (m_readOnly)
        return Fail("store: " + m_path + " can't be written, so progress is not saved");

    // On failure the transaction is rolled back and the pending changes stay, for the next Save().
    const auto fail = [&](const std::string& what) -> Result<void> {
        std::string message = "store: saving " + m_path + " failed " + what + ": " + ErrorText(m_db);
        if (!sqlite3_get_autocommit(m_db)) Exec(m_db, "ROLLBACK");
        return Fail(std::move(message) + "; the changes are kept for the next save");
    };

    if (!m_keepOnSave.empty()) {
        if (auto r = AttachAside(m_db, m_path, m_aside); !r)
            return Fail("store: saving " + m_path + " failed keeping old rows aside: " + r.error() +
                        "; the changes are kept for the next save");
    }
    if (!Exec(m_db, "BEGIN IMMEDIATE")) return fail("to start");
    std::string keptAside;
    if (!m_keepOnSave.empty()) {
        std::vector<std::string> copied;
        if (auto r = CopyRowsAside(m_db, m_keepOnSave, copied); !r) return fail(r.error());
        for (const std::string& key : copied) keptAside += (keptAside.empty() ? "" : ", ") + Quoted(Printable(key));
    }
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
    m_keepOnSave.clear();
    if (!keptAside.empty())
        Log::Info("store: kept the old rows of " + keptAside + " in " + m_aside +
                  " before saving over them");
    return {};
}

}  // namespace engine
