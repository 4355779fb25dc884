#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpTransport.h"

// What the reply fuzz targets share: a quiet log, a transport that drops whatever the
// completions send (nothing leaves the process, nothing is answered), and each input put through
// a drill's readers and completions as a reply body.
class ReplyFuzzDriver final {
public:
    template <class Drill>
    static int read(const uint8_t* data, size_t size) {
        static const bool ready = setUp();
        (void)ready;
        const std::string body(reinterpret_cast<const char*>(data), size);
        Drill::run(body);
        Drill::complete(body);
        return 0;
    }

private:
    class DroppingTransport final : public engine::HttpTransport {
    public:
        bool blocking() const override { return false; }
        void exchange(const engine::HttpExchange&, const Reply&) override {}
    };

    static bool setUp() {
        engine::Log::setQuiet(true);
        engine::HttpClient::getInstance().setTransport(std::make_shared<DroppingTransport>());
        return true;
    }
};
