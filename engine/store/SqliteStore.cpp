#include "engine/store/SqliteStore.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Marks the file as ours in the database header ("PRkv"), so a foreign database is told apart at once.
constexpr int kApplicationId = 0x50526B76;
constexpr int kSchemaVersion = 1;

constexpr const char* kCreateSchema =
    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);";

constexpr const char* kTypeInt = "int";
constexpr const char* kTypeFloat = "float";
constexpr const char* kTypeString = "string";

enum class Outcome {
    Ok,
    // Cannot be used as a store: move it aside and start fresh.
    Damaged,
    // Cannot be used right now (locked, out of memory, i/o trouble, nothing there to move aside).
    Unavailable,
    // A sound store that may be read but not written.
    ReadOnly,
};

bool IsPermissionCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_CANTOPEN || primary == SQLITE_AUTH;
}

// "file:" URI of a path, every byte outside a plain set percent-encoded.
std::string FileUri(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) != 0 || c == '/' || c == '.' || c == '_' || c == '-') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

struct Attempt {
    Outcome outcome = Outcome::Ok;
    std::string reason;
    // False when a read-only look could not tell (a journal must be rolled back or recovered first).
    bool checked = true;
    int code = SQLITE_OK;
};

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (text.empty()) text = sqlite3_errstr(rc);
    return text;
}

Outcome Classify(int rc) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH: return Outcome::Damaged;
    default: return Outcome::Unavailable;
    }
}

Attempt Fail(sqlite3* db, int rc, const std::string& what) {
    return {Classify(rc), what + ": " + ErrorText(db, rc), true, rc};
}

Attempt Foreign(const std::string& detail) { return {Outcome::Damaged, "not a store of this game (" + detail + ")"}; }

// Runs constant SQL (never built from input) and collects the first column of every row.
int Query(sqlite3* db, const char* sql, std::vector<std::string>* rows) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (rows == nullptr) continue;
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        rows->emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int QueryInt(sqlite3* db, const char* sql, int* out) {
    std::vector<std::string> rows;
    int rc = Query(db, sql, &rows);
    if (rc == SQLITE_OK) *out = rows.empty() ? 0 : std::atoi(rows.front().c_str());
    return rc;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, column));
    const int bytes = sqlite3_column_bytes(stmt, column);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

// Syncs the write-ahead log to the disk: every commit it holds is then kept across a power cut, as
// synchronous = FULL would have made each of them. (The safety level cannot change inside the open
// transaction a store keeps, so the sync is asked for on its own.) Where the log cannot be reached, a
// checkpoint syncs it (and the database) instead.
bool SyncLog(sqlite3* db) {
    sqlite3_file* log = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) == SQLITE_OK && log != nullptr &&
        log->pMethods != nullptr)
        return log->pMethods->xSync(log, SQLITE_SYNC_NORMAL) == SQLITE_OK;
    return Query(db, "PRAGMA wal_checkpoint(PASSIVE);", nullptr) == SQLITE_OK;
}

// Tells a new (empty) file from one of our stores; anything else is foreign. Writes nothing.
Attempt Inspect(sqlite3* db, bool* isNew) {
    *isNew = false;
    int applicationId = 0;
    int version = 0;
    int rc = QueryInt(db, "PRAGMA application_id;", &applicationId);
    if (rc == SQLITE_OK) rc = QueryInt(db, "PRAGMA user_version;", &version);
    if (rc != SQLITE_OK) return Fail(db, rc, "cannot read the header");
    if (applicationId != 0 && applicationId != kApplicationId) return Foreign("another application's database");

    std::vector<std::string> objects;
    rc = Query(db, "SELECT type || ' ' || name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\';",
               &objects);
    if (rc != SQLITE_OK) return Fail(db, rc, "cannot read the schema");
    if (objects.empty()) {
        if (version != 0) return Foreign("empty, with schema version " + std::to_string(version));
        *isNew = true;
        return {};
    }
    if (applicationId != kApplicationId) return Foreign("unknown tables, first '" + objects.front() + "'");
    if (version != kSchemaVersion) return Foreign("schema version " + std::to_string(version));
    if (objects.size() != 1 || objects.front() != "table kv") return Foreign("unexpected '" + objects.back() + "'");

    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('kv') ORDER BY cid;", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc, "cannot read the columns");
    std::string columns;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        columns += ColumnText(stmt, 0);
        columns += sqlite3_column_int(stmt, 1) != 0 ? "* " : " ";
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return Fail(db, rc, "cannot read the columns");
    if (columns != "key* type value ") return Foreign("columns '" + columns + "'");
    return {};
}

