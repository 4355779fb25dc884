#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "audio/AudioEngine.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/TempSettingsStore.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"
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
#include "ui/AlarmKind.h"
#include "ui/AlarmPopup.h"

namespace worldwar_test {

using Reply = engine::testkit::ScriptedReply;

// The world guild war's popups as the player meets them in the world-guild town: a fresh
// settings store, the popups' picture sizes, a text table in which every key reads as itself
// (but for the formats the popups fill, which say what they were filled with), a director at
// 1/59 s on a 1280 or 1520 wide window, the scripted game server (every page answers a plain
// success unless told otherwise), a silent audio engine with both switches on, the game in
// English, a player on server 7 who is the master of guild 1550, and an empty scene that
// stands for the hub (GameManager::liveGuildScene) in lobby mode 3.
class WorldWarTest : public TempSettingsStore {
protected:
    void SetUp() override {
        TempSettingsStore::SetUp();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(std::string(THORNVEIL_FIXTURES) + "/worldwar");
        files.setSearchPaths({"res"});
        files.purgeCachedEntries();
        engine::HttpClient::getInstance().setTransport(http);
        http->setUnmatchedReply(Reply::ok(R"([{"return":1}])"));
        audio::AudioEngine::end();
        ReturnpostApi::attachToGameManager();
        GameManager* manager = gm();
        manager->language = 0;
        manager->textTable = texts();
        manager->lobbyMode = 3;
        manager->liveGuildInfoPopup = nullptr;
        ServerWait::clear();
        savedata.setserverreturnvalue(0);
        savedata.setbackgroundsoundonoff(1);
        savedata.seteffectsoundonoff(1);
        savedata.setbackbuttoncnt(0);
        savedata.settutorialcnt(999);
        savedata.setrealphoneservercnt(7);
        savedata.setserverGuildIndex(1550);
        savedata.setserverGuildCode(1);
        openWindow(1280.f);
    }

    void TearDown() override {
        gm()->liveGuildScene = nullptr;
        gm()->liveGuildInfoPopup = nullptr;
        harness.reset();
        while (engine::MainThreadQueue::instance().drain() > 0) {
        }
        audio::AudioEngine::end();
        gm()->winWidth = 1280;
        gm()->winWidthOffset = 0;
        TempSettingsStore::TearDown();
    }

    // A window of this design width, running an empty scene that stands for the hub.
    void openWindow(float width) {
        gm()->liveGuildScene = nullptr;
        savedata.setalarmnew(0);
        savedata.setalarmremove(0);
        openTestWindow(harness, width);
        hub = engine::Scene::create();
        hub->setName("HubScene");
        harness->run(hub);
        gm()->liveGuildScene = hub;
    }

    // A popup opened by its opener function on the hub (or another parent), and one frame run.
    template <typename Popup>
    Popup* open(engine::Node* parent = nullptr) {
        Popup* popup = Popup::openOn(parent ? parent : hub);
        EXPECT_NE(popup, nullptr);
        h().step();
        return popup;
    }

    // A popup taken away between the cases of a table, with no banner of it left behind.
    void dismiss(engine::Node* popup) {
        if (popup) popup->removeFromParent();
        savedata.setalarmcnt(9999);
        savedata.setalarmnew(0);
        savedata.setalarmremove(0);
        h().step();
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
    void answerReturn(const std::string& path, int verdict, int times = -1) {
        answer(path, R"([{"return":)" + std::to_string(verdict) + "}]", times);
    }
    std::size_t sent(const std::string& path) const { return http->requestsTo(page(path)).size(); }
    std::vector<std::string> bodiesOf(const std::string& path) const {
        std::vector<std::string> out;
        for (const auto& r : http->requestsTo(page(path))) out.push_back(r.body);
        return out;
    }
    // Steps until no request waits any more (or the limit runs out).
    bool settle(int limit = 240) {
        h().step();
        return h().stepUntil([this] { return savedata.getwhatserverloading() == 0; }, limit);
    }

    // ---- input
    // The centre of a node in window coordinates.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
    }
    void tap(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        h().touch(centreOf(node));
        h().step();
    }

