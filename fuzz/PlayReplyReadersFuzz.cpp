// libFuzzer target over the play and PvP reply readers: every body, however broken, must be
// read without a crash, a hang or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpTransport.h"
#include "support/PlayReplyReaderDrill.h"

namespace {

// Requests that completions send never leave the process and are never answered.
class DroppingTransport final : public engine::HttpTransport {
public:
    bool blocking() const override { return false; }
    void exchange(const engine::HttpExchange&, const Reply&) override {}
};

bool setUp() {
    engine::Log::setQuiet(true);
    engine::HttpClient::getInstance().setTransport(std::make_shared<DroppingTransport>());
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = setUp();
    (void)ready;
    const std::string body(reinterpret_cast<const char*>(data), size);
    PlayReplyReaderDrill::run(body);
    PlayReplyReaderDrill::complete(body);
    return 0;
}
