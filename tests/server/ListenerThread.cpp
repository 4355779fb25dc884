/*
 * Runs a server's blocking accept loop on a thread of its own and reports whether it started.
 */
#include "ListenerThread.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>

namespace gameserver {

bool ListenerThread::run(httplib::Server& http, std::thread& thread) {
    // Shared with the thread, so the flag outlives this call. Without it the wait below would
    // never end when listening fails at once.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    thread = std::thread([&http, ended] {
        http.listen_after_bind();
        *ended = true;
    });
    while (!http.is_running() && !*ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!*ended) return true;
    thread.join();
    return false;
}

void ListenerThread::stop(httplib::Server& http, std::thread& thread) {
    http.stop();
    if (thread.joinable()) thread.join();
}

bool ListenerThread::serve(std::unique_ptr<httplib::Server>& http, int& port, std::thread& thread) {
    // The port is tested first, so no thread starts for a failed bind.
    if (port > 0 && run(*http, thread)) return true;
    http.reset();
    port = 0;
    return false;
}

void ListenerThread::end(std::unique_ptr<httplib::Server>& http, int& port, std::thread& thread) {
    if (!http) return;
    stop(*http, thread);
    http.reset();
    port = 0;
}

}  // namespace gameserver
