#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/director/NodeReleaseQueue.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpTransport.h"
#include "engine/resources/BackgroundLoader.h"
#include "support/OkResponse.h"
#include "support/ReplyStep.h"

// What the reply fuzz targets share: a quiet log, a transport that drops whatever the
// completions send (nothing leaves the process, nothing is answered), and each input put through
// one endpoint of a drill: the input's first byte chooses the endpoint, the rest is the reply
// body, read by the endpoint's reader and handled by its completion. The drill's steps are built
// once, before the first input, and what an input leaves for later is settled before it ends.
class ReplyFuzzDriver final {
public:
    template <class Drill>
    static int read(const uint8_t* data, size_t size) {
        static const std::vector<ReplyStep>& steps = (setUp(), Drill::steps());
        if (size == 0 || steps.empty()) return 0;
        const ReplyStep& step = steps[data[0] % steps.size()];
        const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
        if (step.read) step.read(body);
        if (step.complete) step.complete(okResponse(body).get());
        settle();
        return 0;
    }

    // A drill that chooses its endpoint from the input itself (Drill::fuzz).
    template <class Drill>
    static int readInput(const uint8_t* data, size_t size) {
        static const bool ready = (setUp(), true);
        (void)ready;
        Drill::fuzz(std::string(reinterpret_cast<const char*>(data), size));
        settle();
        return 0;
    }

private:
    class DroppingTransport final : public engine::HttpTransport {
    public:
        bool blocking() const override { return false; }
        void exchange(const engine::HttpExchange&, const Reply&) override {}
    };

    // What an input left for later is done before the input ends, as a frame's end would do it:
    // the reply trees let go on the background loader are freed, the work queued for the main
    // thread runs, and the autoreleased objects and the nodes of a scene let go of are freed. An
    // input then frees what it made, and libFuzzer has no reason to take it for a leak and search
    // the whole heap after it.
    static void settle() {
        engine::BackgroundLoader::getInstance().finishAll();
        while (engine::MainThreadQueue::instance().drain() > 0) {
        }
        engine::AutoreleasePool::current().clear();
        engine::NodeReleaseQueue::instance().releaseAll();
    }

    static void setUp() {
        engine::Log::setQuiet(true);
        engine::HttpClient::getInstance().setTransport(std::make_shared<DroppingTransport>());
    }
};
