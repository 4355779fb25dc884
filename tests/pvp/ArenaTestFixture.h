#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "audio/AudioEngine.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/TempSettingsStore.h"
#include "engine/director/Director.h"
#include "engine/Engine.h"
#include "engine/network/HttpClient.h"
#include "engine/storage/SettingsStore.h"
#include "net/ServerAddresses.h"
#include "net/ServerWait.h"
#include "pvp/ArenaScreen.h"
#include "pvp/PureVsPopup.h"
#include "pvp/VsPopup.h"
#include "support/EffectsPlayed.h"
#include "support/TestWindow.h"
#include "testing/Harness.h"
#include "testing/ScreenQueries.h"
#include "testing/ScriptedHttpTransport.h"
#include "ui/AlarmKind.h"
#include "ui/AlarmPopup.h"

namespace arena_test {

using Reply = engine::testkit::ScriptedReply;

enum class Arena { Vs, Pure };
enum class Mode { Local, World };

inline const char* nameOf(Arena a) { return a == Arena::Vs ? "VsPopup" : "PureVsPopup"; }

// One stored opponent of the table the refresh replies leave.
struct StoredOpponent {
    std::string name;
    int level = 0;
    int rank = 0;
    std::array<int, 6> gear{};
    std::array<int, 6> plus{};
    int userIndex = 0;
    int server = 0;
    int score = 0;
};

// The arenas as a player meets them: a fresh settings store, the result scenes' pictures and
// data tables (so that a fight can start its battle), a text table of the arenas' texts (each
// message kind reads "[alarm N]"), a director at 1/59 s on a 1280 or 1520 wide window, the
// scripted game server, a silent audio engine with both sound switches on, and a player at
// level 30, stage 30, with 500 diamonds, 1,000 gold, VIP level 0 and three stored opponents.
// Below the arena runs a stand-in for the town that pushed it.
class ArenaTest : public TempSettingsStore {
public:
    static constexpr long long kNow = 1700000000;

    void SetUp() override {
        TempSettingsStore::SetUp();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(std::string(THORNVEIL_FIXTURES) + "/results");
        files.setSearchPaths({"res"});
        files.purgeCachedEntries();
        engine::HttpClient::getInstance().setTransport(http);
        http->setUnmatchedReply(Reply::ok(R"([{"return":1}])"));
        audio::AudioEngine::end();
        engine::Clock::setWallOverride(kNow);
        GameManager* manager = gm();
        manager->language = 0;
        manager->textTable = texts();
        manager->lobbyMode = 0;
        manager->liveGuildScene = nullptr;
        manager->worldPendingFight = 0;
        manager->endBattleAtStart = 0;
        manager->worldTargetServer = 0;
        manager->worldVsTicket = 0;
        manager->worldVsTicketBuy = 0;
        manager->worldPureTicket = 0;
        manager->worldPureTicketBuy = 0;
        resetPlayer();
        openWindow(1280.f);
    }

    // The player and the three stored opponents as every test starts them.
    void resetPlayer() {
        ServerWait::clear();
        save.setserverreturnvalue(0);
        save.setbackgroundsoundonoff(1);
        save.seteffectsoundonoff(1);
        save.setbackbuttoncnt(0);
        save.settutorialcnt(999);
        save.setmainlv(30);
        save.setnowstage(30);
        save.setmygoldvalue(1000.0);
        save.setmydiavalue(500);
        save.setmyvippoint(0);
        save.setvscooltime(0);
        save.settimeover(0);
        save.setalarmcnt(0);
        save.setalarmnew(0);
        save.setalarmremove(0);
        save.setpurevscooltime(0);
        save.setvsnowrank(40);
        save.setvsbest(25);
        save.setpurenowrank(41);
        save.setpurebest(26);
        for (const ContentsType t : {CONTENTS_ARENA, CONTENTS_PURE_ARENA}) {
            save.settodaycontentsuse(t, 5);
            save.settodaycontentsbuyonoff(t, 0);
        }
        // In-memory values first: they outlive a test like the process's GameManager.
        for (int k = 1; k <= 5; ++k) {
            save.setskilllv(k, 1);
            for (int j = 0; j < 6; ++j) save.setskilllunonoff(k, j, 0);
            save.setserverskillupcnt(k - 1, 0);
        }
        for (int s = 0; s < 11; ++s) {
            save.setserverganghwa(s, 0);
            save.setrecsangdegear(s, 0);
        }
        save.setwhatitemgearing1(1);
        save.setwhatitemgearing2(2);
        save.setwhatitemgearing3(3);
        for (auto set : {&SaveData::setwhatitemgearing4, &SaveData::setwhatitemgearing5, &SaveData::setwhatitemgearing6,
                         &SaveData::setwhatitemgearing7, &SaveData::setwhatitemgearing8, &SaveData::setwhatitemgearing9,
                         &SaveData::setwhatitemgearing10, &SaveData::setwhatitemgearing11}) {
            (save.*set)(0);
        }
        storeOpponents({StoredOpponent{"Alder", 31, 38, {6, 7, 8, 9, 10, 11}, {}, 1001, 4, 5100},
                        StoredOpponent{"Briar", 32, 39, {12, 13, 14, 15, 16, 17}, {1, 1, 1, 1, 1, 1}, 1002, 5, 5200},
                        StoredOpponent{"Cobalt", 33, 42, {18, 19, 20, 21, 22, 23}, {}, 1003, 6, 5300}});
    }

