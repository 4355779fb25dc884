#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "audio/AudioEngine.h"
#include "audio/RecordingAudioBackend.h"
#include "chat/Base.h"
#include "chat/ChatHub.h"
#include "chat/HubTransport.h"
#include "core/DailyRewardManager.h"
#include "core/GameManager.h"
#include "core/HostActivity.h"
#include "core/SaveData.h"
#include "core/TempSettingsStore.h"
#include "engine/Engine.h"
#include "engine/network/HttpClient.h"
#include "engine/storage/SettingsStore.h"
#include "lobby/ChattingPopup.h"
#include "lobby/LobbyNatives.h"
#include "lobby/MainScene.h"
#include "lobby/TownContent.h"
#include "net/ReturnpostApi.h"
#include "net/ServerAddresses.h"
#include "net/ServerWait.h"
#include "support/PlainSuccess.h"
#include "support/PlatformReset.h"
#include "support/TestWindow.h"
#include "testing/Harness.h"
#include "testing/RecordingActivity.h"
#include "testing/ScriptedHttpTransport.h"
#include "ui/AlarmPopup.h"

// The town as a player meets it: a fresh settings store, the town's pictures and skeletons, a
// text table in which every key reads as itself (a few formats carry placeholders), a director
// at 1/59 s on a 1280 or 1520 wide window, the scripted game server, a recording host activity
// a silent audio engine and a chat hub of the test's own. A finished tutorial, level 30, stage 10
// and no daily reset due.
class LobbyTestFixture : public TempSettingsStore {
public:
    using Reply = engine::testkit::ScriptedReply;

    void SetUp() override {
        TempSettingsStore::SetUp();
        engine::Clock::setWallOverride(kStartSeconds);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(std::string(THORNVEIL_FIXTURES) + "/lobby");
        files.setSearchPaths({"res"});
        files.addSearchPath(std::string(THORNVEIL_FIXTURES) + "/ui/res");
        files.purgeCachedEntries();
        engine::HttpClient::getInstance().setTransport(http);
        audio::AudioEngine::end();
        LobbyNatives::define();
        ReturnpostApi::attachToGameManager();
        chat::Transport::setDefaultFactory([this] { return std::make_unique<chat::HubTransport>(hub); });

        save.setbackgroundsoundonoff(1);
        save.seteffectsoundonoff(1);
        save.settutorialcnt(999);
        save.setmainlv(30);
        save.setnowstage(10);
        save.setdayquestinitcnt(1);
        save.setwhatitemgearing1(5);
        // In memory, so a test before this one may have left them: the worn gear and the first
        // rune that the tutorial's resume reads.
        save.setwhatitemgearing2(0);
        save.setwhatitemgearing3(0);
        save.setskilllunonoff(1, 0, 0);
        save.setbackbuttoncnt(0);
        store().setString("savsetmyidchar", "Hero");

        GameManager* manager = GameManager::getInstance();
        manager->language = 0;
        manager->textTable = texts();
        manager->marketCode = 1;
        manager->lobbyMode = 0;
        manager->eventRetryCount = 0;
        manager->networkWaitDone = 0;
        manager->waitOverlayCount = 0;
        manager->chattingBlock = 0;
        manager->chatBlocked = 0;
        manager->promoCheckPending = 0;
        manager->promoInProgress = 0;
        manager->purchaseInProgress = 0;
        manager->towerSceneOpen = 0;
        manager->developerBuild = 0;
        manager->dailyVideoCount = 0;
        manager->dailyEquipVideoCount = 0;
        manager->nextVideoTime = 0;
        manager->nextEquipVideoTime = 0;
        ServerWait::clear();
        resetPlatformClient();
        DailyRewardManager::getInstance()->createList("0_0", "0_0", 0, false, 1, 28, 1);
        DailyRewardManager::getInstance()->setDailyEnable(false);
        // Every page answers a plain success unless a test says otherwise; the server's ticket
        // count after a grant is not the town's business here.
        http->setUnmatchedReply(Reply::ok(kPlainSuccess));
        answer("ticketallvalue", Reply::failure());
    }

    void TearDown() override {
        m_harness.reset();
        while (engine::MainThreadQueue::instance().drain() > 0) {
        }
        resetPlatformClient();
        audio::AudioEngine::end();
        chat::Transport::setDefaultFactory({});
        ExitGames::Common::Base::setListener(nullptr);
        engine::Clock::setWallOverride(std::nullopt);
        TempSettingsStore::TearDown();
    }

