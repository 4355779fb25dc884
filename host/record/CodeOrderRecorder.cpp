// Built only into a recording build (THORNVEIL_RECORD_CODE_ORDER), whose code calls these hooks on
// entering each function: it keeps the functions in the order the program first runs them, and
// scripts/code-order.sh turns that order into host/code-order.txt. The hooks must not call
// anything that is itself hooked, so they use the C library and plain arrays only.
#include <errno.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

extern "C" char __executable_start;

namespace {

constexpr unsigned kCapacity = 1u << 20;  // well above the functions of the program
uintptr_t g_table[kCapacity];              // open addressing, 0 is a free slot
uintptr_t g_order[kCapacity];
unsigned g_count = 0;
pthread_mutex_t g_mutex = PTHREAD_MUTEX_INITIALIZER;
int g_recording = -1;  // -1 until the first call has looked at the environment

__attribute__((no_instrument_function)) void writeOrder() {
    const char* out = getenv("THORNVEIL_CODE_ORDER_OUT");
    if (!out) return;
    char path[4096];
    // One file a program: the road's server is built the same way and runs beside the host.
    snprintf(path, sizeof path, "%s.%s", out, program_invocation_short_name);
    FILE* file = fopen(path, "a");
    if (!file) return;
    for (unsigned i = 0; i < g_count; ++i) {
        const uintptr_t offset = g_order[i] - reinterpret_cast<uintptr_t>(&__executable_start);
        fprintf(file, "%016lx\n", static_cast<unsigned long>(offset));
    }
    fclose(file);
}

}  // namespace

extern "C" __attribute__((no_instrument_function)) void __cyg_profile_func_enter(void* function, void*) {
    if (g_recording == 0) return;
    const auto address = reinterpret_cast<uintptr_t>(function);
    unsigned slot = static_cast<unsigned>((address * 0x9E3779B97F4A7C15ull) >> 44) & (kCapacity - 1);
    pthread_mutex_lock(&g_mutex);
    if (g_recording < 0) {
        g_recording = getenv("THORNVEIL_CODE_ORDER_OUT") != nullptr;
        if (g_recording) atexit(writeOrder);
    }
    if (g_recording) {
        while (g_table[slot] != 0 && g_table[slot] != address) slot = (slot + 1) & (kCapacity - 1);
        if (g_table[slot] == 0 && g_count < kCapacity) {
            g_table[slot] = address;
            g_order[g_count++] = address;
        }
    }
    pthread_mutex_unlock(&g_mutex);
}

extern "C" __attribute__((no_instrument_function)) void __cyg_profile_func_exit(void*, void*) {}
