#pragma once
// SqliteCalls: the store's few SQLite helpers, for its own files only: statements that finalize
// themselves, one-line statements run for their effect, and the error text of a connection.
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const;
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Null when the statement doesn't compile; ErrorText(db) says why.
Statement Prepare(sqlite3* db, const char* sql);
bool Exec(sqlite3* db, const char* sql);
std::string ErrorText(sqlite3* db);

}  // namespace engine