// Creates the table and stamps the header in one transaction, so a crash leaves a new file or a whole store.
Attempt CreateSchema(sqlite3* db) {
    const std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateSchema +
                               " PRAGMA application_id = " + std::to_string(kApplicationId) +
                               "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT;";
    const int rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Attempt failed = Fail(db, rc, "cannot create the table");
        sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
        return failed;
    }
    return {};
}

Attempt LoadRows(sqlite3* db, MemoryStore& values, const std::string& path) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv;", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc, "cannot read the values");
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const std::string key = ColumnText(stmt, 0);
        const std::string type = ColumnText(stmt, 1);
        const int storage = sqlite3_column_type(stmt, 2);
        if (type == kTypeInt && storage == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                values.SetInt(key, static_cast<int>(v));
                continue;
            }
        } else if (type == kTypeFloat && storage == SQLITE_FLOAT) {
            values.SetFloat(key, static_cast<float>(sqlite3_column_double(stmt, 2)));
            continue;
        } else if (type == kTypeFloat && storage == SQLITE_NULL) {
            // SQLite keeps a NaN as NULL.
            values.SetFloat(key, std::numeric_limits<float>::quiet_NaN());
            continue;
        } else if (type == kTypeString && storage == SQLITE_TEXT) {
            values.SetString(key, ColumnText(stmt, 2));
            continue;
        }
        Log::Warning("Store: ignoring key '" + key + "' in '" + path + "': unreadable value of type '" + type + "'");
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return Fail(db, rc, "cannot read the values");
    return {};
}

Attempt QuickCheck(sqlite3* db) {
    std::vector<std::string> check;
    const int rc = Query(db, "PRAGMA quick_check;", &check);
    if (rc != SQLITE_OK) return Fail(db, rc, "quick check failed");
    if (check.empty() || check.front() != "ok")
        return {Outcome::Damaged, "quick check failed: " + (check.empty() ? std::string("no answer") : check.front())};
    return {};
}

// Checks an existing file without the right to change it: a read-write connection would already tidy
// up (or delete) a journal lying next to a damaged file, and that journal may be worth keeping.
Attempt Examine(const std::string& path, int busyTimeoutMs, bool immutable = false) {
    sqlite3* db = nullptr;
    // Immutable: the only way to read a WAL file whose folder forbids creating the shared-memory file.
    int rc = immutable ? sqlite3_open_v2((FileUri(path) + "?immutable=1").c_str(), &db,
                                         SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                       : sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    Attempt result;
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, busyTimeoutMs);
        result = QuickCheck(db);
        if (result.outcome == Outcome::Ok) {
            bool isNew = false;
            result = Inspect(db, &isNew);
        }
        // A crash left a journal that only a writer may roll back or recover: that is no damage.
        if ((result.code & 0xff) == SQLITE_READONLY) result = {Outcome::Ok, {}, false, SQLITE_OK};
    } else {
        result = Fail(db, rc, "cannot open");
    }
    sqlite3_close_v2(db);
    if (!immutable && result.outcome != Outcome::Ok && IsPermissionCode(result.code)) {
        Attempt again = Examine(path, busyTimeoutMs, true);
        if (again.outcome == Outcome::Ok) return {Outcome::ReadOnly, result.reason, true, result.code};
    }
    return result;
}

// Reads every row of a sound store without the right to write (the file stays exactly as it is).
Attempt ReadAll(const std::string& path, int busyTimeoutMs, MemoryStore& values) {
    Attempt result;
    for (const bool immutable : {false, true}) {
        sqlite3* db = nullptr;
        int rc = immutable ? sqlite3_open_v2((FileUri(path) + "?immutable=1").c_str(), &db,
                                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                           : sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 1);
            sqlite3_busy_timeout(db, busyTimeoutMs);
            bool isNew = false;
            result = Inspect(db, &isNew);
            values = MemoryStore();
            if (result.outcome == Outcome::Ok && !isNew) result = LoadRows(db, values, path);
        } else {
            result = Fail(db, rc, "cannot open");
        }
        sqlite3_close_v2(db);
        if (result.outcome == Outcome::Ok || !IsPermissionCode(result.code)) break;
    }
    return result;
}