    // The back key does nothing while the guard is up, and closes the popup of this type at 0,
    // leaving the guard at 3.
    template <typename Popup>
    void expectBackKeyOnlyAtGuardZero() {
        savedata.setbackbuttoncnt(1);
        h().backKey();
        h().step();
        ASSERT_NE(h().find<Popup>(), nullptr) << "the guard is up";
        savedata.setbackbuttoncnt(0);
        h().backKey();
        h().step();
        EXPECT_EQ(h().find<Popup>(), nullptr);
        EXPECT_EQ(savedata.getbackbuttoncnt(), 3);
    }
    // A touch on a close cover: a tap closes, one dragged out of the hit area does not, one
    // dragged out and back does. `open` shows the popup anew and answers its close cover.
    template <typename Popup>
    void expectCloseCoverDrags(const std::function<engine::Node*()>& open) {
        struct Case {
            const char* name;
            bool dragOut;
            bool comeBack;
            bool closes;
        };
        const Case cases[] = {
            {"tap", false, false, true}, {"dragged out", true, false, false}, {"dragged out and back", true, true, true}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            engine::Node* cover = open();
            const engine::Vec2 at = centreOf(cover);
            const engine::Vec2 away(at.x - 400.f, at.y - 300.f);
            h().touchDown(at.x, at.y);
            EXPECT_TRUE(cover->isVisible());
            if (c.dragOut) {
                h().touchMove(away.x, away.y);
                EXPECT_FALSE(cover->isVisible());
            }
            if (c.comeBack) h().touchMove(at.x, at.y);
            const engine::Vec2 end = c.dragOut && !c.comeBack ? away : at;
            h().touchUp(end.x, end.y);
            h().step();
            Popup* still = h().find<Popup>();
            EXPECT_EQ(still == nullptr, c.closes);
            if (still) {
                EXPECT_FALSE(cover->isVisible());
                dismiss(still);
            } else {
                EXPECT_EQ(savedata.getalarmcnt(), 9999);
            }
        }
    }

    // ---- what the player sees
    std::vector<std::string> bannerTexts() const {
        std::vector<std::string> out;
        for (AlarmPopup* banner : h().findAllOf<AlarmPopup>())
            for (engine::Label* label : h().findAllOf<engine::Label>(banner)) out.push_back(label->getString());
        return out;
    }
    // The message of a kind shows (its text key reads as itself).
    bool showsAlarm(int kind) const {
        const auto texts = bannerTexts();
        return std::find(texts.begin(), texts.end(), AlarmKind::keyOf(kind)) != texts.end();
    }
    bool anyAlarm() const { return !h().findAllOf<AlarmPopup>().empty(); }
    // The labels under a node whose text is exactly this.
    std::vector<engine::Label*> labelsReading(const std::string& text, const engine::Node* root = nullptr) const {
        std::vector<engine::Label*> out;
        for (engine::Label* label : h().findAllOf<engine::Label>(root))
            if (label->getString() == text) out.push_back(label);
        return out;
    }
    engine::Label* labelReading(const std::string& text, const engine::Node* root = nullptr) const {
        const auto all = labelsReading(text, root);
        return all.empty() ? nullptr : all.front();
    }
    static std::size_t played(const std::string& file) {
        const std::vector<std::string> all = effectsPlayed();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), file));
    }
    static void clearSounds() { audio::AudioEngine::getInstance()->getRecording()->clear(); }

    // Every key reads as itself, but the formats say what they were given.
    static Json::Value texts() {
        Json::Value table(Json::objectValue);
        for (int n = 1; n <= 2130; ++n) {
            const std::string key = "globalstr" + std::to_string(n);
            table[key]["en"] = key;
            table[key]["kr"] = key;
        }
        const char* formats[][2] = {
            {"globalstr170", "Rank %d"},
            {"globalstr172", "Score %s"},
            {"globalstr527", "Tickets %d"},
            {"globalstr1967", "Server %s"},
        };
        for (const auto& [key, text] : formats) {
            table[key]["en"] = text;
            table[key]["kr"] = text;
        }
        return table;
    }

    std::shared_ptr<engine::testkit::ScriptedHttpTransport> http =
        std::make_shared<engine::testkit::ScriptedHttpTransport>();
    std::unique_ptr<engine::testkit::Harness> harness;
    SaveData savedata;
    engine::Scene* hub = nullptr;
};

}  // namespace worldwar_test
