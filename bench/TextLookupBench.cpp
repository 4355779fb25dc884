// Looking up a screen's texts in the demo text table the host plays with (about 1,500 keys, each
// with its English and Korean text): sixteen keys from across the table, as a popup's labels ask
// for them, in English.
#include <benchmark/benchmark.h>

#include <json/json.h>

#include <sstream>
#include <string>
#include <vector>

#include "DemoResources.h"
#include "core/GameManager.h"

namespace {

void BM_LookUpSixteenTexts(benchmark::State& state) {
    useDemoResources();
    GameManager* manager = GameManager::getInstance();
    std::istringstream text(engine::FileUtils::getInstance().getStringFromFile("ThornveilGlobal.json"));
    Json::Value root;
    std::string errors;
    if (!Json::parseFromStream(Json::CharReaderBuilder(), text, &root, &errors) || !root["language"].isObject()) {
        state.SkipWithError("no demo text table");
        return;
    }
    manager->textTable = root["language"];
    const int language = manager->language;
    manager->language = 0;
    std::vector<std::string> keys;
    const Json::Value::Members members = root["language"].getMemberNames();
    for (std::size_t i = 0; i < 16; ++i) keys.push_back(members[i * members.size() / 16]);
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const std::string& key : keys) bytes += manager->getLanguageString(key).size();
    }
    benchmark::DoNotOptimize(bytes);
    state.counters["per_lookup"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(keys.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    manager->language = language;
    manager->textTable = Json::Value();
}
BENCHMARK(BM_LookUpSixteenTexts)->Unit(benchmark::kMicrosecond);

}  // namespace
