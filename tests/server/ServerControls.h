#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace gameserver {

class HostileMode;

// The controls of a running server for the host's explorer, on a port of their own that no
// page of the game reaches (thornveil-server --control-port): the server's clock moved on, and
// the hostile mode's rules added or cleared while the server runs.
//   POST /clock   "advance=SECONDS": the clock moves on (never back); answers the new time
//   POST /spoil   "path=/page.php&how=NAME[&times=N][&skip=N][&number=X]": a rule of the
//                 hostile mode (HostileMode::name's names; path "*" for every page)
//   POST /clear   every rule of the hostile mode ends
class ServerControls final {
public:
    // The clock the server reads: `base` (the system clock when empty) and the advance so far.
    ServerControls(std::function<std::int64_t()> base, std::shared_ptr<HostileMode> hostile);
    ~ServerControls();

    // The server's clock as the controls have moved it; the options' clock is this.
    std::function<std::int64_t()> clock() const;
    void advance(std::int64_t seconds);
    // Listens on 127.0.0.1 (0: a free port); false when the port cannot be had.
    bool start(int port);
    int port() const { return m_port; }
    void stop();

private:
    std::function<std::int64_t()> m_base;
    std::shared_ptr<std::atomic<std::int64_t>> m_advance = std::make_shared<std::atomic<std::int64_t>>(0);
    std::shared_ptr<HostileMode> m_hostile;
    std::unique_ptr<httplib::Server> m_http;
    std::thread m_thread;
    int m_port = 0;
};

}  // namespace gameserver