    void TearDown() override {
        m_harness.reset();
        while (engine::MainThreadQueue::instance().drain() > 0) {
        }
        audio::AudioEngine::end();
        engine::Clock::setWallOverride(std::nullopt);
        GameManager* manager = gm();
        manager->lobbyMode = 0;
        manager->liveGuildScene = nullptr;
        manager->worldPendingFight = 0;
        manager->endBattleAtStart = 0;
        manager->winWidthOffset = 0;
        TempSettingsStore::TearDown();
    }

    static GameManager* gm() { return GameManager::getInstance(); }
    engine::testkit::Harness& h() const { return *m_harness; }

    // A window of this design width, running the stand-in for the town.
    void openWindow(float width) {
        openTestWindow(m_harness, width);
        town = engine::Scene::create();
        town->setName("MainScene");
        m_harness->run(town);
    }

    void storeOpponents(const std::vector<StoredOpponent>& opponents) {
        for (int i = 0; i < 3; ++i) {
            const StoredOpponent o = i < static_cast<int>(opponents.size()) ? opponents[i] : StoredOpponent{};
            store().setString("vspurerefreshid" + std::to_string(i), o.name);
            save.setsendvspuregear(3, i, o.level);
            save.setsendvspuregear(4, i, o.rank);
            for (int s = 0; s < 6; ++s) {
                save.setsendvspuregear(i, s, o.gear[s]);
                save.setsendvspuregear(5 + i, s, o.plus[s]);
            }
            save.setsendvspuregear(8, i, o.userIndex);
            save.setsendvspuregear(9, i, o.server);
            save.setsendvspuregear(10, i, o.score);
        }
    }

    // The arena as the town opens it (pushed, back marker 1) or as a result scene does (the
    // result replaced by it, back marker 0); its entry has run and `frames` frames after it, or
    // without `frames` the frames that make the opponents' cards (the cover still up).
    ArenaScreen* open(Arena arena, bool pushed = true, int frames = 0) {
        save.setvspurebackbuttononoff(pushed ? 1 : 0);
        ArenaScreen* screen = arena == Arena::Vs ? static_cast<ArenaScreen*>(VsPopup::createScene())
                                                 : static_cast<ArenaScreen*>(PureVsPopup::createScene());
        EXPECT_NE(screen, nullptr);
        if (!screen) return nullptr;
        if (pushed) {
            engine::Director::getInstance()->pushScene(screen);
        } else {
            engine::Director::getInstance()->replaceScene(screen);
        }
        if (frames > 0) {
            h().step(frames);
        } else {
            h().step();
            stepUntilCardsMade(screen);
        }
        EXPECT_EQ(h().scene(), screen);
        return screen;
    }
    // The frames that make the opponents' cards still to make (none once they are).
    void stepUntilCardsMade(ArenaScreen* screen) {
        EXPECT_TRUE(h().stepUntil([screen] { return screen->isBuilt(); }, 3)) << "the cards were never made";
    }

    // ---- input in design points of the arena (the touch goes to the window)
    float offset() const { return static_cast<float>(gm()->winWidthOffset); }
    void tap(float x, float y) { h().touch(x + offset(), y); }
    void down(float x, float y) { h().touchDown(x + offset(), y); }
    void move(float x, float y) { h().touchMove(x + offset(), y); }
    void up(float x, float y) { h().touchUp(x + offset(), y); }

    // ---- the game server
    static std::string page(const std::string& path) { return ServerAddresses::gameServerBase() + "/" + path + ".php"; }
    void answer(const std::string& path, const std::string& body, int times = -1) {
        http->on(engine::HttpMethod::POST, page(path), Reply::ok(body), times);
    }
    std::size_t sent(const std::string& path) const { return http->requestsTo(page(path)).size(); }
    // The last body sent to a page, without the head every request carries.
    std::string lastBody(const std::string& path) const {
        const auto requests = http->requestsTo(page(path));
        if (requests.empty()) return "(nothing sent)";
        const std::string& body = requests.back().body;
        const std::size_t mark = body.find("uniid=");
        const std::size_t amp = mark == std::string::npos ? std::string::npos : body.find('&', mark);
        return amp == std::string::npos ? body : body.substr(amp + 1);
    }
    // Runs frames until the wait is over.
    bool finishWaits(int limit = 240) {
        h().step();
        const bool done = h().stepUntil([this] { return save.getwhatserverloading() == 0; }, limit);
        // The runner leaves on its next frame; an overlay the reply asked for is made over the
        // frames after it, while the screen stands still.
        for (int frame = 0; frame < 2; ++frame) {
            h().step();
            h().stepUntil([] { return !engine::Director::getInstance()->isBuildingOverFrames(); }, 20);
        }
        return done;
    }

