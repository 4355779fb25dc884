#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "audio/AudioEngine.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/TempSettingsStore.h"
#include "engine/Engine.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/network/HttpClient.h"
#include "GuildStand.h"
#include "net/ServerAddresses.h"
#include "net/ServerWait.h"
#include "support/TestWindow.h"
#include "testing/Harness.h"
#include "testing/ScriptedHttpTransport.h"
#include "ui/AlarmKind.h"
#include "ui/AlarmPopup.h"

namespace guild_test {

using Reply = engine::testkit::ScriptedReply;

// The guild membership screens as a player meets them: a fresh settings store, the guild test
// resources (guild levels 1 to 3 with member limits 20, 25, 30; the filter words "admin" and
// "운영자"), a text table in which every key reads as itself (a few formats excepted), a director
// at 1/59 s, the scripted game server, a silent audio engine with both sound switches on, and a
// stand-in for the guild hub (a scene registered as the live hub) holding a screen layer.
class GuildMembershipFixture : public TempSettingsStore {
public:
    void SetUp() override {
        TempSettingsStore::SetUp();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(std::string(THORNVEIL_FIXTURES) + "/guild");
        files.setSearchPaths({"res"});
        files.purgeCachedEntries();
        engine::HttpClient::getInstance().setTransport(http);
        http->setUnmatchedReply(Reply::ok(R"([{"return":1}])"));
        audio::AudioEngine::end();
        resetGuildState();
        save.setbackgroundsoundonoff(1);
        save.seteffectsoundonoff(1);
        save.setbackbuttoncnt(0);
        save.setalarmcnt(0);
        save.setalarmnew(0);
        save.setalarmremove(0);
        save.setmydiavalue(5000);
        save.setmyvippoint(0);
        save.setrecaccessindex(500);
        save.setrealphoneservercnt(3);
        GameManager* manager = gm();
        manager->language = 0;
        manager->textTable = texts();
        openWindow(1280.f);
    }

    void TearDown() override {
        GameManager* manager = gm();
        manager->liveGuildScene = nullptr;
        manager->liveGuildInfoPopup = nullptr;
        m_harness.reset();
        while (engine::MainThreadQueue::instance().drain() > 0) {
        }
        audio::AudioEngine::end();
        resetGuildState();
        manager->winWidthOffset = 0;
        TempSettingsStore::TearDown();
    }

    // The guild values of GameManager as a new process has them.
    static void resetGuildState() {
        ServerWait::clear();
        GameManager* manager = gm();
        manager->guildSelectIndex = 0;
        manager->guildSecondArg = 0;
        manager->guildPendingAction = 0;
        manager->guildContext = 0;
        manager->guildTargetUser = 0;
        manager->guildSelectServer = 0;
        manager->guildVsMode = 0;
        manager->guildVsTargetGuild = 0;
        manager->guildRankingMode = 0;
        manager->lobbyMode = 0;
        manager->guildLevel = 1;
        manager->selectedName.clear();
        manager->guildCard = GameManager::sGuildSelectInfo{};
        manager->guildRanking = GameManager::sGuildRankInfo{};
        manager->guildDefendRanking = GameManager::sGuildTowerRankInfo{};
        for (GameManager::sGuildListRow& row : manager->guildSearchResults) row = GameManager::sGuildListRow{};
        manager->guildTowerDamageDate.clear();
        manager->liveGuildScene = nullptr;
        manager->liveGuildInfoPopup = nullptr;
    }

    // Every "globalstr" key reads as itself; the formats the screens fill read as formats.
    static Json::Value texts() {
        Json::Value table(Json::objectValue);
        for (int n = 1; n <= 2200; ++n) table["globalstr" + std::to_string(n)]["en"] = "globalstr" + std::to_string(n);
        const std::pair<const char*, const char*> formats[] = {
            {"globalstr631", "Create %s?"},  {"globalstr657", "%d/%d"},  {"globalstr1295", "No.%s"},
            {"globalstr170", "No.%d"},       {"globalstr174", "Mine %s"}, {"globalstr1924", "%s pts"},
            {"globalstr899", "%d/%d"},
        };
        for (const auto& [key, text] : formats) table[key]["en"] = text;
        return table;
    }

    static GameManager* gm() { return GameManager::getInstance(); }
    engine::testkit::Harness& h() const { return *m_harness; }
    float offset() const { return static_cast<float>(gm()->winWidthOffset); }

    // A window of this design width running the hub's stand-in, registered as the live hub.
    void openWindow(float width) {
        openTestWindow(m_harness, width);
        hubScene = engine::Scene::create();
        hubScene->setName("GuildScene");
        hub = Stand::create();
        hubScene->addChild(hub);
        m_harness->run(hubScene);
        gm()->liveGuildScene = hub;
    }

    static std::string page(const std::string& path) {
        return ServerAddresses::gameServerBase() + "/" + path + ".php";
    }
    void answer(const std::string& path, const std::string& body, int times = -1) {
        http->on(engine::HttpMethod::POST, page(path), Reply::ok(body), times);
    }
    std::size_t sent(const std::string& path) const { return http->requestsTo(page(path)).size(); }
    std::string lastBody(const std::string& path) const {
        const auto exchanges = http->requestsTo(page(path));
        return exchanges.empty() ? std::string() : exchanges.back().body;
    }

    // The text keys of the message banners that are children of the node.
    std::vector<std::string> bannersOn(const engine::Node* node) const {
        std::vector<std::string> out;
        if (!node) return out;
        for (AlarmPopup* banner : h().findAllOf<AlarmPopup>(node)) {
            if (banner->getParent() != node) continue;
            for (engine::Label* label : h().findAllOf<engine::Label>(banner)) {
                if (!label->getString().empty()) out.push_back(label->getString());
            }
        }
        return out;
    }
    static std::string keyOf(int kind) { return AlarmKind::keyOf(kind); }
    // A named screen still in the running scene (names, not pointers: a removed screen is gone).
    bool shows(const std::string& name) const { return h().findByName(name) != nullptr; }

    std::shared_ptr<engine::testkit::ScriptedHttpTransport> http =
        std::make_shared<engine::testkit::ScriptedHttpTransport>();
    SaveData save;
    engine::Scene* hubScene = nullptr;
    Stand* hub = nullptr;

private:
    std::unique_ptr<engine::testkit::Harness> m_harness;
};

}  // namespace guild_test
