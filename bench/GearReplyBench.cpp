/*
 * Times two reply handlers on JSON bodies built in memory, so neither a server nor a connection is
 * needed. Each benchmark opens a Session, wraps its body once in a response, and then in the timed
 * loop hands that same response to the handler and commits the settings store. Building the body
 * stays outside the measured time.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/storage/SettingsStore.h"
#include "net/BooknewApi.h"
#include "net/ReturnpostApi.h"

// The heaviest replies of the gear screens, completed the way a frame completes them: a full
// gear list of 200 entries (parse, presets, spares, the inventory copy, the log) and the whole
// collection book (175 stored flags), each with the frame's commit of the settings store.
// A frame has 16,949 us; one reply should take a small part of it.
namespace {

class Session {
public:
    // The process id in the name keeps two runs at the same time off each other's store; a file
    // left under that name is removed before opening.
    Session() : m_path("/tmp/gear_reply_bench_" + std::to_string(::getpid()) + ".db") {
        std::remove(m_path.c_str());
        engine::SettingsStore::getInstance().open(m_path);
        engine::Log::setQuiet(true);
        GameManager::getInstance();
    }
    ~Session() {
        engine::Log::setQuiet(false);
        // Closed before the file is removed, so that the store no longer has it open.
        engine::SettingsStore::getInstance().close();
        std::remove(m_path.c_str());
    }

private:
    std::string m_path;
};

engine::RefPtr<engine::HttpResponse> response(std::string body) {
    engine::RefPtr<engine::HttpRequest> request(new engine::HttpRequest());
    // The RefPtr holds its own reference, so this gives up the one from new; releasing before a
    // RefPtr holds the object would destroy it.
    request->release();
    auto* made = new engine::HttpResponse(request.get(), engine::HttpOutcome::reply(200, std::move(body)));
    engine::RefPtr<engine::HttpResponse> held(made);
    made->release();
    return held;
}

// Entry 36, for example, gets gearindex36 100036, gearlist36 2 (36 % 35 + 1), new36 0 and
// ganghwalist36 0. The preset indices 100001 to 100003 are those of entries 1 to 3, so they occur
// in the list.
std::string fullGearList() {
    std::string codes, marks, levels;
    for (int j = 0; j < 200; ++j) {
        const std::string n = std::to_string(j);
        codes += (j ? "," : "") + std::string("\"gearindex") + n + "\":" + std::to_string(100000 + j) + ",\"gearlist" + n +
                 "\":" + std::to_string(j % 35 + 1);
        marks += (j ? "," : "") + std::string("\"new") + n + "\":" + std::to_string(j % 2);
        levels += (j ? "," : "") + std::string("\"ganghwalist") + n + "\":" + std::to_string(j % 3);
    }
    return "[{" + codes + "},{" + marks + "},{\"count\":200},{" + levels +
           "},{},{\"num\":2},{\"presetindex0\":100001,\"presetindex1\":100002,\"presetindex2\":100003}]";
}

std::string fullBook() {
    std::string body = "[";
    for (int c = 1; c <= 5; ++c) {
        body += (c > 1 ? ",{" : "{") + std::string("\"code\":") + std::to_string(c);
        // Numbers below 10 are padded, giving value01 to value35; the flags cycle 1, 2, 0.
        for (int n = 1; n <= 35; ++n) body += ",\"value" + std::string(n <= 9 ? "0" : "") + std::to_string(n) + "\":" + std::to_string(n % 3);
        body += "}";
    }
    return body + "]";
}

void BM_GearListReplyOf200Entries(benchmark::State& state) {
    // Declared first, so destroyed last: the store closes after the reply and the api are gone.
    Session session;
    std::shared_ptr<ReturnpostApi> api = ReturnpostApi::create();
    const engine::RefPtr<engine::HttpResponse> reply = response(fullGearList());
    for (auto _ : state) {
        api->gearpostRequestCompleted(reply.get());
        engine::SettingsStore::getInstance().commitFrame();
    }
}
BENCHMARK(BM_GearListReplyOf200Entries)->Unit(benchmark::kMicrosecond);

void BM_BookReplyOf175Flags(benchmark::State& state) {
    Session session;
    auto book = std::make_shared<BooknewApi>();
    const engine::RefPtr<engine::HttpResponse> reply = response(fullBook());
    // The store is not reset between iterations, so later ones repeat the same reply over what the
    // first left.
    for (auto _ : state) {
        book->GetRequestCompleted(reply.get());
        engine::SettingsStore::getInstance().commitFrame();
    }
}
BENCHMARK(BM_BookReplyOf175Flags)->Unit(benchmark::kMicrosecond);

}  // namespace
