#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <json/reader.h>

#include "audio/AudioEngine.h"
#include "audio/RecordingAudioBackend.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/TempSettingsStore.h"
#include "engine/base/Clock.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/render/DrawItem.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Scene.h"
#include "lobby/LvUpPopup.h"
#include "lobby/NewContentsPopup.h"
#include "net/ReplyLedger.h"
#include "net/ServerAddresses.h"
#include "net/ServerLoadingPopup.h"
#include "net/ServerWait.h"
#include "support/EffectsPlayed.h"
#include "support/ResultCardFaces.h"
#include "testing/Harness.h"
#include "testing/ScriptedHttpTransport.h"

namespace result_test {

using Reply = engine::testkit::ScriptedReply;

inline std::string fixtureFile(const std::string& name) {
    std::ifstream in(std::string(THORNVEIL_FIXTURES) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A result screen as a player meets it: a fresh settings store, the result texts and picture
// sizes, a director at 1/59 s on the 1280 design, the scripted game server, a silent audio engine
// with both sound switches on, the game in English, and a player at level 10 with tickets, gold,
// diamonds and some campaign progress. The running scene at the start stands for the battle that
// has just ended.
class ResultTest : public TempSettingsStore {
protected:
    void SetUp() override {
        TempSettingsStore::SetUp();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(std::string(THORNVEIL_FIXTURES) + "/results");
        files.setSearchPaths({"res"});
        files.purgeCachedEntries();
        engine::HttpClient::getInstance().setTransport(http);
        audio::AudioEngine::end();
        engine::Clock::setWallOverride(1700000000);
        harness = std::make_unique<engine::testkit::Harness>();
        GameManager* manager = gm();
        manager->language = 0;
        manager->textTable = texts();
        manager->winWidthOffset = 0;
        manager->lobbyMode = 0;
        manager->periodicEventGoods = 0;
        manager->periodicEventId = 0;
        manager->towerSweepMode = 0;
        manager->towerAutoRepeat = 0;
        manager->raidGold = 0;
        manager->guildSelectIndex = 0;
        manager->guildVsMode = 0;
        manager->worldScore = 0;
        ServerWait::clear();
        savedata.setbackgroundsoundonoff(1);
        savedata.seteffectsoundonoff(1);
        savedata.setbackbuttoncnt(0);
        savedata.setmainlv(10);
        savedata.setmainxp(0);
        savedata.setmyticketvalue(20, false);
        savedata.setmysotangvalue(5);
        savedata.setmygoldvalue(1000.0);
        savedata.setmydiavalue(100);
        savedata.settutorialcnt(999);
        savedata.setnowstage(12);
        savedata.setnowstage_2(5);
        savedata.setnowstage_3(3);
        savedata.setautoreonoff(0);
        battle = engine::Scene::create();
        battle->setName("BattleScene");
        harness->run(battle);
    }

    void TearDown() override {
        harness.reset();
        while (engine::MainThreadQueue::instance().drain() > 0) {
        }
        audio::AudioEngine::end();
        engine::Clock::setWallOverride(std::nullopt);
        TempSettingsStore::TearDown();
    }

    static GameManager* gm() { return GameManager::getInstance(); }
    engine::testkit::Harness& h() const { return *harness; }

    static Json::Value texts() {
        Json::Value root;
        Json::CharReaderBuilder builder;
        std::string errors;
        std::istringstream in(fixtureFile("results/res/ThornveilGlobal.json"));
        if (!Json::parseFromStream(builder, in, &root, &errors)) ADD_FAILURE() << errors;
        return root["language"];
    }

    static std::string page(const std::string& path) { return ServerAddresses::gameServerBase() + "/" + path + ".php"; }
    void answer(const std::string& path, const std::string& body, int times = -1) {
        http->on(engine::HttpMethod::POST, page(path), Reply::ok(body), times);
    }
    std::size_t sent(const std::string& path) const { return http->requestsTo(page(path)).size(); }
    // The full user load that the ways back to town run.
    void answerUserLoad() { answer("userallvalue9", fixtureFile("replies/userallvalue9.json")); }

    // What a battle's end controller does before it opens a result: the end report of its code,
    // run on a battle's scene (a fresh one, as after a new battle) until it has been answered.
    void reportEnd(int code, int replies = 1) {
        if (h().scene() != battle) {
            battle = engine::Scene::create();
            battle->setName("BattleScene");
            h().run(battle);
        }
        ServerWait::start(code, replies);
        ServerLoadingPopup* runner = ServerLoadingPopup::create();
        ASSERT_NE(runner, nullptr);
        runner->setAnchorPoint(engine::Vec2(0.f, 0.f));
        runner->setPosition(engine::Vec2(0.f, 0.f));
        h().scene()->addChild(runner, 100000);
        ASSERT_TRUE(h().stepUntil([&] { return savedata.getnowloadingcnt() >= replies; }, 240))
            << "the report of code " << code << " was not answered";
        ServerWait::clear();
    }

    // Replaces the running scene with a new result and runs its first frame.
    template <typename Scene>
    Scene* open(Scene* scene) {
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        engine::Director::getInstance()->replaceScene(scene);
        h().step();
        return scene;
    }

    std::string running() const { return engine::Director::getInstance()->getRunningScene()->getName(); }
    bool runningIs(const char* name) const { return running() == name; }
    bool stepUntilRunning(const char* name, int frames = 300) {
        return h().stepUntil([&] { return runningIs(name); }, frames);
    }

    // Pictures drawn in this frame (not fully transparent), by path.
    std::size_t drawn(const std::string& path) const {
        std::size_t n = 0;
        for (const engine::DrawItem* item : h().drawnWithTexture(path))
            if (item->opacity > 0) ++n;
        return n;
    }
    // Centres of the drawn, opaque pictures of a path, in draw order.
    std::vector<engine::Vec2> centresOf(const std::string& path) const {
        std::vector<engine::Vec2> out;
        for (const engine::DrawItem* item : h().drawnWithTexture(path))
            if (item->opacity > 0) out.push_back(engine::Vec2(item->rect.getMidX(), item->rect.getMidY()));
        return out;
    }
    bool sees(const std::string& text) const { return h().showsText(text); }

    void expectFacesMadeUnseenUntilTheDeal(const std::function<bool()>& dealt, std::size_t cards,
                                           std::size_t childrenPerFrame) {
        result_cards::expectFacesMadeUnseenUntilTheDeal(h(), dealt, cards, cards, childrenPerFrame);
    }
    static std::string alarm(int kind) { return "[alarm " + std::to_string(kind) + "]"; }

    static std::size_t played(const std::string& file) {
        const std::vector<std::string> all = effectsPlayed();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), file));
    }