    // ---- what the player sees
    bool sees(const std::string& text) const { return h().showsText(text); }
    static std::string message(int kind) { return "[alarm " + std::to_string(kind) + "]"; }
    // A banner of the kind shows (kinds that share a key show the same text).
    bool showsMessage(int kind) const {
        const std::string key = AlarmKind::keyOf(kind);
        const std::string text = key.empty() ? std::string() : gm()->getLanguageString(key);
        if (text.empty()) return false;
        for (AlarmPopup* banner : h().findAllOf<AlarmPopup>()) {
            for (engine::Label* label : h().findAllOf<engine::Label>(banner)) {
                if (label->getString() == text) return true;
            }
        }
        return false;
    }
    // A gear viewer of this class is open over the arena (at world (x-offset, 0)).
    bool viewerOpen(const std::string& viewer) const {
        for (engine::Node* node : h().findAllByType(viewer)) {
            if (node->convertToWorldSpace(engine::Vec2(0.f, 0.f)) == engine::Vec2(offset(), 0.f)) return true;
        }
        return false;
    }
    bool anyViewerOpen() const {
        return !h().findAllByType("BookGearInformationPopup2").empty() ||
               !h().findAllByType("BookGearInformationPopup3").empty();
    }
    void closeViewers() const {
        for (const char* viewer : {"BookGearInformationPopup2", "BookGearInformationPopup3"}) {
            for (engine::Node* node : h().findAllByType(viewer)) node->removeFromParent();
        }
    }
    // A screen in the game that the arena opened over itself.
    bool opened(const std::string& screen) const { return h().findByName(screen) != nullptr; }
    bool named(const std::string& caller, const std::string& screen) const {
        return h().logContains("!!!! " + caller + " -> " + screen + ": not in the game yet") ||
               h().logContains("!!!! " + caller + " -> " + screen + " (");
    }
    static std::size_t played(const std::string& file) {
        const std::vector<std::string> all = effectsPlayed();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), file));
    }
    static std::string picture(const engine::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
    }

    // The arenas' texts; a message kind's key reads "[alarm N]", formats carry "%s" or "%d".
    static Json::Value texts() {
        Json::Value table(Json::objectValue);
        auto put = [&table](const std::string& key, const std::string& text) {
            table[key]["en"] = text;
            table[key]["cn"] = text;
        };
        for (int kind = 1; kind <= 210; ++kind) {
            const std::string key = AlarmKind::keyOf(kind);
            if (!key.empty() && !table.isMember(key)) put(key, message(kind));
        }
        const std::pair<const char*, const char*> words[] = {
            {"globalstr163", "Arena"},          {"globalstr164", "Pure Arena"},
            {"globalstr1968", "World Arena"},   {"globalstr1969", "World Pure Arena"},
            {"globalstr1966", "World score"},   {"globalstr1970", "World pure score"},
            {"globalstr1207", "Rank"},          {"globalstr1375", "Best rank"},
            {"globalstr1373", "Power"},         {"globalstr1374", "Skill power"},
            {"globalstr1251", "Ranking"},       {"globalstr1376", "Fight"},
            {"globalstr1377", "No opponent"},   {"globalstr1121", "Records"},
            {"globalstr1160", "Stage 10"},      {"globalstr1180", "Stage 20"},
            {"globalstr1161", "Stage 26"},      {"globalstr831", "No skills"},
            {"globalstr1295", "No. %s"},        {"globalstr174", "Rank %s"},
            {"globalstr1967", "Server %s"},     {"globalstr684", "Unranked"},
            {"globalstr1340", "Refresh"},       {"globalstr828", "Refresh in %d"},
            {"globalstr1338", "Buy an entry"},  {"globalstr1389", "Sold out"},
            {"globalstr1369", "Raise your VIP"}, {"globalstr829", "Ready to fight"},
            {"globalstr830", "Next fight in %d s"},
            {"globalstr708", "Arena help"},     {"globalstr709", "Entries reset at %s"},
            {"globalstr714", "Pure help"},      {"globalstr715", "Pure entries reset at %s"},
            {"globalstr1953", "World help"},    {"globalstr1954", "World entries reset at %s"},
        };
        for (const auto& [key, text] : words) put(key, text);
        return table;
    }

    SaveData save;
    std::shared_ptr<engine::testkit::ScriptedHttpTransport> http =
        std::make_shared<engine::testkit::ScriptedHttpTransport>();
    engine::Scene* town = nullptr;

private:
    std::unique_ptr<engine::testkit::Harness> m_harness;
};

}  // namespace arena_test
