#include "HostLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"

HostLog::~HostLog() {
    if (m_installed) engine::Log::setSink({});
    if (m_file != nullptr) std::fclose(m_file);
}

void HostLog::flush() {
    if (m_file != nullptr) std::fflush(m_file);
}

bool HostLog::open(const std::string& file) {
    if (!file.empty()) {
        // The log holds what the game logs of the account: readable by its owner only, also when
        // the file was there before.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd, 0600);
        m_file = ::fdopen(fd, "w");
        if (m_file == nullptr) {
            ::close(fd);
            return false;
        }
        m_buffer.resize(std::size_t{1} << 18);
        std::setvbuf(m_file, m_buffer.data(), _IOFBF, m_buffer.size());
    }
    std::FILE* out = m_file != nullptr ? m_file : stderr;
    engine::Log::setSink([this, out](std::string_view line) {
        // Written as it stands (up to a NUL, as "%.*s" did): formatting cost more than the write.
        const std::string_view text = line.substr(0, line.find('\0'));
        // One lock of the stream for the line and its end.
        ::flockfile(out);
        ::fwrite_unlocked(text.data(), 1, text.size(), out);
        ::putc_unlocked('\n', out);
        ::funlockfile(out);
        if (m_listener) m_listener(line);
    });
    m_installed = true;
    return true;
}
