#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "audio/AudioEngine.h"
#include "audio/RecordingAudioBackend.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/TempSettingsStore.h"
#include "engine/base/Clock.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/network/HttpClient.h"
#include "engine/render/DrawItem.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "net/ReturnpostApi.h"
#include "net/ServerAddresses.h"
#include "net/ServerWait.h"
#include "support/EffectsPlayed.h"
#include "support/TestWindow.h"
#include "testing/Harness.h"
#include "testing/ScriptedHttpTransport.h"
#include "ui/AlarmPopup.h"

namespace cave_test {

using Reply = engine::testkit::ScriptedReply;

// The cave's screens as a player meets them: a fresh settings store, the cave's picture sizes, a
// text table in which every key reads as itself, a director at 1/59 s on a 1280 or 1520 wide
// window, the scripted game server (every page answers a plain success unless told otherwise),
// a silent audio engine with both switches on, the game in English, and a player at level 10
// with 20 tickets, 5 sweep tickets, the tutorial done and campaign progress 35 (caves 1 to 3
// open). The town is not up unless a test says so.
class CaveTest : public TempSettingsStore {
protected:
    static constexpr int64_t kNow = 1700000000;

    void SetUp() override {
        TempSettingsStore::SetUp();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(std::string(THORNVEIL_FIXTURES) + "/contents");
        files.setSearchPaths({"res"});
        files.purgeCachedEntries();
        engine::HttpClient::getInstance().setTransport(http);
        http->setUnmatchedReply(Reply::ok(R"([{"return":1}])"));
        audio::AudioEngine::end();
        engine::Clock::setWallOverride(kNow);
        ReturnpostApi::attachToGameManager();
        GameManager* manager = gm();
        manager->language = 0;
        manager->textTable = texts();
        manager->lobbyMode = 0;
        manager->periodicEventGoods = 0;
        manager->periodicEventId = 0;
        manager->liveMainScene = nullptr;
        ServerWait::clear();
        savedata.setserverreturnvalue(0);
        savedata.setbackgroundsoundonoff(1);
        savedata.seteffectsoundonoff(1);
        savedata.setbackbuttoncnt(0);
        savedata.setmainlv(10);
        savedata.setmyticketvalue(20, false);
        savedata.setmysotangvalue(5);
        savedata.settutorialcnt(999);
        savedata.setnowstage(35);
        savedata.setautoreonoff(0);
        savedata.setserversotangonoff(0);
        savedata.setsendvalue1(0);
        savedata.setrealtempvalue7(0);
        savedata.setticketstarttime(0);
        openWindow(1280.f);
    }

    void TearDown() override {
        gm()->liveMainScene = nullptr;
        harness.reset();
        while (engine::MainThreadQueue::instance().drain() > 0) {
        }
        audio::AudioEngine::end();
        engine::Clock::setWallOverride(std::nullopt);
        gm()->winWidth = 1280;
        gm()->winWidthOffset = 0;
        TempSettingsStore::TearDown();
    }

    // A window of this design width, running an empty scene that stands for the screen below.
    void openWindow(float width) {
        gm()->liveMainScene = nullptr;
        // No banner of an earlier window is up any more.
        savedata.setalarmnew(0);
        savedata.setalarmremove(0);
        openTestWindow(harness, width);
        below = engine::Scene::create();
        below->setName("BelowScene");
        harness->run(below);
    }
    // The empty scene below stands for the town.
    void townIsUp() { gm()->liveMainScene = below; }

    // A popup added as its opener adds it: anchor and position (0, 0) (x for the result
    // scene's), z-order 99999; one frame run.
    template <typename Popup>
    Popup* addPopup(Popup* popup, engine::Node* parent = nullptr, float x = 0.f) {
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
        popup->setPosition(engine::Vec2(x, 0.f));
        (parent ? parent : below)->addChild(popup, 99999);
        h().step();
        return popup;
    }

    static GameManager* gm() { return GameManager::getInstance(); }
    engine::testkit::Harness& h() const { return *harness; }
    float offset() const { return static_cast<float>(gm()->winWidthOffset); }

