#pragma once
// The store in an SQLite file: one table of typed values (key, type, value).
//
// Writes since the last Save sit in one open transaction (begun at the first write, committed by Save),
// so a process that ends without saving leaves the file as it was. The file runs in WAL mode: a crash
// at any moment leaves either the last saved state or the new one. A Save commits without waiting for
// the disk (a power cut may undo the last ones, whole); SaveDurably waits for it (one sync of the log,
// which makes every earlier commit durable too). Where WAL is not available every commit syncs, as a
// rollback journal needs for its guarantee. Reads come from a
// copy in memory that every write updates first, so a write is visible at once even if the file
// refuses it for a while (another process holding the lock, a full disk); such writes are retried at
// the next Save.
//
// A file that cannot be opened or is damaged (not a database, failing the quick check, a foreign schema)
// is moved aside as "<path>.corrupt-YYYYMMDDTHHMMSS" (UTC) with its -wal/-shm companions, an error is
// logged, and a fresh store is created in its place. A file that is merely locked is left alone.
//
// A file that can be read but not written (write-protected, on a read-only mount, in a folder without
// write permission) is no damage: it stays where it is, its values are read, one error says that
// progress cannot be saved, and the store goes on in memory (IsReadOnly() is true, Save writes nothing).
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"

#include <memory>
#include <set>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Clock;

class SqliteStore final : public KeyValueStore {
public:
    struct Options {
        // Time source for the suffix of a moved-aside file; the system clock when null.
        const Clock* clock = nullptr;
        // How long an operation waits for a lock held by another connection.
        int busyTimeoutMs = 1000;
        // Opens the file for reading only, as if it were write-protected.
        bool readOnly = false;
    };

    // Opens (or creates) the store at path. Returns null, with the reason logged, when no usable file
    // can be had there even after moving a damaged one aside.
    static std::unique_ptr<SqliteStore> Open(const std::string& path);
    static std::unique_ptr<SqliteStore> Open(const std::string& path, const Options& options);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int GetInt(const std::string& key, int fallback = 0) const override { return _values.GetInt(key, fallback); }
    float GetFloat(const std::string& key, float fallback = 0.0f) const override {
        return _values.GetFloat(key, fallback);
    }
    std::string GetString(const std::string& key, const std::string& fallback = "") const override {
        return _values.GetString(key, fallback);
    }
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override { return _values.HasKey(key); }
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override { Commit(false); }
    void SaveDurably() override { Commit(true); }
    int saveCount() const override { return _saveCount; }
    bool IsReadOnly() const override { return _readOnly; }

    const std::string& path() const { return _path; }
    // True while some write has not yet reached the file's open transaction (it will be retried).
    bool hasPendingRetry() const { return _needsReplay; }

private:
    struct Statement;
    struct Statements;

    SqliteStore(std::string path, sqlite3* db, MemoryStore values);
    static std::unique_ptr<SqliteStore> OpenReadOnly(const std::string& path, const Options& options);

    bool Prepare();
    // Writes one key from the in-memory copy (or deletes it when the copy has none) to the file.
    bool WriteKey(const std::string& key);
    bool DeleteAllRows();
    bool EnsureTransaction();
    // Applies a change to the file after the in-memory copy has taken it.
    void Apply(const std::string& key);
    void Commit(bool durably);
    void Abandon(const char* what);
    void ReportFailure(const std::string& text);

    std::string _path;
    sqlite3* _db = nullptr;
    std::unique_ptr<Statements> _statements;
    MemoryStore _values;
    // Keys changed since the last successful commit; with _dirtyAll, every row was deleted first.
    std::set<std::string> _dirty;
    bool _dirtyAll = false;
    bool _inTransaction = false;
    bool _needsReplay = false;
    bool _failing = false;
    bool _readOnly = false;
    // True where commits do not sync by themselves (WAL with synchronous = NORMAL).
    bool _lazySync = false;
    // A commit since the last sync of the log.
    bool _unsynced = false;
    int _saveCount = 0;
};

} // namespace engine
