#pragma once

namespace engine {

// Called first on each of the engine's worker threads (settings writer, HTTP, loaders): the
// thread joins the scheduler's batch class. Its wake-ups then wait for the frame thread's time
// slice to end instead of preempting it, so a commit or a load posted at the end of a frame no
// longer lands inside that frame on a busy processor; the thread keeps its fair share of time.
// Where the class cannot be set the thread stays as it was (logged once).
void markBackgroundThread();

// Whether the calling thread runs in the batch class (for tests).
bool isBackgroundThread();

}  // namespace engine
