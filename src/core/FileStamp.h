#pragma once

#include <cstdint>
#include <string>

// What the file system says of a file without reading it: device, inode, size and the change
// times (in nanoseconds). Two equal stamps of one path mean an unchanged file only when the first
// was taken well after the file's last change, since a file system keeps change times at a coarse
// step and a write in the same step as the last one may leave them as they were.
class FileStamp final {
public:
    // The stamp of `path` as it is now, taken with the wall clock of that moment; false when the
    // path is not a regular file that can be looked at.
    static bool of(const std::string& path, FileStamp& stamp);

    // The file had last changed (content or entry) at least `kSettleNanoseconds` before the stamp
    // was taken: a later write shows as another stamp.
    bool settled() const;

    bool operator==(const FileStamp& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified == other.modified && changed == other.changed;
    }

    // Far above the step of any file system's change times (two seconds at the coarsest).
    static constexpr int64_t kSettleNanoseconds = 3'000'000'000;

private:
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = -1;
    int64_t modified = 0;
    int64_t changed = 0;
    int64_t takenAt = 0;
};
