#include <benchmark/benchmark.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "core/GameManager.h"
#include "core/PlayData.h"
#include "ReplyFixture.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/network/HttpClient.h"
#include "engine/resources/BackgroundLoader.h"
#include "engine/resources/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "net/ReturnpostApi.h"
#include "testing/ScriptedHttpTransport.h"
#include "testing/TemporaryDirectory.h"

// What a frame pays to complete the replies read into plain values where the HTTP client
// prepares them (the ranking, the gear list, the mailbox), against the same completions reading
// the reply themselves; and one run of the guild table's reader over an unchanged file.
namespace {

class Session {
public:
    Session() : m_path("/tmp/reply_reading_bench_" + std::to_string(::getpid()) + ".db") {
        std::remove(m_path.c_str());
        engine::SettingsStore::getInstance().open(m_path);
        engine::Log::setQuiet(true);
        GameManager::getInstance();
        engine::HttpClient::getInstance().setTransport(m_http);
    }
    ~Session() {
        while (engine::MainThreadQueue::instance().drain() > 0) {
        }
        engine::HttpClient::getInstance().setTransport(nullptr);
        engine::Log::setQuiet(false);
        engine::SettingsStore::getInstance().close();
        std::remove(m_path.c_str());
    }
    engine::testkit::ScriptedHttpTransport& http() { return *m_http; }

private:
    std::string m_path;
    std::shared_ptr<engine::testkit::ScriptedHttpTransport> m_http =
        std::make_shared<engine::testkit::ScriptedHttpTransport>();
};

struct Endpoint {
    const char* fixture;
    std::function<void(ReturnpostApi&)> send;
};

// Sends off the clock; the frame's part is the drain that runs the completion.
void completeOnTheFrame(benchmark::State& state, const Endpoint& endpoint, bool prepared) {
    Session session;
    std::shared_ptr<ReturnpostApi> api = ReturnpostApi::create();
    session.http().setUnmatchedReply(engine::testkit::ScriptedReply::ok(replyFixture(endpoint.fixture)));
    for (auto _ : state) {
        state.PauseTiming();
        endpoint.send(*api);
        // Without the loader's run the completion finds nothing prepared and reads at once.
        if (prepared) engine::BackgroundLoader::getInstance().finishAll();
        state.ResumeTiming();
        engine::MainThreadQueue::instance().drain();
        state.PauseTiming();
        engine::BackgroundLoader::getInstance().finishAll();
        engine::SettingsStore::getInstance().commitFrame();
        engine::SettingsStore::getInstance().awaitFrameCommit();
        state.ResumeTiming();
    }
}

const Endpoint kRanking{"rank.json", [](ReturnpostApi& api) { api.rankpostRequest(3, 0); }};
const Endpoint kGearList{"gear2.json", [](ReturnpostApi& api) { api.gearpostRequest(1); }};
const Endpoint kMailbox{"postbox.json", [](ReturnpostApi& api) { api.postboxgetRequest(); }};

void BM_RankingCompletionReadPrepared(benchmark::State& state) { completeOnTheFrame(state, kRanking, true); }
BENCHMARK(BM_RankingCompletionReadPrepared)->Unit(benchmark::kMicrosecond);
void BM_RankingCompletionReadAtOnce(benchmark::State& state) { completeOnTheFrame(state, kRanking, false); }
BENCHMARK(BM_RankingCompletionReadAtOnce)->Unit(benchmark::kMicrosecond);
void BM_GearListCompletionReadPrepared(benchmark::State& state) { completeOnTheFrame(state, kGearList, true); }
BENCHMARK(BM_GearListCompletionReadPrepared)->Unit(benchmark::kMicrosecond);
void BM_GearListCompletionReadAtOnce(benchmark::State& state) { completeOnTheFrame(state, kGearList, false); }
BENCHMARK(BM_GearListCompletionReadAtOnce)->Unit(benchmark::kMicrosecond);
void BM_MailboxCompletionReadPrepared(benchmark::State& state) { completeOnTheFrame(state, kMailbox, true); }
BENCHMARK(BM_MailboxCompletionReadPrepared)->Unit(benchmark::kMicrosecond);
void BM_MailboxCompletionReadAtOnce(benchmark::State& state) { completeOnTheFrame(state, kMailbox, false); }
BENCHMARK(BM_MailboxCompletionReadAtOnce)->Unit(benchmark::kMicrosecond);

// The guild table of a folder, read by the stored buff value as a donation write reads it.
void readGuildTable(benchmark::State& state, const std::string& folder) {
    engine::Log::setQuiet(true);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(folder);
    files.purgeCachedEntries();
    int sum = 0;
    for (auto _ : state) sum += PlayData::donationBuff(0, 1e6);
    benchmark::DoNotOptimize(sum);
    engine::Log::setQuiet(false);
}

// The demo resources' table has not changed for long: after the first run it is only looked at.
void BM_GuildTableReaderRunOverAnUnchangedFile(benchmark::State& state) {
    readGuildTable(state, std::string(THORNVEIL_SOURCE_DIR) + "/resources/res");
}
BENCHMARK(BM_GuildTableReaderRunOverAnUnchangedFile)->Unit(benchmark::kMicrosecond);

// A copy written just now may still change within its time stamp's step: every run reads it.
void BM_GuildTableReaderRunOverAFileWrittenJustNow(benchmark::State& state) {
    engine::testkit::TemporaryDirectory folder;
    std::ifstream in(std::string(THORNVEIL_SOURCE_DIR) + "/resources/res/playData.json", std::ios::binary);
    std::ofstream(folder.file("playData.json"), std::ios::binary) << in.rdbuf();
    readGuildTable(state, folder.path());
}
BENCHMARK(BM_GuildTableReaderRunOverAFileWrittenJustNow)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace
