#include "engine/store/StoreLock.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace engine {

std::unique_ptr<StoreLock> StoreLock::Acquire(const std::string& storePath, double waitSeconds) {
    const std::string path = storePath + ".lock";
    // No following of a link planted at the lock's name; close-on-exec so no child inherits the lock.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int error = errno;
        if (error == EACCES || error == EROFS || error == EPERM) {
            Log::Warning("Store: cannot create the lock '" + path + "' (" + std::strerror(error) +
                         "); going on without it");
            return std::unique_ptr<StoreLock>(new StoreLock(path, -1));
        }
        throw StoreInUse("cannot open the lock '" + path + "': " + std::strerror(error));
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
    bool told = false;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            const int error = errno;
            ::close(fd);
            throw StoreInUse("cannot lock '" + path + "': " + std::strerror(error));
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            throw StoreInUse("the profile store '" + storePath + "' is in use by another running game");
        }
        if (!told) Log::Info("Store: '" + storePath + "' is in use by another game; waiting for it");
        told = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::unique_ptr<StoreLock>(new StoreLock(path, fd));
}

StoreLock::~StoreLock() {
    // The file stays: removing it would let a third process lock a new file while a second waits on the old.
    if (_fd >= 0) ::close(_fd);
}

} // namespace engine
