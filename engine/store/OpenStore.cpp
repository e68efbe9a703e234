/*
 * Turns an optional path into an open store. ResolvePath takes the given or default path, makes it
 * absolute and creates its parent folder; OpenResolved then tries SQLite and falls back to memory.
 * An empty resolved path means no location was found, so both the lock and SQLite are skipped.
 */
#include "engine/store/OpenStore.h"

#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/UserFolders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

bool CreateParent(const fs::path& file) {
    const fs::path parent = file.parent_path();
    if (parent.empty()) return true;
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) {
        Log::Error("Store: cannot create the folder '" + parent.string() + "': " + ec.message());
        return false;
    }
    return true;
}

} // namespace

std::string DefaultStorePath() {
    fs::path base;
    // Relative values are to be ignored, as the XDG base directory rules say.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty value fails this test too, as its first character is the terminator, so the home
    // folder is used.
    if (xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else {
        const std::string home = HomeFolder();
        if (home.empty()) {
            Log::Error("Store: no home folder and no XDG_DATA_HOME; cannot place the profile");
            return {};
        }
        base = fs::path(home) / ".local" / "share";
    }
    const fs::path file = base / "pondrush" / "profile.db";
    // The result can be ignored: a folder that is still missing makes the SQLite open fail later,
    // and OpenResolved handles that.
    CreateParent(file);
    return file.string();
}

namespace {

// Absolute, so that no name is taken for one of SQLite's special forms (":memory:", "file:").
std::string ResolvePath(const std::string& pathOrEmpty) {
    std::string path = pathOrEmpty.empty() ? DefaultStorePath() : pathOrEmpty;
    if (path.empty()) return path;
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    if (!ec) path = absolute.lexically_normal().string();
    // DefaultStorePath has already created its own folder, so only a given path needs this.
    if (!pathOrEmpty.empty()) CreateParent(path);
    return path;
}

std::unique_ptr<KeyValueStore> OpenResolved(const std::string& path) {
    if (!path.empty()) {
        if (auto store = SqliteStore::Open(path)) {
            Log::Info("Store: using '" + path + "'");
            return store;
        }
    }
    Log::Error("Store: keeping the profile in memory only; nothing will be saved this session");
    return std::make_unique<MemoryStore>();
}

} // namespace

std::unique_ptr<KeyValueStore> OpenStore(const std::string& pathOrEmpty) { return OpenResolved(ResolvePath(pathOrEmpty)); }

LockedStore OpenLockedStore(const std::string& pathOrEmpty, double lockWaitSeconds) {
    LockedStore opened;
    const std::string path = ResolvePath(pathOrEmpty);
    // The lock comes before the open because opening may move a damaged file aside or create the
    // table, which must not happen to a store another game is using.
    if (!path.empty()) opened.lock = StoreLock::Acquire(path, lockWaitSeconds);
    opened.store = OpenResolved(path);
    return opened;
}

} // namespace engine
