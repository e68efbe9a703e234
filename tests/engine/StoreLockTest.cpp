// One store, one game: a second holder is refused or waits; a released (or killed) holder frees it.
#include "StoreTestSupport.h"

#include "engine/store/OpenStore.h"
#include "engine/store/StoreLock.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace {

TEST(StoreLock, ASecondGameIsRefusedUntilTheFirstLetsGo) {
    storetest::ScratchDir dir;
    const std::string path = dir.File("profile.db");
    auto first = engine::OpenLockedStore(path, 0.0);
    ASSERT_NE(first.store, nullptr);
    EXPECT_TRUE(first.lock->held());
    try {
        engine::OpenLockedStore(path, 0.0);
        FAIL() << "a second game opened the same store";
    } catch (const engine::StoreInUse& e) {
        EXPECT_NE(std::string(e.what()).find("in use by another running game"), std::string::npos) << e.what();
    }
    // Assigning an empty result destroys both the store and its lock, which is what lets the next
    // call succeed.
    first = {};
    auto second = engine::OpenLockedStore(path, 0.0);
    EXPECT_TRUE(second.lock->held());
}

TEST(StoreLock, AWaitingGameGetsTheStoreWhenTheHolderLetsGo) {
    storetest::ScratchDir dir;
    const std::string path = dir.File("profile.db");
    auto holder = engine::StoreLock::Acquire(path, 0.0);
    std::thread release([&holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        holder.reset();
    });
    // Blocks here while the other thread still holds the lock for about 150 ms; the 10 s are only
    // an upper limit.
    auto waiter = engine::StoreLock::Acquire(path, 10.0);
    release.join();
    EXPECT_TRUE(waiter->held());
}

TEST(StoreLock, AKilledHolderLeavesNoStaleLock) {
    storetest::ScratchDir dir;
    const std::string path = dir.File("profile.db");
    // The pipe tells the parent when the child has the lock. Without it the parent could try first
    // and find the store free.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto lock = engine::StoreLock::Acquire(path, 0.0);
        char byte = 1;
        if (write(ready[1], &byte, 1) != 1) _exit(2);
        // Keeps the lock held until SIGKILL arrives. That signal runs no destructor, so the lock
        // object never gets to release itself.
        pause();
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_THROW(engine::StoreLock::Acquire(path, 0.0), engine::StoreInUse);
    kill(child, SIGKILL);
    // kill only sends the signal; waiting makes sure the child is gone and its descriptors are
    // closed before the lock is tried again.
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(engine::StoreLock::Acquire(path, 0.0)->held());
    close(ready[0]);
    close(ready[1]);
}

} // namespace
