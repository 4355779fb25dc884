#pragma once

namespace engine {

// Called first on each of the engine's worker threads (settings writer, HTTP, loaders): the
// thread joins the scheduler's batch class. Its wake-ups then wait for the frame thread's time
// slice to end instead of preempting it; the thread keeps its fair share of time. A slice that
// has run out ends at the wake-up itself, in the frame, where the worker shares the frame's
// processor: the desktop host posts its frame's commit once the frame is over.
// Where the class cannot be set the thread stays as it was (logged once). The thread takes the
// name (at most 15 bytes are kept), which the system's thread lists and debuggers show.
void markBackgroundThread(const char* name);

// Whether the calling thread runs in the batch class (for tests).
bool isBackgroundThread();

}  // namespace engine
