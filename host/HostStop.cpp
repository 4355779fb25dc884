#include "HostStop.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t g_requested = 0;

void onStop(int signal) { g_requested = signal; }

}  // namespace

void HostStop::install() {
    struct sigaction action {};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    // The handler is reset to the default as it runs: a second signal ends the program.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int HostStop::requested() { return g_requested; }
