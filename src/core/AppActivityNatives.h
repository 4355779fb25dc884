#pragma once

// The natives the core exports to the host activity "org/lumenkit/cpp/AppActivity". The activity
// may call them from any thread; the bridge runs them on the main thread at the next frame.
class AppActivityNatives final {
public:
    // Makes the core's natives known to the bridge (the start entry does it once).
    static void define();
};

// Raises the battle's auto-pause flag; the battle reads it on a later frame.
extern "C" void Java_org_lumenkit_cpp_AppActivity_setAutoPause();
