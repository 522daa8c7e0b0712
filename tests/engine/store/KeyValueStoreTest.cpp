/*
 * Tests a key-value store that keeps its values in memory and writes them to an SQLite file on
 * Save. Most tests write through one store, save, and read back through a second store or a plain
 * SQLite connection, so that what is checked comes from the file and not from memory. Others
 * prepare damaged, foreign or read-only files first and check what Open keeps, what it puts into a
 * numbered ".corrupt" file beside the store, and what it logs. The last test drives StoreAutoSave
 * over saves that fail and then recover. Each fixture test works in a temporary folder of its own.
 */
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/store/StoreAutoSave.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;

// Binary mode keeps the bytes exact. A file that is missing reads as an empty string, so a test
// that cares checks for existence separately.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next line runs.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A second, plain connection to the file: sees only what was committed, and can build files
// the store did not write.
class RawDb {
public:
    // Creates the file if there is none, as sqlite3_open does by default.
    explicit RawDb(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &m_db), SQLITE_OK) << path;
    }
    ~RawDb() { sqlite3_close(m_db); }
    // A copy would close the same connection twice.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Accepts several statements separated by semicolons. The message is allocated by SQLite and
    // has to go back through sqlite3_free, which ignores null.
    void Exec(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << sql << ": " << (error ? error : "");
        sqlite3_free(error);
    }

    // Leaves committed data in the -wal file on close instead of folding it into the database.
    void KeepWalOnClose() { sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

    // Every row, columns joined with '|'.
    std::vector<std::string> Rows(const std::string& sql) {
        std::vector<std::string> rows;
        sqlite3_stmt* s = nullptr;
        // If the SQL does not compile, s stays null: the loop is skipped, finalize does nothing,
        // and the caller gets no rows along with the failed check.
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sql;
        while (s && sqlite3_step(s) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                // The pointer holds only until the next step, so the text is copied into the row
                // at once. SQL NULL arrives as a null pointer and is spelled out as NULL.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
                row += (c ? "|" : "") + std::string(text ? text : "NULL");
            }
            rows.push_back(row);
        }
        sqlite3_finalize(s);
        return rows;
    }

private:
    sqlite3* m_db = nullptr;
};

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer;
        // afterwards tmpl holds the real path.
        std::string tmpl = (fs::temp_directory_path() / "store-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        m_dir = tmpl;
    }
    void TearDown() override {
        // With an error code, a cleanup that fails does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    std::string File(const std::string& name = "prefs.db") const { return (m_dir / name).string(); }

    fs::path m_dir;
};

// Floats compare by bits so that -0 and the last bit of precision count; NaN only has to stay NaN.
bool SameValue(const KeyValueStore::Value& a, const KeyValueStore::Value& b) {
    // The type counts as part of the value: int 3 and float 3.0 are not the same.
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        if (std::isnan(*fa)) return std::isnan(fb);
        // With == a -0 would pass for 0, and a lost sign would go unnoticed.
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(fb);
    }
    return a == b;
}

TEST_F(KeyValueStoreTest, WritesAreReadableAtOnceAndReachTheFileOnlyOnSave) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(File()).ok());
    store.SetInt("coins", 5);
    EXPECT_EQ(store.GetInt("coins"), 5);
    EXPECT_TRUE(store.HasUnsavedChanges());

    {
        // Opened while the first store still holds the file and its unsaved write; only committed
        // values may show here.
        KeyValueStore other;
        ASSERT_TRUE(other.Open(File()).ok());
        EXPECT_FALSE(other.Has("coins"));
    }

    ASSERT_TRUE(store.Save().ok());
    EXPECT_FALSE(store.HasUnsavedChanges());
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.Open(File()).ok());
    EXPECT_EQ(reopened.GetInt("coins"), 5);
}

// The cases sit at the edges of each type. NaN is special because SQLite turns a bound NaN into
// NULL, and the string with a nul needs its explicit length of 3, since building it from the
// literal alone would stop after "a".
TEST_F(KeyValueStoreTest, SavedValuesComeBackExactlyAfterReopen) {
    const struct {
        const char* key;
        KeyValueStore::Value value;
    } cases[] = {
        {"int zero", 0},
        {"int negative", -17},
        {"int max", std::numeric_limits<int>::max()},
        {"int min", std::numeric_limits<int>::min()},
        {"float tenth", 0.1f},
        {"float negative zero", -0.0f},
        {"float whole", 3.0f},
        {"float max", std::numeric_limits<float>::max()},
        {"float denormal", std::numeric_limits<float>::denorm_min()},
        {"float infinity", -std::numeric_limits<float>::infinity()},
        {"float nan", std::numeric_limits<float>::quiet_NaN()},
        {"string empty", std::string()},
        {"string unicode", std::string("sn\xC3\xB8 \xE2\x98\x83")},
        {"string with nul", std::string("a\0b", 3)},
        {"string long", std::string(100000, 'x')},
    };
    {
        // The scope closes this store before the file is opened again, so the values below can
        // only come from disk.
        KeyValueStore store;
        ASSERT_TRUE(store.Open(File()).ok());
        for (const auto& c : cases) {
            if (const int* i = std::get_if<int>(&c.value)) store.SetInt(c.key, *i);
            else if (const float* f = std::get_if<float>(&c.value)) store.SetFloat(c.key, *f);
            else store.SetString(c.key, std::get<std::string>(c.value));
        }
        ASSERT_TRUE(store.Save().ok());
    }
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.Open(File()).ok());
    // Also catches rows that were dropped, merged or added, which looking up the known keys alone
    // might miss.
    EXPECT_EQ(reopened.Entries().size(), std::size(cases));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto it = reopened.Entries().find(c.key);
        ASSERT_NE(it, reopened.Entries().end());
        EXPECT_TRUE(SameValue(it->second, c.value));
    }
}

