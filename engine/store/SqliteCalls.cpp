/*
 * Thin wrappers over the SQLite C API that report failure as null or false, leaving the reason on
 * the connection.
 */
#include "engine/store/SqliteCalls.h"

#include <sqlite3.h>

namespace engine {

void StatementDeleter::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    // With no tail pointer, statements after the first are ignored.
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        return nullptr;
    }
    return Statement(s);
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::string ErrorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

}  // namespace engine
