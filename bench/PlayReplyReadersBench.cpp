/*
 * Times how long ReturnpostApi takes over two reply bodies, one built in memory and one loaded
 * from the fixtures folder. The ranking body is timed twice, through its parser alone and through
 * the whole completion. Both completions go through one helper, and bodies and objects are made
 * before the timed loops.
 */
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include <json/writer.h>

#include "engine/base/Log.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "net/ReturnpostApi.h"

// The largest replies of the play and PvP families, read and stored as their completions do on
// the frame the reply arrives: a full ranking list of fifty rows and an opponent's build.
namespace {

// Each object holds one column and the row number is part of the key: row 3 is id3 in the first
// object, index3 = 10003 in the second and lv3 = 77 in the fourth.
std::string fullRanking() {
    Json::Value list(Json::arrayValue);
    for (int e = 0; e < 8; ++e) list.append(Json::Value(Json::objectValue));
    for (int i = 0; i < 50; ++i) {
        const std::string n = std::to_string(i);
        list[0]["id" + n] = "player-" + n;
        list[1]["index" + n] = 10000 + i;
        list[2]["head" + n] = i % 35 + 1;
        list[3]["lv" + n] = 80 - i;
        // A double, since these values exceed 32 bits.
        list[4]["record" + n] = 9876543210.0 - i * 1000.0;
        list[4]["vsdaytoprank" + n] = i + 1;
    }
    list[5]["myrank"] = 137;
    list[6]["myrecord"] = 123456.0;
    list[6]["mydaytoprank"] = 88;
    list[7]["count"] = 2841;
    return Json::writeString(Json::StreamWriterBuilder(), list);
}

// A file that cannot be opened gives an empty string, not an error.
std::string fixture(const char* name) {
    std::ifstream in(std::string(THORNVEIL_FIXTURES) + "/replies/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void runCompletion(benchmark::State& state, const std::string& body,
                   void (ReturnpostApi::*completion)(engine::HttpResponse*)) {
    engine::Log::setQuiet(true);
    auto api = ReturnpostApi::create();
    auto* request = new engine::HttpRequest();
    auto* response = new engine::HttpResponse(request, engine::HttpOutcome::reply(200, body));
    // Every iteration reads the same response, so it and its request are released only after the
    // loop.
    for (auto _ : state) ((*api).*completion)(response);
    response->release();
    request->release();
    engine::Log::setQuiet(false);
}

void BM_RankingListReader(benchmark::State& state) {
    const std::string body = fullRanking();
    auto api = ReturnpostApi::create();
    for (auto _ : state) benchmark::DoNotOptimize(api->rankParseJson(body));
}
BENCHMARK(BM_RankingListReader)->Unit(benchmark::kMicrosecond);

void BM_RankingListCompletion(benchmark::State& state) {
    runCompletion(state, fullRanking(), &ReturnpostApi::rankpostRequestCompleted);
}
BENCHMARK(BM_RankingListCompletion)->Unit(benchmark::kMicrosecond);

void BM_OpponentBuildCompletion(benchmark::State& state) {
    runCompletion(state, fixture("contentsuse7.json"), &ReturnpostApi::contentsGetRequestCompleted);
}
BENCHMARK(BM_OpponentBuildCompletion)->Unit(benchmark::kMicrosecond);

}  // namespace