TEST_F(KeyValueStoreTest, FileHoldsEachValueWithItsOwnSqliteType) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(File()).ok());
    store.SetInt("i", 1);
    store.SetFloat("f", 2.0f);
    store.SetString("s", "3");
    ASSERT_TRUE(store.Save().ok());

    RawDb raw(File());
    // The stored types depend on the value column having no declared type: a REAL column would
    // turn the integer 1 into 1.0, and a NUMERIC one would turn 2.0 into an integer.
    EXPECT_EQ(raw.Rows("SELECT key, type, typeof(value) FROM prefs ORDER BY key"),
              (std::vector<std::string>{"f|float|real", "i|int|integer", "s|string|text"}));
}

// Works in memory, without Open. The fallbacks differ from the stored values, so a fallback can't
// pass for a successful read: int 4 reads as 4.0f, but 2.5f asked for as an int gives -1. Numbers
// set here are not turned into strings.
TEST(KeyValueStoreReads, AbsentKeyGivesTheFallbackAndANumberConvertsWhenLossless) {
    KeyValueStore store;
    store.SetInt("int", 4);
    store.SetFloat("float", 2.5f);
    store.SetString("string", "text");
    for (const char* key : {"int", "float", "string"}) EXPECT_TRUE(store.Has(key)) << key;
    EXPECT_FALSE(store.Has("absent"));

    const struct {
        const char* key;
        int wantInt;
        float wantFloat;
        const char* wantString;
    } cases[] = {
        {"absent", -1, -1.5f, "fallback"},
        {"int", 4, 4.0f, "fallback"},
        {"float", -1, 2.5f, "fallback"},
        {"string", -1, -1.5f, "text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.GetInt(c.key, -1), c.wantInt);
        EXPECT_EQ(store.GetFloat(c.key, -1.5f), c.wantFloat);
        EXPECT_EQ(store.GetString(c.key, "fallback"), c.wantString);
    }
    // Without an explicit fallback, an absent key reads as zero or as an empty string.
    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_EQ(store.GetFloat("absent"), 0.0f);
    EXPECT_EQ(store.GetString("absent"), "");
}

TEST_F(KeyValueStoreTest, RetypedKeyKeepsOnlyItsNewTypeOnDisk) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(File()).ok());
        store.SetInt("level", 3);
        ASSERT_TRUE(store.Save().ok());
        // Same key, new type: the earlier int row must be replaced, not joined by a second one.
        store.SetString("level", "three");
        ASSERT_TRUE(store.Save().ok());
    }
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.Open(File()).ok());
    EXPECT_EQ(reopened.GetString("level"), "three");
    // "three" is not a number, so asking for an int gives the fallback.
    EXPECT_EQ(reopened.GetInt("level", -1), -1);
}

TEST_F(KeyValueStoreTest, DeletesPersist) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(File()).ok());
        store.SetInt("kept", 1);
        store.SetInt("deleted", 2);
        ASSERT_TRUE(store.Save().ok());
        store.Delete("deleted");
        // Set and deleted between two saves, so the file never had a row for it; the delete must
        // still leave nothing to write.
        store.SetInt("never saved", 3);
        store.Delete("never saved");
        EXPECT_FALSE(store.Has("deleted"));
        ASSERT_TRUE(store.Save().ok());
    }
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.Open(File()).ok());
    EXPECT_TRUE(reopened.Has("kept"));
    EXPECT_FALSE(reopened.Has("deleted"));
    EXPECT_FALSE(reopened.Has("never saved"));
}

TEST_F(KeyValueStoreTest, DeleteAllPersistsAndKeepsWritesMadeAfterIt) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(File()).ok());
        store.SetInt("old", 1);
        store.SetString("older", "x");
        ASSERT_TRUE(store.Save().ok());
        store.SetInt("unsaved", 2);
        // Drops the saved keys and also the write to "unsaved" that was still waiting.
        store.DeleteAll();
        EXPECT_TRUE(store.Entries().empty());
        EXPECT_TRUE(store.HasUnsavedChanges());
        store.SetInt("new", 3);
        ASSERT_TRUE(store.Save().ok());
    }
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.Open(File()).ok());
    // The count proves that old, older and unsaved are all gone, and that the write made after
    // DeleteAll was not swept away with them.
    ASSERT_EQ(reopened.Entries().size(), 1u);
    EXPECT_EQ(reopened.GetInt("new"), 3);
}

