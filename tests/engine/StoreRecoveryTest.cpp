// Damaged, foreign, locked and unreachable files: the player keeps a working store and nothing is lost.
#include "StoreTestSupport.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/OpenStore.h"
#include "engine/store/SqliteStore.h"

#include <algorithm>
#include <functional>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::LogLevel;
using engine::SqliteStore;

constexpr std::int64_t kDec23At081500 = 1798013700000; // 2026-12-23T08:15:00Z

// Gives each test a scratch folder and a clock that stands at a known second, so the name a
// damaged file is moved to can be written down beforehand. The members are public because the case
// lambdas reach them through a StoreRecovery reference, which protected access would not allow
// from the derived test classes.
class StoreRecovery : public ::testing::Test {
public:
    StoreRecovery() { clock.SetUtcMilliseconds(kDec23At081500); }

    // Passes in the fixed clock, on which the predicted name in `aside` depends. A test that needs
    // other options has to set the clock itself.
    std::unique_ptr<SqliteStore> Open() {
        SqliteStore::Options options;
        options.clock = &clock;
        return SqliteStore::Open(path, options);
    }

    std::vector<std::string> Siblings() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        // A directory iterator yields entries in no defined order; sorting lets the list be
        // compared as a whole.
        std::sort(names.begin(), names.end());
        return names;
    }

    // A healthy store file holding a few hundred keys, closed (so everything is in the main file).
    void WriteHealthyStore() {
        auto store = Open();
        ASSERT_NE(store, nullptr);
        // 400 values of 100 bytes make at least 40000 bytes, well over the four pages of 4096
        // bytes that the damaged page case asks for.
        for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
        store->Save();
    }

    engine::ManualClock clock;
    storetest::ScratchDir dir;
    // Built from dir, as aside is built from path. Members are initialised in the order of
    // declaration, so these three must keep theirs.
    std::string path = dir.File("profile.db");
    std::string aside = path + ".corrupt-20261223T081500";
};

struct DamageCase {
    const char* name;
    std::function<void(StoreRecovery&)> damage;
    const char* reason; // part of the logged error
};

// Each case prepares one kind of unusable file and opens it. The old bytes must turn up unchanged
// under the new name, the reason must be logged, and the store that replaces the file must start
// empty and keep what is saved to it.
TEST_F(StoreRecovery, DamagedFilesAreMovedAsideAndAFreshStoreStarts) {
    const DamageCase cases[] = {
        {"garbage bytes", [](StoreRecovery& t) { storetest::WriteBytes(t.path, std::string(5000, '\x5a')); },
         "not a database"},
        {"a text file", [](StoreRecovery& t) { storetest::WriteBytes(t.path, "coins=100\nplace=42\n"); },
         "not a database"},
        {"another program's database",
         [](StoreRecovery& t) {
             // This is a sound SQLite file, so its tables, not its format, have to give it away as
             // foreign.
             storetest::RunSql(t.path, "CREATE TABLE users (id INTEGER PRIMARY KEY, name TEXT); "
                                       "INSERT INTO users (name) VALUES ('ann');");
         },
         "not a store of this game"},
        {"a kv table with other columns",
         [](StoreRecovery& t) { storetest::RunSql(t.path, "CREATE TABLE kv (key TEXT PRIMARY KEY, value);"); },
         "not a store of this game"},
        {"our store with an extra table",
         [](StoreRecovery& t) {
             // Opening and closing a store leaves a file with the game's own table, so the extra
             // one is the only difference.
             t.Open().reset();
             storetest::RunSql(t.path, "CREATE TABLE extra (x);");
         },
         "not a store of this game"},
        {"our store from a newer schema version",
         [](StoreRecovery& t) {
             // The table is left as it was; the version number kept in the file is the one thing
             // that differs.
             t.Open().reset();
             storetest::RunSql(t.path, "PRAGMA user_version = 7;");
         },
         "schema version 7"},
        {"a damaged page",
         [](StoreRecovery& t) {
             t.WriteHealthyStore();
             std::string bytes = storetest::ReadBytes(t.path);
             ASSERT_GT(bytes.size(), 4u * 4096u);
             // Overwrites bytes 8192 to 12287, the third page of 4096 bytes. The first page, with
             // the file header, stays intact, so the file still passes for a database and the
             // damage is left for the quick check to find.
             bytes.replace(2 * 4096, 4096, std::string(4096, '\xff'));
             storetest::WriteBytes(t.path, bytes);
         },
         "quick check failed"},
        {"a truncated file",
         [](StoreRecovery& t) {
             t.WriteHealthyStore();
             const std::string bytes = storetest::ReadBytes(t.path);
             // The header survives in the first half and still states the old page count, so it
             // promises more pages than are left.
             storetest::WriteBytes(t.path, bytes.substr(0, bytes.size() / 2));
         },
         "quick check failed"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder and one fixed time, so they all expect the same new name. A
        // file left by an earlier case would hold that name and push the next one to "-2".
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        c.damage(*this);
        // Read before opening, because opening moves the file away from this path.
        const std::string before = storetest::ReadBytes(path);

        engine::LogCapture log;
        auto store = Open();
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "moved it to '" + aside + "'"));
        EXPECT_TRUE(storetest::ReadBytes(aside) == before) << "the damaged file is kept as it was";
        // The damaged page and truncated file cases did hold key1; the replacement does not take
        // over rows from the old file.
        EXPECT_FALSE(store->HasKey("key1"));

        store->SetInt("coins", 3);
        store->Save();
        store.reset();
        // The first opening was meant to log an error. Clearing the log makes the count below
        // cover the second opening alone.
        log.Clear();
        store = Open();
        EXPECT_EQ(store->GetInt("coins"), 3) << "the fresh store works and lasts";
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
}

