#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "net/CredentialMask.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"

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

void BM_CredentialMaskUserLoad(benchmark::State& state) {
    const std::string body = userLoad();
    for (auto _ : state) benchmark::DoNotOptimize(CredentialMask::apply(body));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_CredentialMaskUserLoad);

}  // namespace
