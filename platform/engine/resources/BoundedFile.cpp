#include "engine/resources/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/Utf8.h"

namespace engine {

BoundedFile::Result BoundedFile::read(const std::string& path, std::size_t limit) {
    Result result;
    // Not blocking: a pipe named as a file must not hold the program up.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        result.error = std::string("cannot be read: ") + std::strerror(errno);
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        result.error = std::string("cannot be read: ") + std::strerror(errno);
    } else if (S_ISDIR(st.st_mode)) {
        result.error = "is a folder, not a file";
    } else if (!S_ISREG(st.st_mode)) {
        result.error = "is not a regular file";
    } else if (static_cast<unsigned long long>(st.st_size) > limit) {
        result.error = "is longer than " + std::to_string(limit) + " bytes";
    }
    if (!result.error.empty()) {
        ::close(fd);
        return result;
    }
    // The file may grow while it is read: at most one byte past the limit is taken.
    result.text.resize(limit + 1);
    std::size_t got = 0;
    while (got < result.text.size()) {
        const ssize_t n = ::read(fd, result.text.data() + got, result.text.size() - got);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error = std::string("cannot be read: ") + std::strerror(errno);
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (result.error.empty() && got > limit) result.error = "is longer than " + std::to_string(limit) + " bytes";
    if (!result.error.empty()) {
        result.text.clear();
        return result;
    }
    result.text.resize(got);
    result.ok = true;
    return result;
}

bool BoundedFile::isUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t at = pos;
        const char32_t cp = Utf8::next(text, pos);
        // A replacement that was not written as one is a broken sequence.
        if (cp == Utf8::REPLACEMENT && text.substr(at, 3) != "\xEF\xBF\xBD") return false;
    }
    return true;
}

}  // namespace engine
