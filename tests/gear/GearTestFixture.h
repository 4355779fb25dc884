#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <json/value.h>
#include <json/writer.h>

#include "audio/AudioEngine.h"
#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/TempSettingsStore.h"
#include "engine/base/Clock.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/director/Director.h"
#include "engine/extension/ScrollView.h"
#include "engine/network/HttpClient.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "gear/GearScene.h"
#include "net/ReturnpostApi.h"
#include "net/ServerAddresses.h"
#include "net/ServerLoadingPopup.h"
#include "net/ServerWait.h"
#include "shop/GoldBuyPopup.h"
#include "support/EffectsPlayed.h"
#include "support/PlainSuccess.h"
#include "support/TestWindow.h"
#include "support/WornGear.h"
#include "testing/Harness.h"
#include "testing/ScriptedHttpTransport.h"
#include "testing/TemporaryDirectory.h"
#include "ui/AlarmPopup.h"

namespace gear_test {

using Reply = engine::testkit::ScriptedReply;

// One owned entry of a gear-list reply.
struct Owned {
    int uid = 0;
    int code = 0;
    int level = 0;
    int seen = 1;  // the reply's "new": 0 marks a new entry
};

// A "gear2" reply in the server's layout: entries, new marks, the count (the number of entries
// unless given), +levels, the active preset and the preset uids.
inline std::string gearReply(const std::vector<Owned>& owned, int count = -1, const std::vector<int>& presets = {},
                             int active = 0) {
    Json::Value codes(Json::objectValue);
    Json::Value marks(Json::objectValue);
    Json::Value levels(Json::objectValue);
    for (std::size_t j = 0; j < owned.size(); ++j) {
        const std::string n = std::to_string(j);
        codes["gearindex" + n] = owned[j].uid;
        codes["gearlist" + n] = owned[j].code;
        marks["new" + n] = owned[j].seen;
        levels["ganghwalist" + n] = owned[j].level;
    }
    Json::Value total(Json::objectValue);
    total["count"] = count < 0 ? static_cast<int>(owned.size()) : count;
    Json::Value num(Json::objectValue);
    num["num"] = active;
    Json::Value held(Json::objectValue);
    for (std::size_t n = 0; n < presets.size(); ++n) held["presetindex" + std::to_string(n)] = presets[n];
    Json::Value root(Json::arrayValue);
    for (const Json::Value* element : {&codes, &marks, &total, &levels}) root.append(*element);
    root.append(Json::Value(Json::objectValue));
    root.append(num);
    root.append(held);
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, root);
}

// n entries of one code with uids from `firstUid` on.
inline std::vector<Owned> ownedOf(int n, int code, int firstUid = 1000) {
    std::vector<Owned> out;
    for (int i = 0; i < n; ++i) out.push_back(Owned{firstUid + i, code, 0, 1});
    return out;
}

