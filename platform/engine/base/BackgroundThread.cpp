/*
 * Names the calling thread and moves it to the batch class on Linux; elsewhere marking does
 * nothing and the query answers false.
 */
#include "engine/base/BackgroundThread.h"

#include <atomic>
#include <cerrno>
#include <cstring>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

#include "engine/base/Log.h"

namespace engine {

void markBackgroundThread(const char* name) {
#if defined(__linux__)
    char kept[16] = {};
    // Copies at most 15 bytes, leaving the last zero as terminator; Linux rejects longer thread
    // names.
    std::strncpy(kept, name, sizeof kept - 1);
    pthread_setname_np(pthread_self(), kept);
    sched_param param{};
    param.sched_priority = 0;
    // Pid 0 is the calling thread (each thread has its own policy on Linux).
    if (sched_setscheduler(0, SCHED_BATCH, &param) == 0) return;
    static std::atomic<bool> logged{false};
    // The exchange lets only the first failing thread log.
    if (!logged.exchange(true)) log("engine: a worker thread keeps its scheduling class (%s)", std::strerror(errno));
#endif
}

bool isBackgroundThread() {
#if defined(__linux__)
    return sched_getscheduler(0) == SCHED_BATCH;
#else
    return false;
#endif
}

}  // namespace engine