TEST_F(StoreRecovery, AnEmptyFileIsANewStoreNotADamagedOne) {
    // SQLite takes a file of zero length for an empty database, so there is nothing to keep and no
    // reason to move it.
    storetest::WriteBytes(path, "");
    engine::LogCapture log;
    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_FALSE(std::filesystem::exists(aside));
}

TEST_F(StoreRecovery, AStaleJournalMovesAsideWithItsFile) {
    storetest::WriteBytes(path, std::string(5000, '\x5a'));
    // SQLite finds the write-ahead log by the database name plus "-wal". Left in place, it would
    // sit beside the fresh database although it belongs to the old one.
    storetest::WriteBytes(path + "-wal", "old wal frames");
    engine::LogCapture log;
    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(storetest::ReadBytes(aside + "-wal"), "old wal frames");
    store->SetInt("coins", 1);
    store->Save();
}

TEST_F(StoreRecovery, ASecondDamageInTheSameSecondGetsItsOwnName) {
    engine::LogCapture log;
    storetest::WriteBytes(path, "first");
    Open().reset();
    // The clock has not moved, so this file asks for the same name as the first. It must get the
    // suffix "-2" instead of replacing the file already kept there.
    storetest::WriteBytes(path, "second");
    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(storetest::ReadBytes(aside), "first");
    EXPECT_EQ(storetest::ReadBytes(aside + "-2"), "second");
}

TEST_F(StoreRecovery, AnUnreadableRowIsSkippedAndTheRestLoads) {
    {
        auto store = Open();
        store->SetInt("coins", 5);
        store->Save();
    }
    // Three rows that the table accepts but the store cannot use: text under the type int, a
    // number above the int limit of 2147483647, and a type named 'blob'. The sound "coins" row
    // beside them must still load.
    storetest::RunSql(path, "INSERT INTO kv (key, type, value) VALUES ('odd', 'int', 'not a number'), "
                            "('big', 'int', 9999999999), ('alien', 'blob', x'00');");
    engine::LogCapture log;
    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("coins"), 5);
    EXPECT_EQ(store->GetInt("odd", -1), -1);
    EXPECT_EQ(store->GetInt("big", -1), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'alien'"));
    // Single bad rows do not condemn the file, so it stays at its path.
    EXPECT_FALSE(std::filesystem::exists(aside));
}

// Another connection holds an exclusive lock: that is no damage, so the file must stay where it is.
TEST_F(StoreRecovery, ALockedFileIsLeftAlone) {
    {
        auto store = Open();
        store->SetInt("coins", 10);
        store->Save();
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone still lets others read. Together with the exclusive
    // locking mode it shuts readers out too, so the store cannot even load its rows.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE kv SET value = 11;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    engine::LogCapture log;
    SqliteStore::Options options;
    options.clock = &clock;
    // The lock is held for the whole call, so waiting longer would not help; a short timeout keeps
    // the test quick.
    options.busyTimeoutMs = 20;
    EXPECT_EQ(SqliteStore::Open(path, options), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot use '" + path + "'"));
    // No moved file may appear. The "-wal" file belongs to the other connection, and there is no
    // "-shm" file because a connection in exclusive locking mode from its first access keeps the
    // WAL index in its own memory.
    EXPECT_EQ(Siblings(), (std::vector<std::string>{"profile.db", "profile.db-wal"}));
    // Drops the uncommitted 11, and closing then frees the file, so the next opening finds 10.
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("coins"), 10);
}

// Where WAL is not available the rollback journal is used; a crash mid-transaction leaves a hot journal,
// which only a writer can roll back. Such a file is healthy and must be recovered, not moved aside.
TEST_F(StoreRecovery, AHotRollbackJournalIsRolledBackNotTakenForDamage) {
    {
        auto store = Open();
        store->SetInt("coins", 10);
        store->Save();
    }
    // Leaving WAL mode is recorded in the file itself, so the child's own connection also works
    // with a rollback journal.
    storetest::RunSql(path, "PRAGMA journal_mode = DELETE;");
    // The store was closed above, since an SQLite connection must not be carried across a fork.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        sqlite3* db = nullptr;
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) _exit(3);
        // A tiny cache makes the writer spill changed pages into the main file before commit.
        sqlite3_exec(db,
                     "PRAGMA cache_size = 2; BEGIN; UPDATE kv SET value = 99; "
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                     "INSERT INTO kv SELECT 'k' || i, 'string', hex(randomblob(64)) FROM n;",
                     nullptr, nullptr, nullptr);
        // The transaction is neither committed nor rolled back, and no cleanup runs, so the
        // journal stays on disk.
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(std::filesystem::exists(path + "-journal")) << "the crash left a hot journal";

    engine::LogCapture log;
    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_FALSE(std::filesystem::exists(aside));
    // The child's 99 and its k rows were never committed. Rolling back the journal brings back 10
    // and removes the rows, even where changed pages had already reached the main file.
    EXPECT_EQ(store->GetInt("coins"), 10);
    EXPECT_FALSE(store->HasKey("k1"));
}

