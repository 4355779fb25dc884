// libFuzzer target over the gear and shop reply readers and completions: every body, however
// broken, must be read without a crash, a hang or a sanitizer report.
#include "ReplyFuzzDriver.h"
#include "support/GearShopReplyDrill.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return ReplyFuzzDriver::read<GearShopReplyDrill>(data, size);
}
