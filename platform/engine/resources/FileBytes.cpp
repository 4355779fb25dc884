/*
 * Reads and compares whole files through plain descriptors, handing failures back as return
 * values. The reading calls share one loop, which appends chunks to the caller's buffer until the
 * end of the file, a byte limit or an error. A caller that wants to skip later reads takes an
 * identity along with the bytes and afterwards has it checked against the file's current state. No
 * state is kept between calls.
 */
#include "engine/resources/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>

namespace engine {

bool FileBytes::read(const std::string& path, std::vector<uint8_t>& out, std::string& error) {
    bool whole = false;
    // With SIZE_MAX as the limit the loop ends only at the end of the file or on an error, so the
    // flag has nothing to tell here.
    return readStart(path, SIZE_MAX, out, error, whole);
}

namespace {

// Reads up to `most` bytes of an open file into `out`; closes nothing.
bool readOpen(int fd, const struct stat* st, std::size_t most, std::vector<uint8_t>& out, std::string& error,
              bool& whole) {
    whole = false;
    // The reported size only sets the room reserved; the loop goes by what read() returns, so a
    // file that reports zero bytes is still read.
    if (st && st->st_size > 0) out.reserve(out.size() + std::min(most, static_cast<std::size_t>(st->st_size)));
    uint8_t chunk[64 * 1024];
    std::size_t got = 0;
    while (got < most) {
        // Never asks for more than is left: with a limit of 100000 the first call asks for 65536
        // bytes and, if it gets them, the next for 34464.
        ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, most - got));
        if (n == 0) {
            // Only a read that returns 0 proves the end of the file, so the flag is set nowhere
            // else.
            whole = true;
            break;
        }
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            out.clear();
            return false;
        }
        out.insert(out.end(), chunk, chunk + n);
        got += static_cast<std::size_t>(n);
    }
    return true;
}

bool sameTime(const struct timespec& a, const struct timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

FileBytes::Identity identityOf(const struct stat& st) {
    FileBytes::Identity identity;
    identity.known = true;
    identity.device = st.st_dev;
    identity.inode = st.st_ino;
    identity.size = st.st_size;
    identity.modified = st.st_mtim;
    identity.changed = st.st_ctim;
    return identity;
}

// Each field catches a different change: a file renamed into place has another inode, and setting
// the modification time back still moves the change time.
bool isIdentified(const struct stat& st, const FileBytes::Identity& identity) {
    return st.st_dev == identity.device && st.st_ino == identity.inode && st.st_size == identity.size &&
           sameTime(st.st_mtim, identity.modified) && sameTime(st.st_ctim, identity.changed);
}

}  // namespace

bool FileBytes::readStart(const std::string& path, std::size_t most, std::vector<uint8_t>& out, std::string& error,
                          bool& whole) {
    whole = false;  // also when the file cannot be opened
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    // A failed fstat only costs the reservation; the read goes ahead.
    const bool sized = ::fstat(fd, &st) == 0;
    const bool read = readOpen(fd, sized ? &st : nullptr, most, out, error, whole);
    ::close(fd);
    return read;
}

bool FileBytes::readKnown(const std::string& path, std::vector<uint8_t>& out, Identity& identity,
                          std::chrono::nanoseconds settled) {
    // Reset first, so that every early return leaves the identity unknown.
    identity = Identity{};
    struct timespec began {};
    ::clock_gettime(CLOCK_REALTIME, &began);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat before {};
    struct stat after {};
    const bool statted = ::fstat(fd, &before) == 0;
    std::string error;
    bool whole = false;
    const bool read = readOpen(fd, statted ? &before : nullptr, SIZE_MAX, out, error, whole);
    // Both looks go through the same descriptor, so they describe the file that was read even if
    // the path now names another one.
    const bool steady = statted && read && ::fstat(fd, &after) == 0 && isIdentified(after, identityOf(before));
    ::close(fd);
    if (!read) return false;
    // A change right after the last one can keep its times (they are kept at the file system's
    // clock tick): only a file that last changed well before the read is known by them.
    const auto nanos = [](const struct timespec& t) {
        return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    };
    // With two seconds to settle and a read begun at 100.0, a change at 97.5 gives a known
    // identity and one at 98.5 does not. The bytes are returned either way.
    if (steady && nanos(after.st_ctim) + settled <= nanos(began)) identity = identityOf(after);
    return true;
}

bool FileBytes::unchangedSince(const std::string& path, const Identity& identity) {
    if (!identity.known) return false;
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && isIdentified(st, identity);
}

bool FileBytes::holds(const std::string& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool same = ::fstat(fd, &st) == 0 && static_cast<std::size_t>(st.st_size) == bytes.size();
    uint8_t chunk[16 * 1024];
    std::size_t offset = 0;
    while (same) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            same = n == 0 && offset == bytes.size();
            break;
        }
        const std::size_t got = static_cast<std::size_t>(n);
        // The length test comes first, so a file that grew after fstat cannot make memcmp run past
        // the end of `bytes`.
        same = got <= bytes.size() - offset && std::memcmp(chunk, bytes.data() + offset, got) == 0;
        offset += got;
    }
    ::close(fd);
    return same;
}

}  // namespace engine