TEST_F(KeyValueStoreTest, KilledProcessKeepsWhatItSavedAndNothingAfter) {
    const struct {
        const char* name;
        bool sigkill;
    } cases[] = {{"_exit without destructors", false}, {"SIGKILL", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = File(std::string(c.sigkill ? "kill" : "exit") + ".db");
        {
            // Closed before the fork, because an SQLite connection must not be carried into a
            // child process.
            KeyValueStore before;
            ASSERT_TRUE(before.Open(file).ok());
            before.SetInt("overwritten", 1);
            before.SetInt("deleted", 1);
            ASSERT_TRUE(before.Save().ok());
        }

        // The child gets a copy of the stdio buffers, so text still waiting in them could be
        // printed twice.
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Never destroyed: the process dies with the connection open.
            auto* store = new KeyValueStore;
            // The child reports through its exit code, 2 for a failed open and 3 for a failed
            // save, and leaves with _exit so that it never returns into the test runner.
            if (!store->Open(file).ok()) _exit(2);
            store->SetInt("overwritten", 2);
            store->SetString("name", "it's saved");
            store->Delete("deleted");
            if (!store->Save().ok()) _exit(3);
            // Never saved, so these must vanish with the process: "overwritten" has to read 2
            // afterwards, not 99.
            store->SetInt("after save", 1);
            store->SetInt("overwritten", 99);
            if (c.sigkill) raise(SIGKILL);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Checks how the child ended, so a child that failed early can't be mistaken for one that
        // was killed as planned.
        if (c.sigkill) {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        } else {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }

        KeyValueStore reopened;
        ASSERT_TRUE(reopened.Open(file).ok());
        EXPECT_EQ(reopened.GetInt("overwritten"), 2);
        EXPECT_EQ(reopened.GetString("name"), "it's saved");
        EXPECT_FALSE(reopened.Has("deleted"));
        EXPECT_FALSE(reopened.Has("after save"));
    }
}

// A trigger makes the write of one key fail mid-transaction; everything before it must roll back.
TEST_F(KeyValueStoreTest, FailedSaveWritesNothingAndKeepsTheChangesForTheNextSave) {
    const struct {
        const char* name;
        bool deleteAll;
    } cases[] = {{"writes", false}, {"delete all, then writes", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = File(std::string(c.deleteAll ? "all" : "writes") + ".db");
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file).ok());
        // These two values are what the file must still hold after the failed save.
        store.SetInt("a", 1);
        store.SetInt("z", 1);
        ASSERT_TRUE(store.Save().ok());

        RawDb raw(file);
        // RAISE(ABORT) undoes only the refused insert and leaves the transaction open with its
        // earlier changes, so the store itself has to roll back the rest.
        raw.Exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'm' "
                 "BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
        if (c.deleteAll) store.DeleteAll();
        store.SetInt("a", 2);
        store.SetInt("b", 2);
        store.SetInt("m", 2);

        const engine::Result<void> failed = store.Save();
        ASSERT_FALSE(failed.ok());
        // The error must name the file as well as carry SQLite's own message.
        EXPECT_NE(failed.error().find(file), std::string::npos) << failed.error();
        EXPECT_NE(failed.error().find("refused by test"), std::string::npos) << failed.error();
        EXPECT_TRUE(store.HasUnsavedChanges());
        // Read over the second connection: neither the new values for a and b nor, in the second
        // case, the deletion of z has reached the file.
        EXPECT_EQ(raw.Rows("SELECT key, value FROM prefs ORDER BY key"),
                  (std::vector<std::string>{"a|1", "z|1"}));

        raw.Exec("DROP TRIGGER refuse");
        // No value is set again here, so the retry has to work from the changes kept after the
        // failure. DeleteAll must be among them: z survives only in the case without it.
        ASSERT_TRUE(store.Save().ok());
        EXPECT_EQ(raw.Rows("SELECT key, value FROM prefs ORDER BY key"),
                  c.deleteAll ? (std::vector<std::string>{"a|2", "b|2", "m|2"})
                              : (std::vector<std::string>{"a|2", "b|2", "m|2", "z|1"}));
    }
}