// Opens the file as a store (creating it when new); on success *out holds the connection.
Attempt TryOpen(const std::string& path, int busyTimeoutMs, sqlite3** out, MemoryStore& values) {
    *out = nullptr;
    std::error_code ec;
    bool checked = false;
    bool sound = false;
    if (fs::exists(path, ec) && (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) > 0)) {
        Attempt examined = Examine(path, busyTimeoutMs);
        if (examined.outcome != Outcome::Ok) return examined;
        checked = examined.checked;
        sound = true;
    } else {
        checked = true; // nothing there yet
    }

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Attempt result;
    auto fail = [&](Attempt attempt) {
        sqlite3_close_v2(db);
        // A file that read well and only refuses writing is kept, not moved aside.
        if (sound && attempt.outcome == Outcome::Damaged && IsPermissionCode(attempt.code))
            attempt.outcome = Outcome::ReadOnly;
        return attempt;
    };
    if (rc != SQLITE_OK) return fail(Fail(db, rc, "cannot open"));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    if (sqlite3_db_readonly(db, "main") == 1)
        return fail({sound ? Outcome::ReadOnly : Outcome::Damaged, "cannot open for writing", true, SQLITE_READONLY});
    if (!checked) {
        Attempt check = QuickCheck(db);
        if (check.outcome != Outcome::Ok) return fail(check);
    }

    // WAL keeps the last committed state intact through a crash at any moment; where the file system
    // cannot do WAL, the rollback journal gives the same guarantee, more slowly.
    std::vector<std::string> mode;
    rc = Query(db, "PRAGMA journal_mode = WAL;", &mode);
    if (rc != SQLITE_OK) return fail(Fail(db, rc, "cannot set the journal mode"));
    if (mode.empty() || mode.front() != "wal") {
        Log::Warning("Store: WAL is not available for '" + path + "'; using a rollback journal");
        rc = Query(db, "PRAGMA journal_mode = DELETE;", nullptr);
    }
    // In WAL mode a commit that skips the sync is still whole after a crash or a power cut, only maybe
    // undone by the latter: Save commits so and SaveDurably syncs. A rollback journal is only safe
    // with a sync at every commit.
    const bool wal = !mode.empty() && mode.front() == "wal";
    if (rc == SQLITE_OK) rc = Query(db, wal ? "PRAGMA synchronous = NORMAL;" : "PRAGMA synchronous = FULL;", nullptr);
    if (rc != SQLITE_OK) return fail(Fail(db, rc, "cannot set the journal mode"));

    bool isNew = false;
    result = Inspect(db, &isNew);
    if (result.outcome == Outcome::Ok && isNew) result = CreateSchema(db);
    if (result.outcome == Outcome::Ok) result = LoadRows(db, values, path);
    if (result.outcome != Outcome::Ok) return fail(result);
    *out = db;
    return result;
}

std::string Timestamp(const Clock& clock) {
    const std::time_t seconds = static_cast<std::time_t>(clock.UtcMilliseconds() / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
    return text;
}

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

bool AnyExists(const std::string& base) {
    std::error_code ec;
    if (fs::exists(base, ec)) return true;
    for (const char* suffix : kCompanions)
        if (fs::exists(base + suffix, ec)) return true;
    return false;
}

// Renames the damaged file and its journal files to a free "<path>.corrupt-<stamp>[-n]" name, so nothing
// is destroyed and a stale journal cannot leak into the fresh store. Returns the new name, or "".
std::string MoveAside(const std::string& path, const Clock& clock, std::string* error) {
    const std::string base = path + ".corrupt-" + Timestamp(clock);
    std::string target = base;
    for (int n = 2; AnyExists(target); ++n) target = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        *error = ec.message();
        return {};
    }
    for (const char* suffix : kCompanions) {
        const std::string companion = path + suffix;
        if (!fs::exists(companion, ec)) continue;
        fs::rename(companion, target + suffix, ec);
        if (ec) {
            *error = "cannot move '" + companion + "': " + ec.message();
            return {};
        }
    }
    return target;
}

} // namespace

