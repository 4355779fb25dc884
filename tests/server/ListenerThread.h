#pragma once

#include <memory>
#include <thread>

namespace httplib {
class Server;
}

namespace gameserver {

// A bound loopback server's accept loop on a thread of its own.
class ListenerThread final {
public:
    // Runs the accept loop on `thread` and returns once it runs, since a stop before it would be
    // lost; false, the thread joined, when the loop ended at once.
    static bool run(httplib::Server& http, std::thread& thread);
    // Stops the loop and joins its thread.
    static void stop(httplib::Server& http, std::thread& thread);

    // A server bound to `port` (0 or less: the bind failed) run as above; when either fails, the
    // server is let go and the port set to 0.
    static bool serve(std::unique_ptr<httplib::Server>& http, int& port, std::thread& thread);
    // Stops a server that serves and lets it go, its port set to 0; nothing when none does.
    static void end(std::unique_ptr<httplib::Server>& http, int& port, std::thread& thread);
};

}  // namespace gameserver
