// libFuzzer target over the publisher platform's replies: the envelope reader, the cut after the
// last "}" and every reply method of the facade with its dictionary readers.
#include "ReplyFuzzDriver.h"
#include "support/PlatformReplyDrill.h"

namespace {
struct PlatformDrill {
    static void run(const std::string& body) { PlatformReplyDrill::fuzz(body); }
    static void complete(const std::string&) {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return ReplyFuzzDriver::read<PlatformDrill>(data, size);
}
