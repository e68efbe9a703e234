#pragma once
// Where the profile lives, and opening it with every fallback in place.
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreLock.h"

#include <memory>
#include <string>

namespace engine {

// "$XDG_DATA_HOME/pondrush/profile.db", or "~/.local/share/pondrush/profile.db" when XDG_DATA_HOME is
// unset or not absolute; the folder is created. Empty (logged) when no home folder can be found.
std::string DefaultStorePath();

// The SQLite store at pathOrEmpty (DefaultStorePath() when empty; missing parent folders are created).
// Never fails: when no file can be used, an error is logged and the store lives in memory only.
std::unique_ptr<KeyValueStore> OpenStore(const std::string& pathOrEmpty);

struct LockedStore {
    // Declared first, so it is let go only after the store has closed.
    std::unique_ptr<StoreLock> lock;
    std::unique_ptr<KeyValueStore> store;
};

// OpenStore for a running game: first takes the store's lock (waiting up to lockWaitSeconds), so a
// second game on the same store is refused instead of silently overwriting the first one's progress.
// Throws StoreInUse when the lock stays held.
LockedStore OpenLockedStore(const std::string& pathOrEmpty, double lockWaitSeconds);

} // namespace engine
