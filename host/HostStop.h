#pragma once

// Ctrl-C (SIGINT) or SIGTERM while the frames run: the run ends after the frame under way, as if
// its frames ran out, so that the settings store commits what the game wrote and the host can say
// what was kept. A second one ends the program at once.
class HostStop final {
public:
    static void install();
    // The signal that asked for the stop; 0 while none did.
    static int requested();
};
