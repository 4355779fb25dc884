// libFuzzer target over the publisher platform's replies: the envelope reader, the cut after the
// last "}" and every reply method of the facade with its dictionary readers (the input's first
// byte picks the method).
#include "ReplyFuzzDriver.h"
#include "support/PlatformReplyDrill.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return ReplyFuzzDriver::readInput<PlatformReplyDrill>(data, size);
}