struct SqliteStore::Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }

    // Runs the statement to completion with the bindings already made; leaves it ready for reuse.
    int Run() {
        int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
    }
};

struct SqliteStore::Statements {
    Statement upsert;
    Statement remove;
    Statement removeAll;
    Statement begin;
    Statement commit;
    Statement rollback;
};

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path) { return Open(path, Options{}); }

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, const Options& options) {
    static const SystemClock systemClock;
    const Clock& clock = options.clock != nullptr ? *options.clock : systemClock;
    if (path.empty()) {
        // SQLite would make an anonymous temporary file of it: never what a caller wants from a store.
        Log::Error("Store: no file name given");
        return nullptr;
    }

    sqlite3* db = nullptr;
    MemoryStore values;
    Attempt attempt = options.readOnly ? Attempt{Outcome::ReadOnly, "opened for reading only"}
                                       : TryOpen(path, options.busyTimeoutMs, &db, values);
    if (attempt.outcome == Outcome::ReadOnly) return OpenReadOnly(path, options);
    std::error_code ec;
    if (attempt.outcome == Outcome::Damaged && !fs::is_regular_file(path, ec)) attempt.outcome = Outcome::Unavailable;

    if (attempt.outcome == Outcome::Damaged) {
        std::string error;
        const std::string aside = MoveAside(path, clock, &error);
        if (aside.empty()) {
            Log::Error("Store: '" + path + "' is unusable (" + attempt.reason + ") and cannot be moved aside: " + error);
            return nullptr;
        }
        Log::Error("Store: '" + path + "' is unusable (" + attempt.reason + "); moved it to '" + aside +
                   "' and started a fresh store");
        values = MemoryStore();
        attempt = TryOpen(path, options.busyTimeoutMs, &db, values);
    }
    if (attempt.outcome != Outcome::Ok) {
        Log::Error("Store: cannot use '" + path + "': " + attempt.reason);
        return nullptr;
    }

    std::unique_ptr<SqliteStore> store(new SqliteStore(path, db, std::move(values)));
    if (!store->Prepare()) return nullptr;
    return store;
}

std::unique_ptr<SqliteStore> SqliteStore::OpenReadOnly(const std::string& path, const Options& options) {
    MemoryStore values;
    const Attempt attempt = ReadAll(path, options.busyTimeoutMs, values);
    if (attempt.outcome != Outcome::Ok) {
        Log::Error("Store: cannot read '" + path + "': " + attempt.reason);
        return nullptr;
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore(path, nullptr, std::move(values)));
    store->_readOnly = true;
    Log::Error("Store: '" + path + "' is read-only: progress cannot be saved this session (the profile is read, " +
               "play goes on in memory, the file is left as it is)");
    return store;
}

SqliteStore::SqliteStore(std::string path, sqlite3* db, MemoryStore values)
    : _path(std::move(path)), _db(db), _statements(std::make_unique<Statements>()), _values(std::move(values)) {
    int synchronous = 2;
    if (_db != nullptr && QueryInt(_db, "PRAGMA synchronous;", &synchronous) == SQLITE_OK) _lazySync = synchronous < 2;
}

SqliteStore::~SqliteStore() {
    if (_inTransaction) {
        // Unsaved writes die with the store, as they would with the process.
        Log::Debug("Store: discarding unsaved writes to '" + _path + "'");
        _statements->rollback.Run();
    }
    _statements.reset();
    sqlite3_close_v2(_db);
}

bool SqliteStore::Prepare() {
    const std::pair<Statement*, const char*> all[] = {
        {&_statements->upsert,
         "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value;"},
        {&_statements->remove, "DELETE FROM kv WHERE key = ?1;"},
        {&_statements->removeAll, "DELETE FROM kv;"},
        {&_statements->begin, "BEGIN IMMEDIATE;"},
        {&_statements->commit, "COMMIT;"},
        {&_statements->rollback, "ROLLBACK;"},
    };
    for (const auto& [statement, sql] : all) {
        const int rc = sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement->stmt, nullptr);
        if (rc != SQLITE_OK) {
            Log::Error("Store: cannot use '" + _path + "': " + ErrorText(_db, rc));
            return false;
        }
    }
    return true;
}

