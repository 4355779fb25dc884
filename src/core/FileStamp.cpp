/*
 * Fills a stamp from one stat call and the wall clock, then judges from those times whether the
 * file had been left alone long enough.
 */
#include "core/FileStamp.h"

#include <sys/stat.h>
#include <time.h>

namespace {

int64_t nanosecondsOf(const timespec& time) {
    return static_cast<int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

bool FileStamp::of(const std::string& path, FileStamp& stamp) {
    // The clock is read first: a change made after it can never count as settled.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    struct stat status{};
    // On failure the caller's stamp keeps its old contents.
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    stamp.device = static_cast<uint64_t>(status.st_dev);
    stamp.inode = static_cast<uint64_t>(status.st_ino);
    stamp.size = static_cast<int64_t>(status.st_size);
    stamp.modified = nanosecondsOf(status.st_mtim);
    stamp.changed = nanosecondsOf(status.st_ctim);
    stamp.takenAt = nanosecondsOf(now);
    return true;
}

bool FileStamp::settled() const {
    // The later time decides: a change 2 seconds before takenAt is not settled, one 3 seconds
    // before is.
    const int64_t last = modified > changed ? modified : changed;
    return size >= 0 && takenAt - last >= kSettleNanoseconds;
}
