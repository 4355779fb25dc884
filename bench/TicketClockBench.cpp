#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "lobby/TicketClock.h"

// The ticket clock's look every frame of every screen: on most frames the clock has not moved on
// and nothing is derived; on the frame it has, the count is derived and stored.
namespace {

class TicketSession {
public:
    TicketSession() : m_path("/tmp/ticketclock_bench_" + std::to_string(::getpid()) + ".db") {
        std::remove(m_path.c_str());
        engine::SettingsStore::getInstance().open(m_path);
        SaveData saveData;
        saveData.setmainlv(80);
        saveData.setservernowtime(1767225600);
        saveData.setticketstarttime(1767225600 + 3000);
        saveData.setmyticketvalue(70, false);
        GameManager::getInstance()->initnowtime = static_cast<int>(engine::Clock::wallSeconds());
        TicketClock::follow(84);
        engine::SettingsStore::getInstance().flush();
    }
    ~TicketSession() {
        engine::SettingsStore::getInstance().close();
        std::remove(m_path.c_str());
    }

private:
    std::string m_path;
};

void BM_TicketClockFrameUnmoved(benchmark::State& state) {
    TicketSession session;
    for (auto _ : state) benchmark::DoNotOptimize(TicketClock::overdue());
}

void BM_TicketClockFollow(benchmark::State& state) {
    TicketSession session;
    for (auto _ : state) TicketClock::follow(84);
}

}  // namespace

BENCHMARK(BM_TicketClockFrameUnmoved);
BENCHMARK(BM_TicketClockFollow);
