// What reaches the file, and what survives a process that ends without saving or dies mid-way.
#include "StoreTestSupport.h"

#include "engine/core/Log.h"
#include "engine/store/SqliteStore.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace {

using engine::SqliteStore;

class StoreDurability : public ::testing::Test {
protected:
    std::unique_ptr<SqliteStore> Open() {
        auto store = SqliteStore::Open(path);
        EXPECT_NE(store, nullptr);
        return store;
    }

    // Runs body in a child process, which then ends the way body chose (_exit or a signal) or with
    // _exit(0). No store is open in the parent while the child runs.
    static void InChild(const std::function<void()>& body) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            body();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
    }

    storetest::ScratchDir dir;
    std::string path = dir.File("profile.db");
};

TEST_F(StoreDurability, OnlySavedWritesSurviveReopening) {
    {
        auto store = Open();
        store->SetInt("coins", 10);
        store->Save();
        store->SetInt("coins", 20);
        store->SetString("owned_skins", "0_3");
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("coins"), 10);
    EXPECT_FALSE(store->HasKey("owned_skins"));
}

TEST_F(StoreDurability, DeleteAllReachesTheFileOnlyWithSave) {
    {
        auto store = Open();
        store->SetInt("coins", 10);
        store->SetInt("place", 9000);
        store->Save();
        store->DeleteAll();
    }
    {
        auto store = Open();
        EXPECT_EQ(store->GetInt("coins"), 10) << "unsaved DeleteAll";
        store->DeleteAll();
        store->SetInt("tutorial", 1);
        store->Save();
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_FALSE(store->HasKey("place"));
    EXPECT_EQ(store->GetInt("tutorial"), 1);
    EXPECT_EQ(storetest::CountRows(path), 1);
}

TEST_F(StoreDurability, KeysAndValuesAreStoredLiterallyInTheFile) {
    const std::string key = "x'); DROP TABLE kv; --";
    const std::string value = "'); DELETE FROM kv WHERE ('1'='1";
    {
        auto store = Open();
        store->SetInt("coins", 5);
        store->SetString(key, value);
        store->Save();
    }
    EXPECT_EQ(storetest::CountRows(path), 2) << "the table is intact and holds both rows";
    auto store = Open();
    EXPECT_EQ(store->GetString(key), value);
    EXPECT_EQ(store->GetInt("coins"), 5);
}

// How the child ends, and what a later process must find.
struct ChildCase {
    const char* name;
    std::function<void(SqliteStore&)> body;
    int expectedCoins; // -1: no "coins" key
};

TEST_F(StoreDurability, ChildProcessesLeaveOnlyWhatTheySaved) {
    const ChildCase cases[] = {
        {"writes without saving and exits", [](SqliteStore& s) { s.SetInt("coins", 7); }, -1},
        {"saves and exits", [](SqliteStore& s) {
             s.SetInt("coins", 7);
             s.Save();
         },
         7},
        {"saves, writes more and is killed", [](SqliteStore& s) {
             s.SetInt("coins", 7);
             s.Save();
             s.SetInt("coins", 8);
             s.SetString("extra", "unsaved");
             kill(getpid(), SIGKILL);
         },
         7},
        {"saves, deletes everything and aborts", [](SqliteStore& s) {
             s.SetInt("coins", 7);
             s.Save();
             s.DeleteAll();
             std::abort();
         },
         7},
    };
    for (const ChildCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path);
        InChild([&] {
            auto store = SqliteStore::Open(path);
            if (store == nullptr) _exit(3);
            c.body(*store);
            _exit(0); // skips destructors, as a crash would
        });
        engine::LogCapture log;
        auto store = Open();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("coins", -1), c.expectedCoins);
        EXPECT_FALSE(store->HasKey("extra"));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    }
}

// A child saves generation after generation of ten keys until it is killed at some arbitrary moment.
// Whenever that is, the file must hold one whole generation (or none yet) and open without complaint.
TEST_F(StoreDurability, KillAtAnyMomentLeavesOneWholeSavedGeneration) {
    const int delaysUs[] = {0, 300, 1000, 3000, 8000, 20000, 60000};
    for (int delay : delaysUs) {
        SCOPED_TRACE("killed after " + std::to_string(delay) + " us");
        std::filesystem::remove(path);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            auto store = SqliteStore::Open(path);
            if (store == nullptr) _exit(3);
            for (int gen = 1; gen < 1000000; ++gen) {
                for (int k = 0; k < 10; ++k) store->SetInt("k" + std::to_string(k), gen);
                store->SetString("gen", std::to_string(gen));
                store->Save();
            }
            _exit(0);
        }
        usleep(static_cast<useconds_t>(delay));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);

        engine::LogCapture log;
        auto store = Open();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        const std::string gen = store->GetString("gen", "0");
        for (int k = 0; k < 10; ++k) {
            const std::string key = "k" + std::to_string(k);
            if (gen == "0") {
                EXPECT_FALSE(store->HasKey(key)) << key;
            } else {
                EXPECT_EQ(std::to_string(store->GetInt(key, -1)), gen) << key;
            }
        }
    }
}

// Another connection (a second copy of the game) holds the write lock: writes stay readable, are retried
// at Save, and the retry writes only this store's own changes, not its stale view of the others.
TEST_F(StoreDurability, LockedFileDefersWritesUntilASaveGetsThrough) {
    {
        auto seed = Open();
        seed->SetInt("x", 1);
        seed->Save();
    }
    auto first = Open();
    first->SetInt("a", 1); // holds the write lock in its open transaction

    engine::LogCapture log;
    SqliteStore::Options quick;
    quick.busyTimeoutMs = 20;
    auto second = SqliteStore::Open(path, quick);
    ASSERT_NE(second, nullptr) << "a locked file is still readable";
    second->SetInt("b", 2);
    second->SetInt("c", 3);
    EXPECT_EQ(second->GetInt("b"), 2) << "the write is visible at once";
    EXPECT_TRUE(second->hasPendingRetry());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << "one line per bout of trouble";

    first->SetInt("x", 5);
    first->Save();
    second->Save();
    EXPECT_FALSE(second->hasPendingRetry());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "writable again"));

    first.reset();
    second.reset();
    auto store = Open();
    EXPECT_EQ(store->GetInt("x"), 5);
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(store->GetInt("b"), 2);
    EXPECT_EQ(store->GetInt("c"), 3);
}

} // namespace