bool SqliteStore::WriteKey(const std::string& key) {
    const auto& values = _values.values();
    const auto it = values.find(key);
    if (it == values.end()) {
        sqlite3_stmt* stmt = _statements->remove.stmt;
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        return _statements->remove.Run() == SQLITE_OK;
    }
    sqlite3_stmt* stmt = _statements->upsert.stmt;
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const MemoryStore::Value& value = it->second;
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_text(stmt, 2, kTypeInt, -1, SQLITE_STATIC);
        sqlite3_bind_int(stmt, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_text(stmt, 2, kTypeFloat, -1, SQLITE_STATIC);
        sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(stmt, 2, kTypeString, -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    return _statements->upsert.Run() == SQLITE_OK;
}

bool SqliteStore::DeleteAllRows() { return _statements->removeAll.Run() == SQLITE_OK; }

bool SqliteStore::EnsureTransaction() {
    if (_inTransaction) return true;
    const int rc = _statements->begin.Run();
    if (rc != SQLITE_OK) {
        ReportFailure("Store: cannot write to '" + _path + "': " + ErrorText(_db, rc));
        _needsReplay = true;
        return false;
    }
    _inTransaction = true;
    if (_needsReplay) {
        // Earlier writes never reached the file (or were rolled back with a failed transaction).
        bool ok = !_dirtyAll || DeleteAllRows();
        for (auto it = _dirty.begin(); ok && it != _dirty.end(); ++it) ok = WriteKey(*it);
        if (!ok) {
            Abandon("write");
            return false;
        }
        _needsReplay = false;
    }
    return true;
}

void SqliteStore::Abandon(const char* what) {
    ReportFailure(std::string("Store: cannot ") + what + " to '" + _path + "': " + sqlite3_errmsg(_db));
    if (_inTransaction && sqlite3_get_autocommit(_db) == 0) _statements->rollback.Run();
    _inTransaction = false;
    _needsReplay = true;
}

void SqliteStore::ReportFailure(const std::string& text) {
    // One line per bout of trouble, not one per write.
    if (!_failing) Log::Error(text + "; keeping the changes in memory and retrying at the next Save");
    _failing = true;
}

void SqliteStore::Apply(const std::string& key) {
    if (_readOnly) return;
    _dirty.insert(key);
    if (!EnsureTransaction()) return;
    if (!WriteKey(key)) Abandon("write");
}

void SqliteStore::SetInt(const std::string& key, int value) {
    _values.SetInt(key, value);
    Apply(key);
}

void SqliteStore::SetFloat(const std::string& key, float value) {
    _values.SetFloat(key, value);
    Apply(key);
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
    _values.SetString(key, value);
    Apply(key);
}

void SqliteStore::DeleteKey(const std::string& key) {
    // Deleting a missing key changes nothing: the file lacks it too, or will once pending writes replay.
    if (!_values.HasKey(key)) return;
    _values.DeleteKey(key);
    Apply(key);
}

void SqliteStore::DeleteAll() {
    _values.DeleteAll();
    if (_readOnly) return;
    _dirty.clear();
    _dirtyAll = true;
    if (!EnsureTransaction()) return;
    if (!DeleteAllRows()) Abandon("write");
}

void SqliteStore::Commit(bool durably) {
    ++_saveCount;
    if (_readOnly) return;
    if (_dirty.empty() && !_dirtyAll) {
        // Nothing to commit, but earlier commits may still wait for the disk.
        if (durably && _unsynced) _unsynced = !SyncLog(_db);
        return;
    }
    if (!EnsureTransaction()) {
        Log::Error("Store: Save of '" + _path + "' failed; the changes stay in memory");
        return;
    }
    const int rc = _statements->commit.Run();
    if (rc != SQLITE_OK) {
        Abandon("save");
        Log::Error("Store: Save of '" + _path + "' failed; the changes stay in memory");
        return;
    }
    _inTransaction = false;
    // One sync of the log makes this commit and every earlier one durable.
    _unsynced = _lazySync && !(durably && SyncLog(_db));
    _dirty.clear();
    _dirtyAll = false;
    if (_failing) Log::Info("Store: '" + _path + "' is writable again; every change is saved");
    _failing = false;
}

} // namespace engine
