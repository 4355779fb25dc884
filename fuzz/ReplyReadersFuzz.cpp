// libFuzzer target over the game-server reply readers: every body, however broken, must be read
// without a crash, a hang or a sanitizer report.
#include "ReplyFuzzDriver.h"
#include "support/ReplyReaderDrill.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return ReplyFuzzDriver::read<ReplyReaderDrill>(data, size);
}
