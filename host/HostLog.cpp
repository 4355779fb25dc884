#include "HostLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace {

// Lines held before they are written out within a frame, when a frame logs more than that.
constexpr std::size_t kPendingRoom = std::size_t{1} << 18;

}  // namespace

HostLog::~HostLog() {
    if (m_installed) engine::Log::setSink({});
    if (m_file != nullptr) {
        writePending();
        std::fclose(m_file);
    }
}

void HostLog::flush() {
    if (m_file == nullptr) return;
    engine::Log::whileHeld([this] {
        writePending();
        std::fflush(m_file);
    });
}

void HostLog::writePending() {
    if (m_pending.empty()) return;
    std::fwrite(m_pending.data(), 1, m_pending.size(), m_file);
    m_pending.clear();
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
        m_pending.reserve(kPendingRoom);
        // The pending lines are the buffer: the stream takes them whole.
        std::setvbuf(m_file, nullptr, _IONBF, 0);
        // Lines reach the sink one at a time, under the log's lock.
        engine::Log::setSink([this](std::string_view line) {
            // Written as it stands (up to a NUL, as "%.*s" did): formatting cost more than the write.
            const std::string_view text = line.substr(0, line.find('\0'));
            if (m_pending.size() + text.size() >= kPendingRoom) writePending();
            m_pending.append(text);
            m_pending.push_back('\n');
            if (m_listener) m_listener(line);
        });
        m_installed = true;
        return true;
    }
    engine::Log::setSink([this](std::string_view line) {
        // Written as it stands (up to a NUL, as "%.*s" did): formatting cost more than the write.
        const std::string_view text = line.substr(0, line.find('\0'));
        // One lock of the stream for the line and its end.
        ::flockfile(stderr);
        ::fwrite_unlocked(text.data(), 1, text.size(), stderr);
        ::putc_unlocked('\n', stderr);
        ::funlockfile(stderr);
        if (m_listener) m_listener(line);
    });
    m_installed = true;
    return true;
}
