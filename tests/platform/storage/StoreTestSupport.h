#pragma once

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace storage_test {

// The pipe on which a child of inChild() tells its parent that it may be killed.
inline int& readyPipe() {
    static int fd = -1;
    return fd;
}

// Tells the parent of inChild(..., true) that it may kill the child now, and waits for it.
[[noreturn]] inline void signalParentAndWait() {
    char byte = 'r';
    if (::write(readyPipe(), &byte, 1) != 1) ::_exit(3);
    for (;;) ::pause();
}

// Runs the function in a child process. With killAtEnd the child signals when it is done and
// is killed with SIGKILL (no destructor, no close), else it leaves with _exit(0) (no close
// either). Returns whether the child got there. The body may also call signalParentAndWait()
// itself, to be killed in the middle of what it was doing.
inline bool inChild(const std::function<void()>& body, bool killAtEnd) {
    int ready[2];
    if (::pipe(ready) != 0) return false;
    pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::close(ready[0]);
        readyPipe() = ready[1];
        ::alarm(60);
        body();
        if (!killAtEnd) ::_exit(0);
        signalParentAndWait();
    }
    ::close(ready[1]);
    char byte = 0;
    bool signalled = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    if (killAtEnd && signalled) ::kill(child, SIGKILL);
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return false;
    return killAtEnd ? signalled && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL
                     : WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The change blobs of the database's log, in the order they were committed.
inline std::vector<std::string> loggedFrames(const std::string& path) {
    std::vector<std::string> frames;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return frames;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT batch FROM changes ORDER BY seq", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW)
            frames.emplace_back(static_cast<const char*>(sqlite3_column_blob(st, 0)),
                                static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return frames;
}

// Another program's write lock on the database, held until release() or, when a time is given,
// let go by a thread of its own after that time.
class HeldWriteLock {
public:
    explicit HeldWriteLock(const std::string& path) {
        if (sqlite3_open(path.c_str(), &m_db) == SQLITE_OK)
            m_held = sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    HeldWriteLock(const std::string& path, std::chrono::milliseconds after) : HeldWriteLock(path) {
        m_releaser = std::thread([this, after] {
            std::this_thread::sleep_for(after);
            release();
        });
    }
    ~HeldWriteLock() {
        if (m_releaser.joinable()) m_releaser.join();
        release();
    }
    HeldWriteLock(const HeldWriteLock&) = delete;
    HeldWriteLock& operator=(const HeldWriteLock&) = delete;

    bool held() const { return m_held; }
    void release() {
        if (m_db) {
            if (m_held) sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(m_db);
        }
        m_db = nullptr;
    }

private:
    sqlite3* m_db = nullptr;
    bool m_held = false;
    std::thread m_releaser;
};

}  // namespace storage_test
