/*
 * Saves progress the store can't use under a free side name, either by renaming the whole database
 * or by copying rows through a second database attached to the same connection. The caller's aside
 * string is the shared state: non-empty means the copy is attached to this connection, so it must
 * be cleared when the connection closes. SetAsideRows attaches the copy itself, while
 * CopyRowsAside needs AttachAside to have succeeded first.
 */
#include "engine/store/AsideCopy.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "engine/store/SqliteCalls.h"

namespace engine {
namespace {

std::string FreeAsideName(const std::string& path) {
    for (int n = 1;; ++n) {
        std::string aside = path + ".corrupt-" + std::to_string(n);
        // A leftover journal also makes a name taken: if only ".corrupt-1-wal" exists, the result
        // is ".corrupt-2", so the old journal is not paired with a new file.
        if (!PathExists(aside) && !PathExists(aside + "-wal") && !PathExists(aside + "-journal")) return aside;
    }
}

}  // namespace

bool PathExists(const std::string& path) {
    std::error_code ec;
    // The link itself is checked, not its target. A status that can't be read counts as absent.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// The journal moves too: left behind, SQLite would replay it into the fresh file.
Result<std::string> MoveAside(const std::string& path) {
    const std::string aside = FreeAsideName(path);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) return Fail("cannot move " + path + " aside to " + aside + ": " + ec.message());
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (!PathExists(path + suffix)) continue;
        // Each side file keeps its suffix after the new name, where SQLite looks for it when the
        // copy is opened. If this fails, the main file stays moved.
        std::filesystem::rename(path + suffix, aside + suffix, ec);
        if (ec)
            return Fail("cannot move " + path + suffix + " aside to " + aside + suffix + ": " +
                        ec.message());
    }
    return aside;
}

Result<void> AttachAside(sqlite3* db, const std::string& path, std::string& aside) {
    if (!aside.empty()) return {};
    const std::string name = FreeAsideName(path);
    const Statement attach = Prepare(db, "ATTACH ?1 AS aside");
    if (!attach) return Fail("cannot attach " + name + ": " + ErrorText(db));
    sqlite3_bind_text(attach.get(), 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    if (sqlite3_step(attach.get()) != SQLITE_DONE)
        return Fail("cannot create " + name + ": " + ErrorText(db));
    if (!Exec(db, "CREATE TABLE IF NOT EXISTS aside.prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, "
                  "value)")) {
        std::string error = "cannot create " + name + ": " + ErrorText(db);
        // Frees the name "aside", so a later attempt can attach again.
        Exec(db, "DETACH aside");
        return Fail(std::move(error));
    }
    // Set only once the table exists, so a failure leaves it empty and the next call retries.
    aside = name;
    return {};
}

Result<void> SetAsideRows(sqlite3* db, const std::string& path, std::string& aside,
                          const std::vector<std::pair<std::int64_t, std::string>>& rows) {
    if (auto r = AttachAside(db, path, aside); !r) return r;
    const auto fail = [&](const char* what) -> Result<void> {
        // The error text is read before the rollback, which would replace it. When BEGIN itself
        // failed there is no transaction to undo.
        std::string error = std::string(what) + ": " + ErrorText(db);
        if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
        return Fail(std::move(error));
    };
    if (!Exec(db, "BEGIN IMMEDIATE")) return fail("cannot start");
    const Statement copy = Prepare(
        db, "INSERT OR REPLACE INTO aside.prefs SELECT key, type, value FROM main.prefs WHERE rowid = ?1");
    const Statement remove = Prepare(db, "DELETE FROM main.prefs WHERE rowid = ?1");
    if (!copy || !remove) return fail("cannot prepare");
    for (const auto& row : rows) {
        // Copy runs before remove, since the copy reads the row that the delete takes away.
        for (sqlite3_stmt* s : {copy.get(), remove.get()}) {
            sqlite3_reset(s);
            sqlite3_bind_int64(s, 1, row.first);
            if (sqlite3_step(s) != SQLITE_DONE) return fail("cannot move a row");
        }
    }
    if (!Exec(db, "COMMIT")) return fail("cannot commit");
    return {};
}

Result<void> CopyRowsAside(sqlite3* db, const std::set<std::string, std::less<>>& keys,
                           std::vector<std::string>& copied) {
    const Statement copy =
        Prepare(db, "INSERT OR REPLACE INTO aside.prefs SELECT key, type, value FROM main.prefs WHERE key = ?1");
    if (!copy) return Fail("keeping old rows aside");
    for (const std::string& key : keys) {
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        sqlite3_reset(copy.get());
        sqlite3_bind_text(copy.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (sqlite3_step(copy.get()) != SQLITE_DONE) return Fail("keeping aside key '" + key + "'");
        // A key with no stored row copies nothing and is left out: for keys a and b with only a
        // stored, copied gains a.
        if (sqlite3_changes(db) > 0) copied.push_back(key);
    }
    return {};
}

}  // namespace engine
