/*
 * Queues a flush of each requested path on one serial worker; a file that cannot be opened or
 * flushed makes its job, and so the next wait, report false.
 */
#include "engine/storage/FileSyncWorker.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Flushes one file; false when it exists but cannot be flushed.
bool syncFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (errno == ENOENT) return true;
        log("cannot open %s to flush it to the disk (%s)", path.c_str(), std::strerror(errno));
        return false;
    }
    int rc;
    do rc = ::fdatasync(fd);
    while (rc != 0 && errno == EINTR);
    // Saved before close, which may overwrite errno.
    const int err = errno;
    ::close(fd);
    if (rc != 0) log("flushing %s to the disk failed (%s)", path.c_str(), std::strerror(err));
    return rc == 0;
}

}  // namespace

void FileSyncWorker::request(const std::string& path) {
    // The path is captured by value because the job may run after this call returns.
    m_worker.post([path] { return syncFile(path); });
}

}  // namespace engine
