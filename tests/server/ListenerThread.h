#pragma once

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
};

}  // namespace gameserver
