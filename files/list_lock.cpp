/*
 * Polls a non-blocking flock every 10 ms until the lock is granted or LockPatience has passed.
 */
#include "files/list_lock.h"

#include <cerrno>
#include <sys/file.h>
#include <thread>

namespace files {

bool LockWithin(int file, int operation)
{
    constexpr std::chrono::milliseconds pause{10};
    const auto deadline = std::chrono::steady_clock::now() + LockPatience;
    for (;;) {
        if (flock(file, operation | LOCK_NB) == 0)
            return true;
        if (errno == EINTR)
            continue;
        // Any error other than contention, such as a file system that keeps no locks, returns true
        // so the caller goes on without the lock.
        if (errno != EWOULDBLOCK)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(pause);
    }
}

}  // namespace files
