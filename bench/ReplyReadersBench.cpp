#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "net/CredentialMask.h"
#include "net/ReplyTree.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/UserLoadReading.h"

// The heaviest reply of the game-server client, the full user load, read, stored and logged as
// its completion does on the frame its reply arrives; and the pieces of that frame's work.
namespace {

std::string userLoad() {
    std::ifstream in(std::string(THORNVEIL_FIXTURES) + "/replies/userallvalue9.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_ServerReplyParseUserLoad(benchmark::State& state) {
    const std::string body = userLoad();
    for (auto _ : state) benchmark::DoNotOptimize(ServerReply::parse(body));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ServerReplyParseUserLoad);

void BM_UserLoadReader(benchmark::State& state) {
    engine::Log::setQuiet(true);
    const std::string body = userLoad();
    auto api = ReturnpostApi::create();
    for (auto _ : state) benchmark::DoNotOptimize(api->userallvalueParseJson(body));
    engine::Log::setQuiet(false);
}
BENCHMARK(BM_UserLoadReader);

// Reader, copy into the shared state and the reply logger: the whole completion.
void BM_UserLoadCompletion(benchmark::State& state) {
    engine::Log::setQuiet(true);
    const std::string body = userLoad();
    auto api = ReturnpostApi::create();
    auto* request = new engine::HttpRequest();
    auto* response = new engine::HttpResponse(request, engine::HttpOutcome::reply(200, body));
    for (auto _ : state) api->userallvaluepostRequestCompleted(response);
    response->release();
    request->release();
    engine::Log::setQuiet(false);
}
BENCHMARK(BM_UserLoadCompletion)->Unit(benchmark::kMicrosecond);

// The same completion on the frame its reply arrives, the reply read where it was prepared: the
// store writes, the lines and what the game needs at once.
void BM_UserLoadCompletionPrepared(benchmark::State& state) {
    engine::Log::setQuiet(true);
    const std::string body = userLoad();
    auto api = ReturnpostApi::create();
    std::unique_ptr<engine::PreparedBody> tree;
    std::thread([&] { tree = std::make_unique<ReplyTree>(body, &UserLoadReading::read); }).join();
    auto* request = new engine::HttpRequest();
    auto* response = new engine::HttpResponse(request, engine::HttpOutcome::reply(200, body), std::move(tree));
    for (auto _ : state) {
        const ReplyTree::Offer offer(response);
        api->userallvaluepostRequestCompleted(response);
    }
    response->release();
    request->release();
    engine::Log::setQuiet(false);
}
BENCHMARK(BM_UserLoadCompletionPrepared)->Unit(benchmark::kMicrosecond);

// One of the user load's lines, formatted and handed to a sink.
void BM_LogLine(benchmark::State& state) {
    std::size_t bytes = 0;
    engine::Log::Sink previous = engine::Log::setSink([&bytes](std::string_view line) { bytes += line.size(); });
    int value = 0;
    for (auto _ : state) engine::log("questValue: %d", ++value);
    engine::Log::setSink(std::move(previous));
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_LogLine);

// A line only vsnprintf writes (a real), for comparison.
void BM_LogLineOfAReal(benchmark::State& state) {
    std::size_t bytes = 0;
    engine::Log::Sink previous = engine::Log::setSink([&bytes](std::string_view line) { bytes += line.size(); });
    double value = 0.0;
    for (auto _ : state) engine::log("!!!!TestTest-6 %.0f", value += 1.0);
    engine::Log::setSink(std::move(previous));
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_LogLineOfAReal);

void BM_CredentialMaskUserLoad(benchmark::State& state) {
    const std::string body = userLoad();
    for (auto _ : state) benchmark::DoNotOptimize(CredentialMask::apply(body));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_CredentialMaskUserLoad);

}  // namespace
