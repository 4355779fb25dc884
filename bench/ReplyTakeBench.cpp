#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ReplyFixture.h"
#include "engine/base/Log.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "net/BagApi.h"
#include "net/BooknewApi.h"
#include "net/ReplyTree.h"
#include "net/ReturnpostApi.h"

// The replies of the full load that arrive in the first town's frame (user load, book, bag,
// quests, skills), their completions run as on that frame: with the body parsed there, and with
// the tree the HTTP client prepared off the frame taken instead. What "taken" leaves is the
// frame's part of taking a reply.
namespace {

struct FullLoad {
    std::shared_ptr<ReturnpostApi> api = ReturnpostApi::create();
    std::shared_ptr<BooknewApi> book = std::make_shared<BooknewApi>();
    std::shared_ptr<BagApi> bag = std::make_shared<BagApi>();
    // Each reply's body and the completion that takes it.
    std::vector<std::pair<std::string, std::function<void(engine::HttpResponse*)>>> replies;

    FullLoad() {
        replies.emplace_back(replyFixture("userallvalue9.json"),
                             [this](engine::HttpResponse* r) { api->userallvaluepostRequestCompleted(r); });
        replies.emplace_back(replyFixture("booknewtouch.json"), [this](engine::HttpResponse* r) { book->GetRequestCompleted(r); });
        replies.emplace_back(replyFixture("bag.json"), [this](engine::HttpResponse* r) { bag->GetRequestCompleted(r); });
        replies.emplace_back(replyFixture("quest2.json"), [this](engine::HttpResponse* r) { api->questgetCompleted(r); });
        replies.emplace_back(replyFixture("skill.json"), [this](engine::HttpResponse* r) { api->skillgetRequestCompleted(r); });
    }
};

engine::HttpResponse* responseFor(engine::HttpRequest* request, const std::string& body, bool prepared) {
    return new engine::HttpResponse(request, engine::HttpOutcome::reply(200, body),
                                    prepared ? ReplyTree::prepare(body) : nullptr);
}

void runFullLoad(benchmark::State& state, bool prepared) {
    engine::Log::setQuiet(true);
    FullLoad load;
    auto* request = new engine::HttpRequest();
    std::vector<engine::HttpResponse*> responses;
    for (auto _ : state) {
        state.PauseTiming();
        // Made off the clock, as the HTTP client makes them between frames.
        for (const auto& reply : load.replies) responses.push_back(responseFor(request, reply.first, prepared));
        state.ResumeTiming();
        for (std::size_t i = 0; i < responses.size(); ++i) {
            const ReplyTree::Offer offer(responses[i]);
            load.replies[i].second(responses[i]);
        }
        state.PauseTiming();
        for (engine::HttpResponse* response : responses) response->release();
        responses.clear();
        state.ResumeTiming();
    }
    request->release();
    engine::Log::setQuiet(false);
}

void BM_FullLoadRepliesParsedOnTheFrame(benchmark::State& state) { runFullLoad(state, false); }
BENCHMARK(BM_FullLoadRepliesParsedOnTheFrame)->Unit(benchmark::kMicrosecond);

void BM_FullLoadRepliesTakenPrepared(benchmark::State& state) { runFullLoad(state, true); }
BENCHMARK(BM_FullLoadRepliesTakenPrepared)->Unit(benchmark::kMicrosecond);

// The preparation itself, as the HTTP client's thread or the background loader does it.
void BM_UserLoadPrepared(benchmark::State& state) {
    const std::string body = replyFixture("userallvalue9.json");
    for (auto _ : state) benchmark::DoNotOptimize(ReplyTree::prepare(body));
}
BENCHMARK(BM_UserLoadPrepared)->Unit(benchmark::kMicrosecond);

// The gear list's reply (four numbered families of 200 keys, most of them absent) taken
// prepared and read into the shared state, as on the frame it arrives.
void BM_GearListReplyTakenPrepared(benchmark::State& state) {
    engine::Log::setQuiet(true);
    std::shared_ptr<ReturnpostApi> api = ReturnpostApi::create();
    const std::string body = replyFixture("gear2.json");
    auto* request = new engine::HttpRequest();
    for (auto _ : state) {
        state.PauseTiming();
        engine::HttpResponse* response = responseFor(request, body, true);
        state.ResumeTiming();
        {
            const ReplyTree::Offer offer(response);
            api->gearpostRequestCompleted(response);
        }
        state.PauseTiming();
        response->release();
        state.ResumeTiming();
    }
    request->release();
    engine::Log::setQuiet(false);
}
BENCHMARK(BM_GearListReplyTakenPrepared)->Unit(benchmark::kMicrosecond);

}  // namespace
