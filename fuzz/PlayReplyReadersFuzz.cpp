// libFuzzer target over the play and PvP reply readers: every body, however broken, must be
// read without a crash, a hang or a sanitizer report.
#include "ReplyFuzzDriver.h"
#include "support/PlayReplyReaderDrill.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return ReplyFuzzDriver::read<PlayReplyReaderDrill>(data, size);
}