TEST_F(KeyValueStoreTest, KeysWithQuotesAndSqlRoundTrip) {
    // Keys that would break SQL put together by hand, look like bind parameters ("?1", ":name") or
    // contain LIKE wildcards, and also the empty key.
    const std::vector<std::string> keys = {
        "it's", "\"double\"", "'); DROP TABLE prefs; --", "a%b_c", "back\\slash",
        "semi;colon", "new\nline", "", "  spaced  ", "\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87", "?1",
        ":name", "prefs",
    };
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(File()).ok());
        for (const std::string& k : keys) store.SetString(k, k + "!");
        ASSERT_TRUE(store.Save().ok());
    }
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(File()).ok());
        EXPECT_EQ(store.Entries().size(), keys.size());
        for (const std::string& k : keys) {
            SCOPED_TRACE(k);
            EXPECT_EQ(store.GetString(k), k + "!");
        }
        // Deletes the even positions, 7 of the 13 keys. The odd ones must stay, which shows that a
        // delete matches its own key and nothing else.
        for (size_t i = 0; i < keys.size(); i += 2) store.Delete(keys[i]);
        ASSERT_TRUE(store.Save().ok());
    }
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.Open(File()).ok());
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(reopened.Has(keys[i]), i % 2 == 1);
    }
}

// Writes a store file whose rows span several pages, then overwrites all but the first page.
void WriteDamagedStoreFile(const std::string& path) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(path).ok());
        for (int i = 0; i < 2000; ++i) store.SetString("key " + std::to_string(i), "value");
        ASSERT_TRUE(store.Save().ok());
    }
    // Read after the store has closed, so the saved rows are in the main file.
    std::string bytes = ReadBytes(path);
    // Makes sure there is enough beyond the first 4096 bytes to damage. A failed ASSERT only
    // leaves this function, which is why the test using it asks HasFatalFailure.
    ASSERT_GT(bytes.size(), 8192u);
    // The start of the file stays whole, so it is still recognised as SQLite and the damage is met
    // only further in.
    std::fill(bytes.begin() + 4096, bytes.end(), '\xAB');
    WriteBytes(path, bytes);
}

// Damages only the key index: every row still reads, but the next save would fail on it.
void WriteStoreFileWithDamagedIndex(const std::string& path) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(path).ok());
        store.SetInt("coins", 5);
        ASSERT_TRUE(store.Save().ok());
    }
    // The text primary key has an index of its own with its own root page. The query gives that
    // page number and the page size in one row, such as "3|4096".
    const std::vector<std::string> root = RawDb(path).Rows(
        "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_schema "
        "WHERE type = 'index' AND tbl_name = 'prefs'");
    ASSERT_EQ(root.size(), 1u);
    // stoul stops at the bar, so this reads the first number; the next line reads the one after
    // the bar.
    const size_t page = std::stoul(root[0]);
    const size_t pageSize = std::stoul(root[0].substr(root[0].find('|') + 1));
    std::string bytes = ReadBytes(path);
    ASSERT_GE(bytes.size(), page * pageSize);
    // SQLite counts pages from 1, so page 3 of 4096 bytes starts at offset 8192.
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>((page - 1) * pageSize), pageSize, '\xAB');
    WriteBytes(path, bytes);
}

TEST_F(KeyValueStoreTest, FileThatIsNotOursIsMovedAsideAndTheStoreStartsFresh) {
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"garbage bytes",
         [](const std::string& p) { WriteBytes(p, std::string(3000, 'g') + "not a database"); }},
        {"sqlite file with another table",
         [](const std::string& p) {
             // The temporary connection closes at the end of the statement, so nothing holds the
             // file when the store opens it.
             RawDb(p).Exec("CREATE TABLE scores(name TEXT, score INTEGER);"
                           "INSERT INTO scores VALUES('ann', 10)");
         }},
        {"prefs table of another shape",
         [](const std::string& p) {
             RawDb(p).Exec("CREATE TABLE prefs(name TEXT, score INTEGER);"
                           "INSERT INTO prefs VALUES('ann', 10)");
         }},
        // Right names, wrong column types: every later save would fail or change what it wrote.
        {"prefs table with an integer key",
         [](const std::string& p) {
             // An INTEGER PRIMARY KEY accepts whole numbers only, so text keys could not be
             // inserted.
             RawDb(p).Exec("CREATE TABLE prefs(key INTEGER PRIMARY KEY, type TEXT NOT NULL, value);"
                           "INSERT INTO prefs VALUES(1, 'int', 10)");
         }},
        {"prefs table with a typed value column",
         [](const std::string& p) {
             // A REAL column changes what is put into it: the int 10 is kept as 10.0.
             RawDb(p).Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value REAL);"
                           "INSERT INTO prefs VALUES('coins', 'int', 10)");
         }},
        {"prefs table with a numeric type column",
         [](const std::string& p) {
             // Holds no rows, so the declared column type alone has to be enough to refuse the
             // file.
             RawDb(p).Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)");
         }},
        {"store file with damaged pages", WriteDamagedStoreFile},
        {"store file with a damaged key index", WriteStoreFileWithDamagedIndex},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = File(std::string(c.name) + ".db");
        const std::string aside = file + ".corrupt-1";
        c.make(file);
        ASSERT_FALSE(HasFatalFailure());
        // Taken after the file is made and before Open, for comparing with the copy set aside.
        const std::string original = ReadBytes(file);

        engine::LogCapture log;
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file).ok());
        // The aside name begins with the file name, so searching for the file alone would also
        // match the aside path. The space after it demands that the file is named in its own
        // right.
        int linesNamingBoth = 0;
        for (const engine::LogLine& line : log.Lines()) {
            if (line.level == engine::LogLevel::Error &&
                line.text.find(file + " ") != std::string::npos &&
                line.text.find(aside) != std::string::npos)
                ++linesNamingBoth;
        }
        EXPECT_EQ(linesNamingBoth, 1);
        for (const engine::LogLine& line : log.Lines())
            EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
        EXPECT_EQ(log.Lines().size(), 1u);
        ASSERT_TRUE(fs::exists(aside));
        // The old file is kept byte for byte, so whatever it held can still be recovered by hand.
        EXPECT_EQ(ReadBytes(aside), original);
        EXPECT_TRUE(store.Entries().empty());

        store.SetInt("fresh", 1);
        ASSERT_TRUE(store.Save().ok());
        KeyValueStore reopened;
        // The fresh file must be accepted on the next open: no further log line and no second
        // aside file.
        ASSERT_TRUE(reopened.Open(file).ok());
        EXPECT_EQ(reopened.GetInt("fresh"), 1);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_FALSE(fs::exists(file + ".corrupt-2"));
    }
}

