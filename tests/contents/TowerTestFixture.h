/*
 * Gives the tower scene's tests a complete small game to run in, rebuilt for each test and undone
 * after it. SetUp resets process-wide state (game manager, HTTP client, audio, clock) before it
 * opens the window, and TearDown destroys the window first and then clears that state, so one test
 * does not leak into the next. A test usually scripts replies with answer, writes its tables,
 * opens the tower, touches points and steps frames, then reads labels, frames, banners or sent
 * requests. Tests reach the scene through node tags and the server through the scripted transport
 * they share with the HTTP client.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "audio/AudioEngine.h"
#include "contents/MuhanTopScene.h"
#include "core/BattleMonsterManager.h"
#include "core/GameManager.h"
#include "core/RewardManager.h"
#include "core/SaveData.h"
#include "core/TableTestSupport.h"
#include "core/TempSettingsStore.h"
#include "engine/base/Clock.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/resources/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Scene.h"
#include "net/ReturnpostApi.h"
#include "net/ServerAddresses.h"
#include "net/ServerWait.h"
#include "net/TowerRewardRoll.h"
#include "support/EffectsPlayed.h"
#include "support/TestWindow.h"
#include "testing/Harness.h"
#include "testing/ScriptedHttpTransport.h"
#include "ui/AlarmPopup.h"

namespace tower_test {

using Reply = engine::testkit::ScriptedReply;

// One row of the monster table (kind 1 unless given).
struct Opponent {
    int floor;
    int wave = 1;
    std::string monster;
    int helmet = 0, dress = 0, weapon = 0, pet = 0, dragon = 0;
    int kind = 1;
};

// One row of the reward table (the tower's kind 1 unless given).
struct Reward {
    int floor;
    int item;
    int index = 0;
    int min = 1;
    int max = 1;
    int dungeon = 1;
};

// The tower scene as a player meets it: a fresh settings store, a resource folder of the test's
// own with the test skeletons under the game's paths and the enciphered monster and reward tables
// the test writes, the tower's picture sizes, a text table in which every key reads as itself
// (the floor and reward texts carry their placeholders), a director at 1/59 s on a 1280 or 1520
// wide window running an empty scene that stands for the town, the scripted game server (every
// page answers a plain success unless told otherwise) and a silent audio engine. The player
// stands on floor 1 with 5 tickets and 3 sweep tickets.
class TowerTest : public TempSettingsStore {
protected:
    void SetUp() override {
        TempSettingsStore::SetUp();
        // The fixture skeletons have plain names, while the copies take the paths in the first
        // half of each pair: skeletons/monster.json becomes MainScene/monstermossback.json in the
        // test's folder.
        const std::string skeletons = std::string(THORNVEIL_FIXTURES) + "/skeletons/";
        for (const auto& [game, fixture] : {std::pair{"MainScene/fighter", "fighter"}, std::pair{"MainScene/pet", "pet"},
                                            std::pair{"MainScene/monstermossback", "monster"}}) {
            for (const char* ext : {".json", ".atlas"}) {
                const std::filesystem::path path = std::filesystem::path(folder.path()) / (std::string(game) + ext);
                std::filesystem::create_directories(path.parent_path());
                std::filesystem::copy_file(skeletons + fixture + ext, path);
            }
        }
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(folder.path());
        files.setSearchPaths({std::string(THORNVEIL_FIXTURES) + "/contents/res"});
        // The file utilities are one shared instance, so lookups remembered from an earlier test
        // could still point into that test's folder.
        files.purgeCachedEntries();
        GameManager* manager = gm();
        // Goes with writeTables, which stores its tables through writeSealed. TearDown puts the
        // flag back to 0 for tests that read plain tables.
        manager->cipheredTables = 1;
        // The transport is shared: the client sends through it while the test keeps the same
        // object to script replies and count requests.
        engine::HttpClient::getInstance().setTransport(http);
        http->setUnmatchedReply(Reply::ok(R"([{"return":1}])"));
        audio::AudioEngine::end();
        // A fixed wall clock keeps time-dependent results the same on each run. TearDown lifts it
        // with nullopt.
        engine::Clock::setWallOverride(1700000000);
        ReturnpostApi::attachToGameManager();
        manager->language = 0;
        manager->textTable = texts();
        manager->lobbyMode = 0;
        manager->liveMainScene = nullptr;
        manager->towerSceneOpen = 0;
        manager->towerAutoRepeat = 0;
        manager->towerSweepMode = 0;
        manager->periodicEventGoods = 0;
        TowerRewardRoll::settle(TowerRewardRoll::Report::Battle);
        TowerRewardRoll::settle(TowerRewardRoll::Report::Sweep);
        RewardManager::getInstance()->ClientRewardClear();
        ServerWait::clear();
        savedata.setserverreturnvalue(0);
        savedata.seteffectsoundonoff(1);
        savedata.setbackgroundsoundonoff(1);
        savedata.setbackbuttoncnt(0);
        savedata.setalarmcnt(0);
        savedata.setmainvaluenew(0);
        savedata.setmyticketvalue(5, false);
        savedata.setmysotangvalue(3);
        savedata.settutorialcnt(999);
        savedata.setnowstage(45);
        // Comes last, so that the director and the empty scene start with the settings and manager
        // fields above already in place.
        openWindow(1280.f);
    }

    void TearDown() override {
        // Cleared before the harness goes, so the manager does not keep a pointer to a scene that
        // is destroyed with it.
        gm()->liveMainScene = nullptr;
        harness.reset();
        // Repeats until a drain reports nothing run, because a task run by one drain may queue
        // another.
        while (engine::MainThreadQueue::instance().drain() > 0) {
        }
        BattleMonsterManager::getInstance()->erase();
        RewardManager::getInstance()->erase();
        RewardManager::getInstance()->ClientRewardClear();
        TowerRewardRoll::settle(TowerRewardRoll::Report::Battle);
        TowerRewardRoll::settle(TowerRewardRoll::Report::Sweep);
        audio::AudioEngine::end();
        engine::Clock::setWallOverride(std::nullopt);
        gm()->cipheredTables = 0;
        // These two are shared through the manager, and a test may have opened the 1520 window.
        // Without the reset, later tests would compute their positions for the wrong width.
        gm()->winWidth = 1280;
        gm()->winWidthOffset = 0;
        TempSettingsStore::TearDown();
    }

    // SetUp calls this with 1280. A test may call it again for another width, which sets up the
    // harness anew and makes below point to the new empty scene, so a pointer copied from below
    // earlier is out of date.
    void openWindow(float width) {
        savedata.setalarmnew(0);
        savedata.setalarmremove(0);
        openTestWindow(harness, width);
        below = engine::Scene::create();
        below->setName("BelowScene");
        harness->run(below);
    }

    // ---- the tables
    void writeTables(const std::vector<Opponent>& opponents, const std::vector<Reward>& rewards) const {
        // The JSON is put together by hand and monster names go in unescaped, so they must hold no
        // quotes or backslashes. SetUp does not call this: a test that needs tables of its own
        // must.
        std::string monsters = R"({"MonsterList":[{"monster":[)";
        for (size_t i = 0; i < opponents.size(); ++i) {
            const Opponent& o = opponents[i];
            // The comma goes before each record except the first, so an empty vector still gives a
            // valid empty array.
            if (i > 0) monsters += ',';
            // Opponent{12, 2, "mossback"} becomes nKind 1, nStage 12, nWave 2, strMonster
            // "mossback" and zeros for the equipment. Health and attack are the same for each
            // opponent.
            monsters += "{\"nKind\":" + std::to_string(o.kind) + ",\"nStage\":" + std::to_string(o.floor) +
                        ",\"nWave\":" + std::to_string(o.wave) + ",\"strMonster\":\"" + o.monster +
                        "\",\"nHelmet\":" + std::to_string(o.helmet) + ",\"nDress\":" + std::to_string(o.dress) +
                        ",\"nWepon\":" + std::to_string(o.weapon) + ",\"nPet\":" + std::to_string(o.pet) +
                        ",\"nDragonType\":" + std::to_string(o.dragon) + ",\"dHp\":100,\"nAtt\":1}";
        }
        monsters += "]}]}";
        std::string table = R"({"RewardList":[{"Reward":[)";
        for (size_t i = 0; i < rewards.size(); ++i) {
            const Reward& r = rewards[i];
            if (i > 0) table += ',';
            // Reward{3, 7} becomes nDungeonKind 1, nStage 3, nItem 7, nItemIndex 0, nMin 1 and
            // nMax 1. The percentage is fixed at 0.
            table += "{\"nDungeonKind\":" + std::to_string(r.dungeon) + ",\"nStage\":" + std::to_string(r.floor) +
                     ",\"nItem\":" + std::to_string(r.item) + ",\"nItemIndex\":" + std::to_string(r.index) +
                     ",\"nMin\":" + std::to_string(r.min) + ",\"nMax\":" + std::to_string(r.max) + ",\"nPercent\":0}";
        }
        table += "]}]}";
        folder.writeSealed("Button/_plugin.txt", monsters);
        folder.writeSealed("Button/_plugin2.txt", table);
    }
    // A monster opponent on each of these floors.
    static std::vector<Opponent> monstersOn(std::initializer_list<int> floors) {
        std::vector<Opponent> out;
        // Wave 1 of each floor, with the monster name whose skeleton SetUp copies. The list {1, 3}
        // leaves floor 2 without a record.
        for (int f : floors) out.push_back(Opponent{f, 1, "mossback"});
        return out;
    }

    // ---- the scene
    // Pushed over the town as the town's tower building pushes it; one frame run.
    MuhanTopScene* openTower() {
        gm()->towerSceneOpen = 1;
        MuhanTopScene* tower = MuhanTopScene::createScene();
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // here and the null is returned by hand. Callers should check it before going on.
        EXPECT_NE(tower, nullptr);
        if (!tower) return nullptr;
        h().director().pushScene(tower);
        h().step();
        return tower;
    }
    // A touch at a design point of the tower (the wide-screen offset added).
    void touchAt(float x, float y) { h().touch(x + offset(), y); }
    // Down, move and up are separate so that a test can step frames between them, as a drag needs.
    // The offset goes on x alone.
    void touchDownAt(float x, float y) { h().touchDown(x + offset(), y); }
    void touchMoveAt(float x, float y) { h().touchMove(x + offset(), y); }
    void touchUpAt(float x, float y) { h().touchUp(x + offset(), y); }

    // Null when the reward menu is absent or holds no child for this index. Index 2 looks for the
    // tag kFirstFrameTag + 2.
    engine::Node* frame(MuhanTopScene* tower, int index) const {
        engine::Node* menu = tower->getChildByTag(MuhanTopScene::kRewardMenuTag);
        return menu ? menu->getChildByTag(MuhanTopScene::kFirstFrameTag + index) : nullptr;
    }
    // The picture in a reward frame ("" when the frame holds nothing, "-" for a sprite without one).
    std::string framePicture(MuhanTopScene* tower, int index) const;
    // The centre of a reward frame in window points.
    engine::Vec2 frameCentre(MuhanTopScene* tower, int index) const {
        // The frame must exist here, since its box is read without a check.
        engine::Node* f = frame(tower, index);
        const engine::Rect box = f->getBoundingBox();
        // The offset is already in this point, so pass it to h().touch. Through touchAt it would
        // be added twice.
        return engine::Vec2(box.getMidX() + offset(), box.getMidY());
    }
    std::string labelText(MuhanTopScene* tower, int tag) const {
        // A cast of null gives null, so a missing child and a child that is no label both read
        // "(none)". A label with empty text reads "" instead.
        auto* label = dynamic_cast<engine::Label*>(tower->getChildByTag(tag));
        return label ? label->getString() : std::string("(none)");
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
    std::size_t sent(const std::string& path) const { return http->requestsTo(page(path)).size(); }
    std::vector<std::string> bodiesOf(const std::string& path) const {
        std::vector<std::string> out;
        for (const auto& r : http->requestsTo(page(path))) out.push_back(r.body);
        return out;
    }
    bool settle(int limit = 240) {
        // One frame runs before the flag is looked at. Otherwise a request that starts in the next
        // frame would be missed, as the flag would still be 0 and the wait would end at once.
        h().step();
        return h().stepUntil([this] { return savedata.getwhatserverloading() == 0; }, limit);
    }

    // ---- messages
    std::vector<std::string> bannerTexts() const {
        // The texts of all popups go into one flat list. A popup with two labels adds two entries,
        // so count popups with banners() and not by this list's size.
        std::vector<std::string> out;
        for (AlarmPopup* banner : h().findAllOf<AlarmPopup>())
            for (engine::Label* label : h().findAllOf<engine::Label>(banner)) out.push_back(label->getString());
        return out;
    }
    // A numbered message shows (its text key reads as itself: kind 44 is "globalstr45").
    bool showsAlarm(int kind) const {
        // Three kinds do not follow the kind + 1 rule: 161 reads globalstr1737, 162 reads
        // globalstr1745 and 191 reads globalstr1972. The whole label must match, which works
        // because texts() leaves these keys reading as themselves.
        const std::string text = "globalstr" + std::to_string(kind == 191 ? 1972 : kind == 161 ? 1737 : kind == 162 ? 1745 : kind + 1);
        const auto all = bannerTexts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    std::size_t banners() const { return h().findAllOf<AlarmPopup>().size(); }

    static Json::Value texts() {
        Json::Value table(Json::objectValue);
        for (int n = 1; n <= 2100; ++n) {
            const std::string key = "globalstr" + std::to_string(n);
            table[key]["en"] = key;
        }
        // From here on the entries replace ones the loop above has written, so they must stay
        // after it. Formatted with 12, this one reads "F12".
        table["globalstr1743"]["en"] = "F%d";
        // Amount only; index and amount; star and amount; a material's name and amount.
        for (int n : {1801, 1802, 1803, 1804, 1805}) table["globalstr" + std::to_string(n)]["en"] = "t" + std::to_string(n) + " x%d";
        // With index 3 and amount 2, key 1806 reads "t1806 #3 x2". The number after the t lets a
        // test tell which text was chosen.
        for (int n : {1794, 1806, 1808, 1809}) table["globalstr" + std::to_string(n)]["en"] = "t" + std::to_string(n) + " #%d x%d";
        for (int n = 1795; n <= 1800; ++n) table["globalstr" + std::to_string(n)]["en"] = "t" + std::to_string(n) + " %d* x%d";
        table["globalstr1807"]["en"] = "t1807 %s x%d";
        for (int n = 1; n <= 35; ++n) table["material" + std::to_string(n)]["en"] = "mat" + std::to_string(n);
        return table;
    }

    table_test::TableFolder folder;
    std::shared_ptr<engine::testkit::ScriptedHttpTransport> http =
        std::make_shared<engine::testkit::ScriptedHttpTransport>();
    std::unique_ptr<engine::testkit::Harness> harness;
    SaveData savedata;
    // Not owned by the fixture, and replaced by each openWindow.
    engine::Scene* below = nullptr;
};

// Answers "(no frame)" when the index has no frame or the node there is not a menu item with
// images, which a test can tell from an empty frame.
inline std::string TowerTest::framePicture(MuhanTopScene* tower, int index) const {
    auto* f = dynamic_cast<engine::MenuItemSprite*>(frame(tower, index));
    if (!f) return "(no frame)";
    for (engine::Node* child : f->getChildren()) {
        // The button's own state images are children too and would otherwise be taken for the
        // reward picture.
        if (child == f->getNormalImage() || child == f->getSelectedImage() || child == f->getDisabledImage()) continue;
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
            return sprite->getTexture() ? sprite->getTexture()->getPath() : "-";
        }
    }
    return "";
}

}  // namespace tower_test