// The equipment screen as a player meets it: a fresh settings store, the screen's picture sizes,
// crystal rows of its own and the fighter skeleton, a text table in which every key reads as
// itself (a few formats carry placeholders), a director at 1/59 s on a 1280 or 1520 wide window
// running a stand-in for the town, the scripted game server and a silent audio engine. A finished
// tutorial, level 30, stage 30, and nothing worn, owned or handed over.
class GearTest : public TempSettingsStore {
public:
    void SetUp() override {
        TempSettingsStore::SetUp();
        engine::Clock::setWallOverride(1700000000);
        const std::string fixtures = THORNVEIL_FIXTURES;
        const std::filesystem::path skeleton = m_resources.file("MainScene/fighter.json");
        std::filesystem::create_directories(skeleton.parent_path());
        std::filesystem::create_directories(m_resources.file("Button"));
        std::filesystem::copy_file(fixtures + "/skeletons/fighter.json", skeleton);
        std::filesystem::copy_file(fixtures + "/skeletons/fighter.atlas", m_resources.file("MainScene/fighter.atlas"));
        // The crystal rows the screen's tests use, as the developer table.
        std::ofstream(m_resources.file("Button/__CristalList.json")) << R"({"CristalList": [{"Cristal": [
            {"nAb": 1, "nStep": 24, "nGang0": 5, "nGang1": 6, "nGang2": 7, "nGang3": 8, "nGang4": 9, "nGang5": 10},
            {"nAb": 2, "nStep": 7, "nGang0": 10, "nGang1": 20, "nGang2": 30, "nGang3": 40},
            {"nAb": 3, "nStep": 1, "nGang0": 1, "nGang1": 2},
            {"nAb": 4, "nStep": 3, "nGang0": 4, "nGang1": 8},
            {"nAb": 5, "nStep": 3, "nGang0": 6, "nGang1": 12}]}]})";
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(m_resources.path());
        files.setSearchPaths({fixtures + "/gear/res"});
        files.purgeCachedEntries();
        engine::HttpClient::getInstance().setTransport(http);
        audio::AudioEngine::end();
        openWindow(1280.f);
        ReturnpostApi::attachToGameManager();

        GameManager* manager = gm();
        manager->language = 0;
        manager->textTable = texts();
        manager->cipheredTables = 0;
        manager->activePreset = 0;
        manager->presetGearUids.clear();
        manager->cristalSeparated = 0;
        manager->presetAppliedNotice = 0;
        manager->selectedGearUid = 0;
        manager->equippedCristalUid = 0;
        manager->selectedIsEquipped = 0;
        manager->equipInProgress = 0;
        manager->worldGuildState = 0;
        for (int i = 0; i < 3; ++i) {
            manager->myGuildBuff[i] = 0;
            manager->shownGuildBuff[i] = 0;
        }
        CristalManager::getInstance()->createList();

        ServerWait::clear();
        save.setbackgroundsoundonoff(1);
        save.seteffectsoundonoff(1);
        save.setbackbuttoncnt(0);
        save.settutorialcnt(999);
        save.setmainlv(30);
        save.setnowstage(30);
        save.setmygoldvalue(1000.0);
        save.setmydiavalue(100);
        for (int slot = 1; slot <= 11; ++slot) {
            wearOn(save, slot, 0);
            save.setserverganghwa(slot - 1, 0);
        }
        for (int j = 0; j < GearScene::kCells; ++j) {
            for (int row = 0; row < 3; ++row) save.setrechavegear(row, j, 0);
            save.set_uid_gear(j, 0);
        }
        save.setrecgearcount(0);
        for (int k = 1; k <= 5; ++k) {
            save.setskilllv(k, 1);
            for (int j = 0; j < 6; ++j) save.setskilllunonoff(k, j, 0);
            save.setserverskillupcnt(k - 1, 1);
        }
        http->setUnmatchedReply(Reply::ok(kPlainSuccess));
    }

    void TearDown() override {
        m_harness.reset();
        CristalManager::getInstance()->erase();
        gm()->cipheredTables = 1;
        while (engine::MainThreadQueue::instance().drain() > 0) {
        }
        audio::AudioEngine::end();
        engine::HttpClient::getInstance().setTransport(nullptr);
        engine::Clock::setWallOverride(std::nullopt);
        TempSettingsStore::TearDown();
    }

    static GameManager* gm() { return GameManager::getInstance(); }
    engine::testkit::Harness& h() const { return *m_harness; }

    // A window of this design width, running the town's stand-in.
    void openWindow(float width) {
        openTestWindow(m_harness, width);
        town = engine::Scene::create();
        town->setName("TownStandIn");
        m_harness->run(town);
    }

    // ---- the game server
    static std::string page(const std::string& path) { return ServerAddresses::gameServerBase() + "/" + path + ".php"; }
    void answer(const std::string& path, Reply reply, int times = -1) {
        http->on(engine::HttpMethod::POST, page(path), std::move(reply), times);
    }
    std::size_t sent(const std::string& path) const { return http->requestsTo(page(path)).size(); }
    std::string lastBody(const std::string& path) const {
        const auto requests = http->requestsTo(page(path));
        return requests.empty() ? std::string() : requests.back().body;
    }

    // What an opener does first: the gear list of a category read through the request runner.
    void loadList(const std::string& reply, int category = 1) {
        answer("gear2", Reply::ok(reply), 1);
        save.setgeardeptouchcnt(category);
        ServerWait::start(29, 1);
        h().scene()->addChild(ServerLoadingPopup::create(), 100000);
        ASSERT_TRUE(h().stepUntil([this] { return save.getnowloadingcnt() >= 1; }, 120)) << "the list never came";
        ServerWait::clear();
        h().step();
    }

    // The screen on the category, pushed over the town's stand-in, with the frames run that make
    // it whole under its entry cover (or exactly `frames` frames).
    GearScene* open(int category = 1, int leaveBy = 0, int frames = -1) {
        save.setfirstgeardep(category);
        save.setgearbackbuttononoff(leaveBy);
        gear = GearScene::createScene();
        EXPECT_NE(gear, nullptr);
        engine::Director::getInstance()->pushScene(gear);
        if (frames >= 0) {
            h().step(frames);
            return gear;
        }
        h().step();
        EXPECT_TRUE(h().stepUntil([this] { return gear->isBuilt(); }, kBuildFrames)) << "the screen is made in time";
        return gear;
    }
    // The entry frame and the seven after it.
    static constexpr int kBuildFrames = 7;
    GearScene* openWith(const std::string& reply, int category = 1) {
        loadList(reply, category);
        return open(category);
    }

    // Gear lists of a category sent so far.
    int listsSent(int category) const {
        int n = 0;
        for (const auto& r : http->requestsTo(page("gear2"))) {
            n += r.body.find("category=" + std::to_string(category)) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    // Log lines holding the text.
    int logged(const std::string& text) const {
        int n = 0;
        for (const std::string& line : h().logLines()) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    // Back on the town's stand-in, nothing waiting.
    void backToTown() {
        ServerWait::clear();
        h().step();
        while (running() != "TownStandIn") {
            engine::Director::getInstance()->popScene();
            h().step();
        }
    }

    // Steps until the screen's own wait is over (or the limit runs out), and a list it brought is
    // drawn (over the frames after its reply).
    bool finishWaits(int limit = 240) {
        h().step();
        const bool done = h().stepUntil([this] { return save.getwhatserverloading() == 0; }, limit);
        h().stepUntil([] {
            auto* shown = dynamic_cast<GearScene*>(engine::Director::getInstance()->getRunningScene());
            return !shown || shown->listShown();
        }, GearScene::kMostListFrames);
        return done;
    }

    // ---- input in design points of the 1280 layout (the wide-screen offset is added here)
    float offset() const { return static_cast<float>(gm()->winWidthOffset); }
    void tap(float x, float y) {
        h().touch(x + offset(), y);
        h().step();
    }
    void press(float x, float y) { h().touchDown(x + offset(), y); }
    void move(float x, float y) { h().touchMove(x + offset(), y); }
    void lift(float x, float y) {
        h().touchUp(x + offset(), y);
        h().step();
    }

    // The day's first gold buy from the screen's gold counter at (x, y), answered: 20,000 gold for
    // 30 diamonds over the 1,000 gold and 1,000 diamonds a test starts with.
    void buyTheDaysFirstGold(float x, float y) {
        tap(x, y);
        h().step();
        ASSERT_NE(h().find<GoldBuyPopup>(), nullptr);
        answer("diause", Reply::ok(R"([{"return":1}])"), 1);
        tap(640.f, 196.f);
        h().step();
        ASSERT_TRUE(h().stepUntil([this] { return save.getwhatserverloading() == 0; }, 240));
        h().step(3);
        EXPECT_DOUBLE_EQ(save.getmygoldvalue(), 21000.0);
        EXPECT_EQ(save.getmydiavalue(), 970);
    }

    // ---- what the player sees
    std::vector<std::string> bannerTexts() const {
        std::vector<std::string> out;
        for (AlarmPopup* banner : h().findAllOf<AlarmPopup>()) {
            for (engine::Label* label : h().findAllOf<engine::Label>(banner)) out.push_back(label->getString());
        }
        return out;
    }
    std::size_t banners(const std::string& text) const {
        const std::vector<std::string> all = bannerTexts();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), text));
    }
    // The text of message kind n as the fixture's table gives it.
    static std::string kindText(int kind);
    // The popup of this tag lies on the screen (751 the gear detail popup, 999 the auxiliary
    // gear and crystal popup).
    bool popupOn(int tag) const { return gear && gear->getChildByTag(tag) != nullptr; }
    std::string running() const { return engine::Director::getInstance()->getRunningScene()->getName(); }
    static std::size_t played(const std::string& file) {
        const std::vector<std::string> all = effectsPlayed();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), file));
    }
    static std::string pictureOf(const engine::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
    }

    // Every key reads as itself, except the formats below.
    static Json::Value texts() {
        Json::Value table(Json::objectValue);
        for (int n = 1; n <= 2100; ++n) table["globalstr" + std::to_string(n)]["en"] = "globalstr" + std::to_string(n);
        for (int n = 1; n <= 175; ++n) table["itemname" + std::to_string(n)]["en"] = "itemname" + std::to_string(n);
        const std::pair<const char*, const char*> formats[] = {
            {"globalstr597", "up %s"}, {"globalstr599", "down %s"}, {"globalstr601", "owned %d"},
            {"globalstr2066", "kept %d"}, {"globalstr2067", "applied %d"},
        };
        for (const auto& [key, text] : formats) table[key]["en"] = text;
        return table;
    }

    std::shared_ptr<engine::testkit::ScriptedHttpTransport> http =
        std::make_shared<engine::testkit::ScriptedHttpTransport>();
    SaveData save;
    engine::Scene* town = nullptr;
    GearScene* gear = nullptr;

private:
    engine::testkit::TemporaryDirectory m_resources;
    std::unique_ptr<engine::testkit::Harness> m_harness;
};

inline std::string GearTest::kindText(int kind) {
    // The kinds of this screen and their keys.
    switch (kind) {
        case 70: return "globalstr71";
        case 71: return "globalstr72";
        case 108: return "globalstr113";
        case 116: return "globalstr121";
        case 117: return "globalstr122";
        case 168: return "globalstr1766";
        case 170: return "globalstr1812";
        case 35: return "globalstr37";
        case 36: return "globalstr38";
        case 37: return "globalstr39";
        case 47: return "globalstr48";
        case 61: return "globalstr62";
        case 65: return "globalstr66";
        case 69: return "globalstr70";
        case 164: return "globalstr1758";
        case 165: return "globalstr1759";
        case 166: return "globalstr1760";
        case 167: return "globalstr1761";
        case 171: return "globalstr1816";
        case 172: return "globalstr1817";
        case 176: return "globalstr1833";
        case 177: return "globalstr1834";
        case 191: return "globalstr1972";
        default: return "globalstr" + std::to_string(kind);
    }
}

}  // namespace gear_test