// Left beside the fresh file, a foreign WAL would be replayed into it.
TEST_F(KeyValueStoreTest, ForeignFileMovesAsideTogetherWithItsWal) {
    const std::string file = File();
    const std::string aside = file + ".corrupt-1";
    {
        RawDb raw(file);
        raw.Exec("PRAGMA journal_mode=WAL");
        raw.Exec("CREATE TABLE scores(name TEXT, score INTEGER); INSERT INTO scores VALUES('ann', 10)");
        // Otherwise closing this last connection would fold the WAL into the database and remove
        // it, and there would be nothing left to move.
        raw.KeepWalOnClose();
    }
    ASSERT_TRUE(fs::exists(file + "-wal"));
    const std::string original = ReadBytes(file);
    const std::string originalWal = ReadBytes(file + "-wal");

    engine::LogCapture log;
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file).ok());
        EXPECT_TRUE(log.ContainsError(aside));
        store.SetInt("fresh", 1);
        ASSERT_TRUE(store.Save().ok());
    }
    // The bytes are compared before the aside file is opened below, since closing that connection
    // may fold its WAL in and change both files.
    EXPECT_EQ(ReadBytes(aside), original);
    EXPECT_EQ(ReadBytes(aside + "-wal"), originalWal);
    EXPECT_EQ(RawDb(file).Rows("SELECT name FROM sqlite_schema WHERE type = 'table'"), std::vector<std::string>{"prefs"});
    // The scores table was written in WAL mode and never folded in, so this row can only be read
    // if the WAL still goes with its database.
    EXPECT_EQ(RawDb(aside).Rows("SELECT name, score FROM scores"), std::vector<std::string>{"ann|10"});
}

TEST_F(KeyValueStoreTest, AsideFilesTakeTheFirstFreeNumberAndOlderOnesAreKept) {
    const std::string file = File();
    // Takes number 1, so the first pass must choose 2 and the second 3.
    WriteBytes(file + ".corrupt-1", "kept from an earlier run");
    for (const char* expected : {".corrupt-2", ".corrupt-3"}) {
        SCOPED_TRACE(expected);
        // The text differs in each pass, so a file moved to the wrong number or overwritten would
        // show.
        const std::string garbage = std::string("garbage for ") + expected + std::string(600, '#');
        WriteBytes(file, garbage);
        engine::LogCapture log;
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file).ok());
        EXPECT_TRUE(log.ContainsError(file + expected));
        EXPECT_EQ(ReadBytes(file + expected), garbage);
    }
    EXPECT_EQ(ReadBytes(file + ".corrupt-1"), "kept from an earlier run");
}

// SQLite treats a file of zero bytes as an empty database, so there is nothing to rescue and
// nothing to log.
TEST_F(KeyValueStoreTest, EmptyFileIsTakenAsAFreshStoreNotMovedAside) {
    WriteBytes(File(), "");
    engine::LogCapture log;
    KeyValueStore store;
    ASSERT_TRUE(store.Open(File()).ok());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(fs::exists(File() + ".corrupt-1"));
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save().ok());
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.Open(File()).ok());
    EXPECT_EQ(reopened.GetInt("a"), 1);
}

TEST_F(KeyValueStoreTest, OpenReportsAFileItCannotCreate) {
    // SQLite creates a missing file but not a missing folder, so Open has to fail and name the
    // path.
    const std::string file = File("missing dir/prefs.db");
    KeyValueStore store;
    const engine::Result<void> opened = store.Open(file);
    ASSERT_FALSE(opened.ok());
    EXPECT_NE(opened.error().find(file), std::string::npos) << opened.error();
}

