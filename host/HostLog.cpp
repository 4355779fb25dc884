#include "HostLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/base/LogCapture.h"

namespace {

// Lines held before they are written out within a frame, when a frame logs more than that.
constexpr std::size_t kPendingRoom = std::size_t{1} << 18;

// A line is written as it stands up to a NUL, as "%.*s" did: formatting cost more than the write.
std::string_view upToNul(std::string_view line) { return line.substr(0, line.find('\0')); }

bool holdsNul(std::string_view text) { return std::memchr(text.data(), '\0', text.size()) != nullptr; }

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

void HostLog::pend(std::string_view line) {
    const std::string_view text = upToNul(line);
    if (m_pending.size() + text.size() >= kPendingRoom) writePending();
    m_pending.append(text);
    m_pending.push_back('\n');
}

void HostLog::writeUnlocked(std::string_view line) {
    const std::string_view text = upToNul(line);
    ::fwrite_unlocked(text.data(), 1, text.size(), stderr);
    ::putc_unlocked('\n', stderr);
}

void HostLog::pendAll(const engine::LogCapture& lines) {
    // The capture holds them with their line ends already: one copy when none is cut at a NUL.
    const std::string_view text = lines.text();
    if (holdsNul(text)) {
        for (std::size_t i = 0; i < lines.size(); ++i) pend(lines.line(i));
        return;
    }
    if (m_pending.size() + text.size() >= kPendingRoom) writePending();
    m_pending.append(text);
}

void HostLog::writeAllToStderr(const engine::LogCapture& lines) {
    const std::string_view text = lines.text();
    ::flockfile(stderr);
    if (holdsNul(text)) {
        for (std::size_t i = 0; i < lines.size(); ++i) writeUnlocked(lines.line(i));
    } else {
        ::fwrite_unlocked(text.data(), 1, text.size(), stderr);
    }
    ::funlockfile(stderr);
}

void HostLog::hearAll(const engine::LogCapture& lines) const {
    if (m_batchListener) {
        m_batchListener(lines);
        return;
    }
    if (!m_listener) return;
    for (std::size_t i = 0; i < lines.size(); ++i) m_listener(lines.line(i));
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
        // Lines reach the sink under the log's lock: one at a time, or a capture's all at once.
        engine::Log::setSink([this](std::string_view line) {
            pend(line);
            if (m_listener) m_listener(line);
        });
        engine::LogCapture::setLinesSink([this](const engine::LogCapture& lines) {
            pendAll(lines);
            hearAll(lines);
        });
        m_installed = true;
        return true;
    }
    engine::Log::setSink([this](std::string_view line) {
        // One lock of the stream for the line and its end.
        ::flockfile(stderr);
        writeUnlocked(line);
        ::funlockfile(stderr);
        if (m_listener) m_listener(line);
    });
    engine::LogCapture::setLinesSink([this](const engine::LogCapture& lines) {
        writeAllToStderr(lines);
        hearAll(lines);
    });
    m_installed = true;
    return true;
}
