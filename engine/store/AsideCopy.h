#pragma once
// AsideCopy: the "<path>.corrupt-N" copies in which the store keeps progress it can't use, never
// deleting any: a whole file moved aside, or single rows copied to a copy attached as "aside".
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Result.h"

struct sqlite3;

namespace engine {

// Anything at the path, a dangling link included.
bool PathExists(const std::string& path);

// Moves the file and any journal beside it to "<path>.corrupt-N", the first free N; the new path.
Result<std::string> MoveAside(const std::string& path);

// Attaches the copy that takes rows set aside, as "aside", creating it at the first free name
// unless aside already names it; aside is set to its path.
Result<void> AttachAside(sqlite3* db, const std::string& path, std::string& aside);

// Copies the rows (rowid, why) out to the aside copy and deletes them here, in one transaction.
Result<void> SetAsideRows(sqlite3* db, const std::string& path, std::string& aside,
                          const std::vector<std::pair<std::int64_t, std::string>>& rows);

// Copies the rows stored under keys to the attached copy, inside the caller's transaction, and
// adds the keys that had one to copied. On failure the error says what was being done, and the
// caller rolls back.
Result<void> CopyRowsAside(sqlite3* db, const std::set<std::string, std::less<>>& keys,
                           std::vector<std::string>& copied);

}  // namespace engine