TEST(KeyValueStoreInMemory, SaveWithoutAFileOnlyClearsThePendingChanges) {
    // Never opened, so Save has nowhere to write and still succeeds; the values stay readable.
    KeyValueStore store;
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save().ok());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetInt("a"), 1);
    store.DeleteAll();
    // DeleteAll counts as a change even when no other write was pending.
    EXPECT_TRUE(store.HasUnsavedChanges());
    ASSERT_TRUE(store.Save().ok());
    EXPECT_FALSE(store.HasUnsavedChanges());
}

// A store file of our own shape holding the rows given as SQL values.
void WritePrefs(const std::string& path, const std::string& rows) {
    // The rows are pasted into the SQL as they stand, as a comma-separated list of tuples. The
    // value column has no type, so a literal keeps its own, and SQLite lets a text primary key be
    // NULL, which the case without a key relies on.
    RawDb raw(path);
    raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)");
    raw.Exec("INSERT INTO prefs VALUES " + rows);
}

// Counts the lines of level Error that contain every fragment, in any order. Callers compare with
// an exact number, so a message logged twice fails as surely as a missing one.
int ErrorLinesWith(const engine::LogCapture& log, const std::vector<std::string>& fragments) {
    int count = 0;
    for (const engine::LogLine& line : log.Lines()) {
        bool all = line.level == engine::LogLevel::Error;
        for (const std::string& f : fragments) all = all && line.text.find(f) != std::string::npos;
        // Adds 1 for true and 0 for false.
        count += all;
    }
    return count;
}

// The cases put one unreadable row next to two good ones. One of them is 4294967296, which is
// 2^32: cut down to 32 bits it would silently become 0, so it has to be refused instead.
TEST_F(KeyValueStoreTest, UnreadableRowsAloneAreSetAsideAndTheRestIsKept) {
    const struct {
        const char* name;
        const char* row;
        const char* logged;  // the row's key and value as the log line gives them
    } cases[] = {
        {"unknown type", "('odd', 'bool', 1)", "key 'odd' has the unknown type 'bool' and holds 1"},
        {"int holding words", "('gems', 'int', 'lots')", "key 'gems' is typed int but holds 'lots'"},
        {"int out of range", "('gems', 'int', 4294967296)",
         "key 'gems' is typed int but holds 4294967296"},
        {"int with a fraction", "('gems', 'int', 2.5)", "key 'gems' is typed int but holds 2.5"},
        {"string holding a blob", "('name', 'string', x'00ff')",
         "key 'name' is typed string but holds a blob of 2 bytes"},
        {"no key", "(NULL, 'int', 3)", "a row with the key NULL, which is not text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = File(std::string(c.name) + ".db");
        const std::string aside = file + ".corrupt-1";
        WritePrefs(file, std::string("('coins', 'int', 9000), ('level', 'int', 7), ") + c.row);

        engine::LogCapture log;
        {
            KeyValueStore store;
            ASSERT_TRUE(store.Open(file).ok());
            // Only the two good rows are loaded.
            EXPECT_EQ(store.Entries().size(), 2u);
            EXPECT_EQ(store.GetInt("coins"), 9000);
            EXPECT_EQ(store.GetInt("level"), 7);
            EXPECT_EQ(ErrorLinesWith(log, {file + " ", aside, c.logged}), 1);
            EXPECT_EQ(log.Lines().size(), 1u);
        }
        // Here the aside file is a small database with just the bad row in it, not the whole file
        // moved away as for a foreign one.
        EXPECT_EQ(RawDb(aside).Rows("SELECT count(*) FROM prefs"), std::vector<std::string>{"1"});
        // Open itself has taken the bad row out of the main file; nothing was saved in between.
        EXPECT_EQ(RawDb(file).Rows("SELECT key FROM prefs ORDER BY key"),
                  (std::vector<std::string>{"coins", "level"}));

        KeyValueStore reopened;
        // With the bad row gone, a second open finds nothing to report, so the log still has one
        // line.
        ASSERT_TRUE(reopened.Open(file).ok());
        EXPECT_EQ(reopened.GetInt("coins"), 9000);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_FALSE(fs::exists(file + ".corrupt-2"));
    }
}

TEST_F(KeyValueStoreTest, StoredValueOfAnotherTypeConvertsWhenNothingIsLost) {
    using Value = KeyValueStore::Value;
    // The type of asked picks the getter and its value is the fallback; an empty want means the
    // fallback is expected. The limits show in the numbers: 3e9 is above the largest int, and
    // 16777217, 2^24 + 1, is the first whole number a float can't hold, while 16777216 still
    // converts.
    const struct {
        const char* row;  // the key is 'k'
        Value asked;      // the type asked for, and the fallback given
        std::optional<Value> want;
    } cases[] = {
        {"('k', 'float', 9000.0)", 0, 9000},
        {"('k', 'string', '9000')", 0, 9000},
        {"('k', 'float', 7.0)", 0, 7},
        {"('k', 'float', -0.0)", 0, 0},
        {"('k', 'int', 7.0)", 0, 7},
        {"('k', 'int', '12')", 0, 12},
        {"('k', 'float', 9000.5)", -1, std::nullopt},
        {"('k', 'float', 3e9)", -1, std::nullopt},
        {"('k', 'float', NULL)", -1, std::nullopt},
        {"('k', 'string', '9 000')", -1, std::nullopt},
        {"('k', 'string', '9000.0')", -1, std::nullopt},
        {"('k', 'string', '')", -1, std::nullopt},
        {"('k', 'int', 5)", 0.5f, 5.0f},
        {"('k', 'int', 16777216)", 0.5f, 16777216.0f},
        {"('k', 'int', 16777217)", 0.5f, std::nullopt},
        {"('k', 'string', '0.25')", 0.5f, 0.25f},
        {"('k', 'string', 'fast')", 0.5f, std::nullopt},
        {"('k', 'float', 12)", 0.5f, 12.0f},
        {"('k', 'int', 42)", std::string("none"), std::nullopt},
        {"('k', 'float', 0.25)", std::string("none"), std::nullopt},
        {"('k', 'string', 42)", std::string("none"), std::string("42")},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        SCOPED_TRACE(c.asked.index());
        // Numbered, since the row text would make a poor file name and every case needs a file of
        // its own.
        const std::string file = File("convert-" + std::to_string(n++) + ".db");
        WritePrefs(file, c.row);
        engine::LogCapture log;
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file).ok());
        // The key counts as present even where its value can't be given in the type asked for.
        ASSERT_TRUE(store.Has("k"));
        Value got;
        if (const int* i = std::get_if<int>(&c.asked)) got = store.GetInt("k", *i);
        else if (const float* f = std::get_if<float>(&c.asked)) got = store.GetFloat("k", *f);
        else got = store.GetString("k", std::get<std::string>(c.asked));
        EXPECT_TRUE(SameValue(got, c.want.value_or(c.asked)));
        // A value that does not convert is said once, naming the file and the key.
        EXPECT_EQ(ErrorLinesWith(log, {file, "'k'"}), c.want ? 0 : 1);
        // Where the wanted value equals the fallback, as for -0.0 read as 0, the empty log is what
        // shows that the value was converted and not refused.
        EXPECT_EQ(log.Lines().size(), c.want ? 0u : 1u);
    }
}

