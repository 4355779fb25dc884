/*
 * Keeps one process-wide dots-per-inch value in an atomic, so threads can set and read it without
 * a lock.
 */
#include "engine/app/Device.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int>& dpi() {
    static std::atomic<int> value{160};
    return value;
}
}  // namespace

int Device::getDPI() { return dpi().load(); }

void Device::setDPI(int value) { dpi().store(value < 1 ? 1 : value); }

}  // namespace engine
