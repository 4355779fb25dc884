#include "engine/resources/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {

bool FileBytes::read(const std::string& path, std::vector<uint8_t>& out, std::string& error) {
    bool whole = false;
    return readStart(path, SIZE_MAX, out, error, whole);
}

bool FileBytes::readStart(const std::string& path, std::size_t most, std::vector<uint8_t>& out, std::string& error,
                          bool& whole) {
    whole = false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        out.reserve(out.size() + std::min(most, static_cast<std::size_t>(st.st_size)));
    uint8_t chunk[64 * 1024];
    std::size_t got = 0;
    while (got < most) {
        ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, most - got));
        if (n == 0) {
            whole = true;
            break;
        }
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            ::close(fd);
            out.clear();
            return false;
        }
        out.insert(out.end(), chunk, chunk + n);
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return true;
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
        same = got <= bytes.size() - offset && std::memcmp(chunk, bytes.data() + offset, got) == 0;
        offset += got;
    }
    ::close(fd);
    return same;
}

}  // namespace engine