    // ---- the game server
    static std::string page(const std::string& path) { return ServerAddresses::gameServerBase() + "/" + path + ".php"; }
    void answer(const std::string& path, Reply reply, int times = -1) {
        http->on(engine::HttpMethod::POST, page(path), std::move(reply), times);
    }
    void answer(const std::string& path, const std::string& body, int times = -1) {
        answer(path, Reply::ok(body), times);
    }
    // The ticket re-read: of the way to town (request 55), and the background one that follows a
    // ticket count stored with the server sync.
    void answerTicketReread(int tickets) {
        answer("ticketallvalue", R"([{"uservalue0":)" + std::to_string(tickets) + R"(,"uservalue1":0,"uservalue2":1700000000}])");
    }
    std::size_t sent(const std::string& path) const { return http->requestsTo(page(path)).size(); }
    // The pages asked, in order, by their names ("ticketuse3").
    std::vector<std::string> pagesAsked() const {
        std::vector<std::string> out;
        const std::string base = ServerAddresses::gameServerBase() + "/";
        for (const auto& r : http->requests()) {
            std::string name = r.url.substr(0, r.url.find('?'));
            if (name.rfind(base, 0) == 0) name = name.substr(base.size());
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".php") == 0) name.resize(name.size() - 4);
            out.push_back(name);
        }
        return out;
    }
    std::string lastBodyOf(const std::string& path) const {
        const auto asked = http->requestsTo(page(path));
        return asked.empty() ? std::string() : asked.back().body;
    }
    // Steps until no request waits any more (or the limit runs out).
    bool settle(int limit = 240) {
        h().step();
        return h().stepUntil([this] { return savedata.getwhatserverloading() == 0; }, limit);
    }

    // ---- what the player sees
    std::vector<std::string> bannerTexts() const {
        std::vector<std::string> out;
        for (AlarmPopup* banner : h().findAllOf<AlarmPopup>())
            for (engine::Label* label : h().findAllOf<engine::Label>(banner)) out.push_back(label->getString());
        return out;
    }
    // The message of a kind shows (its text key reads as itself: kind 44 is "globalstr45").
    bool showsAlarm(int kind) const {
        const std::string text = "globalstr" + std::to_string(kind == 191 ? 1972 : kind + 1);
        const auto texts = bannerTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    bool anyAlarm() const { return !h().findAllOf<AlarmPopup>().empty(); }
    bool sees(const std::string& text) const { return h().showsText(text); }
    // Drawn (not fully transparent) pictures of a path.
    std::size_t drawn(const std::string& path) const {
        std::size_t n = 0;
        for (const engine::DrawItem* item : h().drawnWithTexture(path))
            if (item->opacity > 0) ++n;
        return n;
    }
    std::vector<const engine::DrawItem*> drawnItems(const std::string& path) const {
        std::vector<const engine::DrawItem*> out;
        for (const engine::DrawItem* item : h().drawnWithTexture(path))
            if (item->opacity > 0) out.push_back(item);
        return out;
    }
    static std::size_t played(const std::string& file) {
        const std::vector<std::string> all = effectsPlayed();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), file));
    }
    // A screen of another issue named in the log by its opener.
    bool laterScreen(const std::string& caller, const std::string& screen) const {
        return h().logContains("!!!! " + caller + " -> " + screen);
    }

    // Every key reads as itself.
    static Json::Value texts() {
        Json::Value table(Json::objectValue);
        for (int n = 1; n <= 2100; ++n) {
            const std::string key = "globalstr" + std::to_string(n);
            table[key]["en"] = key;
            table[key]["kr"] = key;
        }
        for (int n = 1; n <= 35; ++n) table["material" + std::to_string(n)]["en"] = "material" + std::to_string(n);
        for (int n = 1; n <= 7; ++n) {
            for (const char* family : {"caveText", "caveLock"}) {
                const std::string key = family + std::to_string(n);
                table[key]["en"] = key;
                table[key]["kr"] = key;
            }
        }
        return table;
    }

    std::shared_ptr<engine::testkit::ScriptedHttpTransport> http =
        std::make_shared<engine::testkit::ScriptedHttpTransport>();
    std::unique_ptr<engine::testkit::Harness> harness;
    SaveData savedata;
    engine::Scene* below = nullptr;
};

}  // namespace cave_test