    engine::Node* named(const char* name) const { return h().findByName(name); }
    // A way out to a screen that is not in the game yet names it in the log (and lands in town).
    bool laterScreen(const std::string& screen) const {
        return h().logContains("!!!! ResultLinks -> " + screen + ": not in the game yet");
    }
    bool anyLaterScreen() const { return h().logContains("!!!! ResultLinks -> "); }

    // The level-up and the new-content notice over a result take every touch until the player
    // closes them: the level-up with its OK button, the notice with any touch after its 21 frames.
    void closeNotices() {
        for (int n = 0; n < 8; ++n) {
            NewContentsPopup* notice = h().find<NewContentsPopup>();
            if (!notice && !h().find<LvUpPopup>()) return;
            if (notice) {
                h().stepUntil([&] { return notice->getFrameCount() >= NewContentsPopup::kFramesBeforeClosing; }, 60);
            }
            h().touch(640.f + static_cast<float>(gm()->winWidthOffset), 183.f);
            h().step();
        }
        ADD_FAILURE() << "the notices over the result do not close";
    }

    std::shared_ptr<engine::testkit::ScriptedHttpTransport> http =
        std::make_shared<engine::testkit::ScriptedHttpTransport>();
    std::unique_ptr<engine::testkit::Harness> harness;
    SaveData savedata;
    engine::Scene* battle = nullptr;
};

}  // namespace result_test
