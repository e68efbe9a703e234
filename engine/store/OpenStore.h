#pragma once
// Where the profile lives, and opening it with every fallback in place.
#include "engine/store/KeyValueStore.h"

#include <memory>
#include <string>

namespace engine {

// "$XDG_DATA_HOME/pondrush/profile.db", or "~/.local/share/pondrush/profile.db" when XDG_DATA_HOME is
// unset or not absolute; the folder is created. Empty (logged) when no home folder can be found.
std::string DefaultStorePath();

// The SQLite store at pathOrEmpty (DefaultStorePath() when empty; missing parent folders are created).
// Never fails: when no file can be used, an error is logged and the store lives in memory only.
std::unique_ptr<KeyValueStore> OpenStore(const std::string& pathOrEmpty);

} // namespace engine