TEST_F(KeyValueStoreTest, RefusedValueIsSaidOnceAndItsRowKeptAsideBeforeItIsOverwritten) {
    const std::string file = File();
    const std::string aside = file + ".corrupt-1";
    // Asked for as ints, coins and level can't be converted, while gems can.
    WritePrefs(file, "('coins', 'float', 9000.5), ('level', 'string', 'seven'), ('gems', 'int', 3)");

    engine::LogCapture log;
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file).ok());
        // Repeated reads must give the fallback each time but log the refusal only once per key.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(store.GetInt("coins"), 0);
            EXPECT_EQ(store.GetInt("level", 1), 1);
        }
        EXPECT_EQ(ErrorLinesWith(log, {file, "'coins'", "9000.5"}), 1);
        EXPECT_EQ(ErrorLinesWith(log, {file, "'level'", "'seven'"}), 1);
        EXPECT_EQ(log.Lines().size(), 2u);
        // Reading alone sets nothing aside; the old row is in danger only once it is about to be
        // overwritten.
        EXPECT_FALSE(fs::exists(aside));

        store.SetInt("coins", 10);
        store.SetInt("gems", 4);
        // Copies the old coins row to the aside file before replacing it. The row of gems was
        // readable, so it is simply overwritten.
        ASSERT_TRUE(store.Save().ok());
        store.SetInt("coins", 11);  // the second write has no old row left to keep
        ASSERT_TRUE(store.Save().ok());
    }
    EXPECT_EQ(RawDb(aside).Rows("SELECT key, type, value FROM prefs"),
              std::vector<std::string>{"coins|float|9000.5"});
    // level was refused but never written to, so its row stays where it was.
    EXPECT_EQ(RawDb(file).Rows("SELECT key, type, value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"coins|int|11", "gems|int|4", "level|string|seven"}));
    EXPECT_FALSE(fs::exists(file + ".corrupt-2"));
}

// Root ignores file modes, so a test run as root reads and writes as nobody meanwhile.
class AsUnprivileged {
public:
    AsUnprivileged() {
        // Without root rights there is nothing to give up: m_was stays -1 and the destructor does
        // nothing.
        if (geteuid() != 0) return;
        m_was = 0;
        // The group goes first, while the process still has the root rights needed to change it.
        // Only the effective ids change, so the real user remains root and the destructor can
        // switch back.
        EXPECT_EQ(setegid(kNobody), 0);
        EXPECT_EQ(seteuid(kNobody), 0);
    }
    ~AsUnprivileged() {
        if (m_was != 0) return;
        // Root is taken back first, in the reverse order, so that the group change runs with full
        // rights again.
        EXPECT_EQ(seteuid(0), 0);
        EXPECT_EQ(setegid(0), 0);
    }
    AsUnprivileged(const AsUnprivileged&) = delete;
    AsUnprivileged& operator=(const AsUnprivileged&) = delete;

private:
    static constexpr int kNobody = 65534;
    // -1 while nothing was switched, 0 once root was given up.
    int m_was = -1;
};

TEST_F(KeyValueStoreTest, StoreThatCannotBeWrittenIsReadAndSaysItCannotSave) {
    const struct {
        const char* name;
        bool fileWritable;  // by the test's unprivileged user; the folder never is
        const char* why;
    } cases[] = {
        {"read-only file", false, "the file is read-only"},
        {"read-only folder", true, "its folder is read-only"},
    };
    // mkdtemp makes the folder for its owner alone, so the unprivileged user could not even reach
    // the files inside without this.
    fs::permissions(m_dir, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = m_dir / c.name;
        fs::create_directory(dir);
        const std::string file = (dir / "progress.sqlite").string();
        {
            // Written with full rights, before the modes below take them away.
            KeyValueStore store;
            ASSERT_TRUE(store.Open(file).ok());
            store.SetInt("coins", 9000);
            ASSERT_TRUE(store.Save().ok());
        }
        const std::string original = ReadBytes(file);
        // Owner and others get the same rights, because the test reads as the owner when run by an
        // ordinary user and as one of the others when started as root.
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
        // Even with a writable file, SQLite must be able to create its journal beside it, which
        // the read-only folder prevents.
        fs::permissions(file, c.fileWritable ? fs::perms::owner_read | fs::perms::owner_write |
                                                   fs::perms::others_read | fs::perms::others_write
                                             : fs::perms::owner_read | fs::perms::others_read);

        engine::LogCapture log;
        {
            // Declared before the store, so the store is also closed while the rights are still
            // reduced.
            AsUnprivileged unprivileged;
            KeyValueStore store;
            const engine::Result<void> opened = store.Open(file);
            ASSERT_TRUE(opened.ok()) << opened.error();
            EXPECT_EQ(store.GetInt("coins"), 9000);
            EXPECT_EQ(ErrorLinesWith(log, {file + " can't be written (" + c.why}), 1);
            EXPECT_EQ(log.Lines().size(), 1u);
            store.SetInt("coins", 9001);
            const engine::Result<void> saved = store.Save();
            // Open succeeds and reads work, but Save must say that the new value was not stored.
            ASSERT_FALSE(saved.ok());
            EXPECT_NE(saved.error().find(file + " can't be written"), std::string::npos)
                << saved.error();
        }
        // Gives the owner write access to the folder again, so that TearDown can delete what is in
        // it.
        fs::permissions(dir, fs::perms::owner_all);
        EXPECT_EQ(ReadBytes(file), original);
        // No journal, WAL or aside file may have been left beside the store.
        for (const auto& entry : fs::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename(), "progress.sqlite");
    }
}

TEST_F(KeyValueStoreTest, PathThatCannotBeOpenedIsReportedAndLeftAlone) {
    const std::string file = File("a folder");
    // A folder in the place of the file is a failure to open, not a damaged store, so it must be
    // reported and not renamed.
    fs::create_directory(file);
    KeyValueStore store;
    const engine::Result<void> opened = store.Open(file);
    ASSERT_FALSE(opened.ok());
    EXPECT_NE(opened.error().find("cannot open " + file), std::string::npos) << opened.error();
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_FALSE(fs::exists(file + ".corrupt-1"));
}

TEST_F(KeyValueStoreTest, AutoSaveSaysAFailingSaveOnceAndAgainOnlyWhenThatChanges) {
    const std::string file = File();
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file).ok());
    engine::StoreAutoSave autoSave(store);
    RawDb raw(file);
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // Sets a value in each frame so that there is a change for EndOfFrame to save; after
            // frames(5) coins is 4.
            store.SetInt("coins", i);
            autoSave.EndOfFrame();
        }
    };

    engine::LogCapture log;
    // Has no WHEN clause, so it refuses whichever key is inserted.
    raw.Exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
    // Five frames fail for the same reason, and that makes a single error line.
    frames(5);
    EXPECT_EQ(ErrorLinesWith(log, {file, "disk says no"}), 1);
    raw.Exec("DROP TRIGGER refuse");
    // Same trigger name, other message: a new reason has to be logged once more.
    raw.Exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'still no'); END");
    frames(5);
    EXPECT_EQ(ErrorLinesWith(log, {file, "still no"}), 1);
    EXPECT_EQ(log.Lines().size(), 2u);
    raw.Exec("DROP TRIGGER refuse");
    frames(5);
    // The recovery adds one Info line, not one for each good frame: two errors and this make
    // three.
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines().back().level, engine::LogLevel::Info);
    EXPECT_EQ(raw.Rows("SELECT value FROM prefs WHERE key = 'coins'"), std::vector<std::string>{"4"});
}

}  // namespace