    // A window of this design width, running an empty scene.
    void openWindow(float width = 1280.f) {
        openTestWindow(m_harness, width);
        m_harness->run(engine::Scene::create());
    }

    // The town on a window of this width, entered and run until its entry frames have made
    // every part of it.
    MainScene* openTown(float width = 1280.f) {
        enterTown(width);
        h().stepUntil([this] { return town->isBuilt(); }, kTownBuildFrames);
        return town;
    }
    // The town entered and its entry frame run, for tests that count frames from the entry.
    MainScene* enterTown(float width = 1280.f) {
        if (!m_harness || GameManager::getInstance()->winWidth != static_cast<int>(width)) openWindow(width);
        town = MainScene::createScene();
        h().run(town);
        return town;
    }
    // The frames after the entry frame that make the rest of the town.
    static constexpr int kTownBuildFrames = 14;

    engine::testkit::Harness& h() const { return *m_harness; }
    bool hasWindow() const { return m_harness != nullptr; }

    // ---- the game server
    static std::string page(const std::string& path) { return ServerAddresses::gameServerBase() + "/" + path + ".php"; }
    void answer(const std::string& path, Reply reply, int times = -1) {
        http->on(engine::HttpMethod::POST, page(path), std::move(reply), times);
    }
    static std::string fixture(const std::string& name) {
        std::ifstream in(std::string(THORNVEIL_FIXTURES) + "/replies/" + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The pages whose readers need a whole reply answer with the stored replies.
    void answerWithStoredReplies() {
        for (const char* name : {"userallvalue9", "gear2", "postbox", "vspurerefresh2", "rank", "bag",
                                 "dailyrewardget"}) {
            answer(name, Reply::ok(fixture(std::string(name) + ".json")));
        }
        http->on(engine::HttpMethod::GET, ServerAddresses::gameServerBase() + "/quest2.php*",
                 Reply::ok(fixture("quest2.json")));
        http->on(engine::HttpMethod::GET, ServerAddresses::gameServerBase() + "/booknewtouch.php*",
                 Reply::ok(fixture("booknewtouch.json")));
    }
    std::size_t sent(const std::string& path) const { return http->requestsTo(page(path)).size(); }
    // Steps until the town's request is answered and finished (or the limit runs out).
    bool finishWaits(int limit = 240) {
        h().step();
        return h().stepUntil([this] { return save.getwhatserverloading() == 0 && town->getOwnRequest() == 0; }, limit);
    }

    // Whether a lobby scene shows the chat overlay with its own client.
    static bool chatsOn(const engine::Node* lobby) {
        const auto* chat = lobby->getChildByTag<const ChattingPopup>(ChattingPopup::kTag);
        return chat && chat->hasClient();
    }

    // ---- touches
    static engine::Vec2 worldCentre(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
    }
    void tap(const engine::Node* node) { h().touch(worldCentre(node)); }
    engine::ui::Button* button(const std::string& name) const {
        return dynamic_cast<engine::ui::Button*>(town->getChildByName(name));
    }
    // A menu button of the bars by its tag (1 to 11).
    engine::ui::Button* barButton(int tag) const {
        for (engine::Node* node : h().findAll([tag](const engine::Node* n) {
                 return n->getTag() == tag && dynamic_cast<const engine::ui::Button*>(n) != nullptr &&
                        n->getParent() && n->getParent()->getParent() == n->getScene();
             })) {
            return dynamic_cast<engine::ui::Button*>(node);
        }
        return nullptr;
    }

    // A point of each content's rectangle that no other content, building or button covers.
    static engine::Vec2 contentPoint(int content) {
        static const engine::Vec2 points[11] = {{200.f, 300.f},  {430.f, 250.f},  {700.f, 300.f},  {990.f, 250.f},
                                                {1250.f, 300.f}, {890.f, 590.f},  {1870.f, 300.f}, {1560.f, 250.f},
                                                {540.f, 500.f},  {1450.f, 500.f}, {1740.f, 520.f}};
        return points[content - 1];
    }
    // Scrolls the town so that the town point is on screen and answers where it shows.
    engine::Vec2 bringIntoView(const engine::Vec2& townPoint) {
        engine::ui::ScrollView* scroll = town->getTownScroll();
        const float view = scroll->getContentSize().width;
        const float x = std::clamp(view / 2.f - townPoint.x, view - 2724.f, 0.f);
        scroll->setInnerContainerPosition(engine::Vec2(x, scroll->getInnerContainerPosition().y));
        return engine::Vec2(townPoint.x + scroll->getInnerContainerPosition().x, townPoint.y);
    }
    void tapTown(const engine::Vec2& townPoint) { h().touch(bringIntoView(townPoint)); }
    void tapContent(int content) { tapTown(contentPoint(content)); }

    // ---- what the player sees
    // The texts of the message banners up now.
    std::vector<std::string> bannerTexts() const {
        std::vector<std::string> out;
        for (AlarmPopup* banner : h().findAllOf<AlarmPopup>()) {
            for (engine::Label* label : h().findAllOf<engine::Label>(banner)) out.push_back(label->getString());
        }
        return out;
    }
    bool showsBanner(const std::string& text) const {
        const std::vector<std::string> texts = bannerTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // A screen of another area that the town named in the log.
    bool named(const std::string& screen) const { return h().logContains("MainScene -> " + screen); }
    // A screen the town opened: over the town where it is in the game (a scene pushed over it, a
    // popup on it), else named in the log.
    bool opened(const std::string& screen) const {
        if (screen == "MuhanTopScene") return h().scene() && h().scene()->getName() == screen;
        static const char* const inGame[] = {"MirrorPopup",      "StageMapPopup",    "CavePopup",
                                             "SettingPopup",     "InformationPopup", "SkillUpgradePopup",
                                             "DiaPopup",         "GoldBuyPopup",     "ticketbuyPopup",
                                             "PackBuyPopup",     "BagPopup",         "IllusionPopup",
                                             "DragonPopup",      "HellPopup",        "DailyRewardPopup",
                                             "LevelPassPopup",   "newQuestPopup",    "VideoAdsHelpPopup",
                                             "VideoAdsEquipHelpPopup", "ShopPopup",  "PeriodicEventPopup",
                                             "GoldMakePopup",    "PostPopup"};
        for (const char* name : inGame) {
            if (screen == name) return h().findByName(screen, town) != nullptr;
        }
        // A scene pushed over the town: it runs, or runs from the next frame on (the town still
        // runs with a scene over it on the stack).
        if (screen == "GachaBoxScene") {
            const engine::Director* director = engine::Director::getInstance();
            const engine::Scene* running = director->getRunningScene();
            if (running && running->getName() == screen) return true;
            return running == town && director->getSceneCount() > 1;
        }
        return named(screen);
    }
    // The screen over the town closed (as its close button does).
    void closeOpened(const std::string& screen) {
        if (engine::Node* node = h().findByName(screen, town)) node->removeFromParent();
        h().step();
    }

    // Every key reads as itself, except the formats below.
    static Json::Value texts() {
        Json::Value table(Json::objectValue);
        for (int n = 1; n <= 2100; ++n) {
            const std::string key = "globalstr" + std::to_string(n);
            table[key]["en"] = key;
        }
        const std::pair<const char*, const char*> formats[] = {
            {"globalstr677", "tickets +%d"},     {"globalstr678", "diamonds +%d"},   {"globalstr679", "next %d %s%d"},
            {"globalstr1299", "x%d"},            {"globalstr1550", "check %s-%s"},   {"globalstr1603", "starts in %s"},
            {"globalstr1629", "reset in %s"},    {"globalstr1673", "level %d needed"}, {"globalstr1989", "level %d"},
            {"globalstr1605", "d"},              {"globalstr1534", "h"},             {"globalstr1535", "m"},
            {"globalstr1536", "s"},
        };
        for (const auto& [key, text] : formats) table[key]["en"] = text;
        return table;
    }

    static constexpr int64_t kStartSeconds = 1700000000;

    std::shared_ptr<engine::testkit::ScriptedHttpTransport> http =
        std::make_shared<engine::testkit::ScriptedHttpTransport>();
    engine::testkit::RecordingActivity activity{HostActivity::kClassName};
    SaveData save;
    MainScene* town = nullptr;
    // The chat service of the town's chat overlay.
    chat::ChatHub hub;

private:
    std::unique_ptr<engine::testkit::Harness> m_harness;
};