struct FallbackCase {
    const char* name;
    std::function<std::string(const storetest::ScratchDir&)> prepare; // returns the path to open
};

// When not even a fresh file can be had, the game still runs, on a store in memory.
TEST(StoreFallback, NoUsableFileGivesAMemoryStoreAndLeavesEverythingInPlace) {
    const FallbackCase cases[] = {
        {"the path is a folder",
         [](const storetest::ScratchDir& d) {
             std::filesystem::create_directories(d.File("profile.db"));
             storetest::WriteBytes(d.File("profile.db/inside"), "keep me");
             return d.File("profile.db");
         }},
        {"the parent is a file",
         [](const storetest::ScratchDir& d) {
             storetest::WriteBytes(d.File("data"), "keep me");
             return d.File("data/profile.db");
         }},
        {"a damaged file that cannot be renamed (name too long)",
         [](const storetest::ScratchDir& d) {
             // A name of 250 characters fits the usual limit of 255 bytes. With ".corrupt-" and a
             // time stamp of 15 characters it would need 274, so the file can be created but not
             // renamed.
             const std::string path = d.File(std::string(250, 'p'));
             storetest::WriteBytes(path, "keep me");
             return path;
         }},
    };
    for (const FallbackCase& c : cases) {
        SCOPED_TRACE(c.name);
        storetest::ScratchDir dir;
        const std::string path = c.prepare(dir);
        std::vector<std::string> before;
        // Lists the whole tree, so a file moved, added or removed at any depth shows up in the
        // comparison with the second listing.
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path())) before.push_back(e.path());

        engine::LogCapture log;
        auto store = engine::OpenStore(path);
        ASSERT_NE(store, nullptr);
        EXPECT_NE(dynamic_cast<engine::MemoryStore*>(store.get()), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "in memory only"));
        store->SetInt("coins", 4);
        store->Save();
        EXPECT_EQ(store->GetInt("coins"), 4);

        std::vector<std::string> after;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path())) after.push_back(e.path());
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, before);
        for (const auto& file : after)
            if (std::filesystem::is_regular_file(file)) {
                // The prepare functions all write the same text, so one comparison covers
                // whichever files a case made.
                EXPECT_EQ(storetest::ReadBytes(file), "keep me") << file;
            }
    }
}

} // namespace

// A store that can be read but not written keeps its file and its profile; play goes on in memory.
TEST_F(StoreRecovery, AReadOnlyStoreIsKeptReadAndPlayedInMemory) {
    {
        auto store = Open();
        ASSERT_NE(store, nullptr);
        store->SetInt("coins", 589);
        store->Save();
    }
    // Taken once the store is closed, when the saved row is in the main file and not in a
    // write-ahead log.
    const std::string before = storetest::ReadBytes(path);
    engine::LogCapture log;
    SqliteStore::Options options;
    options.clock = &clock;
    // Set as an option, because file permissions would not hold back a test run as root.
    options.readOnly = true;
    auto store = SqliteStore::Open(path, options);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->IsReadOnly());
    EXPECT_EQ(store->GetInt("coins"), 589);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "progress cannot be saved"));
    store->SetInt("coins", 600);
    store->Save();
    // The new value is served from memory for as long as this store is open, although it cannot
    // reach the file.
    EXPECT_EQ(store->GetInt("coins"), 600);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "told once, not at every save";
    // Closing before the comparison means that a write put off until then would be noticed too.
    store.reset();
    EXPECT_EQ(storetest::ReadBytes(path), before);
    for (const std::string& name : Siblings()) EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
}
