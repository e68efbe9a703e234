#pragma once
// One store, one game: an advisory lock on "<store>.lock", held while the game runs. The kernel lets
// go of it when the process ends in any way (a kill included), so a crash never leaves a stale lock.
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

// Another running game holds the store.
class StoreInUse : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class StoreLock {
public:
    // Takes the lock of the store at storePath, waiting up to waitSeconds while another process holds
    // it. Throws StoreInUse when it is still held then. Where no lock file can be made (a read-only
    // folder: nothing can be written there, so nothing can be lost), a lock that holds nothing is returned.
    static std::unique_ptr<StoreLock> Acquire(const std::string& storePath, double waitSeconds);

    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    const std::string& path() const { return _path; }
    bool held() const { return _fd >= 0; }

private:
    StoreLock(std::string path, int fd) : _path(std::move(path)), _fd(fd) {}

    std::string _path;
    int _fd = -1;
};

} // namespace engine
