#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <json/value.h>
#include <json/writer.h>

#include "audio/AudioEngine.h"
#include "core/GameManager.h"
#include "core/PlayDataFolder.h"
#include "core/SaveData.h"
#include "core/TempSettingsStore.h"
#include "engine/Engine.h"
#include "engine/network/HttpClient.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "net/ServerAddresses.h"
#include "net/ServerWait.h"
#include "support/TestWindow.h"
#include "testing/Harness.h"
#include "testing/ScriptedHttpTransport.h"
#include "testing/TemporaryDirectory.h"
#include "testing/WidgetDrivers.h"
#include "ui/AlarmKind.h"
#include "ui/AlarmPopup.h"

namespace guild_test {

using Reply = engine::testkit::ScriptedReply;

// One buff of the guild table: its name key and its levels as (needGold, stat).
struct Buff {
    std::string nameKey;
    std::vector<std::pair<int, int>> levels;
    int maxUpgrade = 5;
};

// One shop row of the guild table.
struct ShopRow {
    std::string nameKey;
    int contentType = 0;
    int rewardCount = 0;
    int openLevel = 1;
    int needPoint = 0;
};

// The guild's economy screens as the panel and the hub leave them: a settings store and a
// resource folder of their own whose "playData.json" each test writes (the small table below by
// default), a text table of readable words (each message kind reads "[alarm N]"), a director at
// 1/59 s on a 1280-wide window running a stand-in for the hub, the scripted game server (every
// page answers [{"return":1}] unless told) and a silent audio engine with the sounds on.
//
// The default table: three buffs, each with levels at 1,000,000, 3,000,000 and 6,000,000 gold
// adding 2 % each (maxUpgrade 5); guild levels 1 to 3 with member limits 20, 25, 32 and level
// marks 1000, 3000, 6000; a day cap of 100,000; two shop rows per town.
class GuildEconomyTest : public PlayDataFolder {
public:
    void SetUp() override {
        PlayDataFolder::SetUp();
        // The bar's fill is 600 wide, so that its cut and its markers land on whole points.
        std::ofstream(folder.file("sizes.txt")) << "Ingame/hpbar.png 600 37\nIngame/hpbarframe.png 632 60\n";
        engine::TextureCache::getInstance().removeAllTextures();
        engine::HttpClient::getInstance().setTransport(http);
        http->setUnmatchedReply(Reply::ok(R"([{"return":1}])"));
        audio::AudioEngine::end();
        resetShared();
        gm()->textTable = texts();
        writeTable(table());
        openTestWindow(harness, 1280.f);
        hub = engine::Scene::create();
        hub->setName("GuildScene");
        harness->run(hub);
        harness->step();
    }

    void TearDown() override {
        engine::testkit::closeKeyboard();
        harness.reset();
        while (engine::MainThreadQueue::instance().drain() > 0) {
        }
        audio::AudioEngine::end();
        resetShared();
        gm()->winWidthOffset = 0;
        engine::FileUtils::getInstance().purgeCachedEntries();
        TempSettingsStore::TearDown();
    }

    // The shared values the guild screens read and write, as a fresh start leaves them.
    void resetShared() {
        GameManager* m = gm();
        m->language = 0;
        m->lobbyMode = 0;
        m->liveGuildScene = nullptr;
        m->liveGuildInfoPopup = nullptr;
        m->guildLevel = 1;
        m->guildSecondArg = 0;
        m->guildTargetUser = 0;
        m->guildReplyValue = 0;
        m->guildContext = 0;
        m->guildSelectIndex = 0;
        m->currentServerTime = 0;
        m->remainInitTime12 = 0;
        m->balanceChanged = 0;
        m->worldGuildPoint = 0;
        m->dollDonationPool = 0;
        m->dollAttackLevel = m->dollDefenceLevel = m->dollHpLevel = 0;
        m->dollAttackIncrement = m->dollDefenceIncrement = m->dollHpIncrement = 0;
        m->dollAttackUpgradeCost = m->dollDefenceUpgradeCost = m->dollHpUpgradeCost = 0;
        ServerWait::clear();
        save.setserverreturnvalue(0);
        save.setbackbuttoncnt(0);
        save.setbackgroundsoundonoff(1);
        save.seteffectsoundonoff(1);
        save.setmygoldvalue(0.0);
        save.setalarmcnt(0);
        save.setalarmnew(0);
        save.setalarmremove(0);
    }

    static GameManager* gm() { return GameManager::getInstance(); }
    engine::testkit::Harness& h() const { return *harness; }

    // ---- the guild table
    static std::vector<Buff> threeBuffs() {
        const std::vector<std::pair<int, int>> levels = {{1000000, 2}, {3000000, 2}, {6000000, 2}};
        return {{"buffAttack", levels}, {"buffDefence", levels}, {"buffLife", levels}};
    }
    static Json::Value table(const std::vector<Buff>& buffs = threeBuffs()) {
        Json::Value data(Json::objectValue);
        Json::Value list(Json::arrayValue);
        for (const Buff& buff : buffs) {
            Json::Value entry(Json::objectValue);
            entry["nameKey"] = buff.nameKey;
            entry["iconName"] = "GuildScene/buf_" + buff.nameKey + ".png";
            entry["maxUpgrade"] = buff.maxUpgrade;
            entry["info"] = Json::Value(Json::arrayValue);
            for (const auto& [need, stat] : buff.levels) {
                Json::Value level(Json::objectValue);
                level["needGold"] = need;
                level["stat"] = stat;
                entry["info"].append(level);
            }
            list.append(entry);
        }
        data["guildBuf"] = list;
        data["guildLevelData"] = levels({{20, 1000}, {25, 3000}, {32, 6000}});
        data["dayMaxDonationGold"] = 100000;
        data["guildShop"] = shop({{"shopTickets", 3, 5, 1, 300}, {"shopSweeps", 4, 10, 2, 500}});
        data["guildShop2"] = shop({{"shopWorldGold", 20, 1000, 1, 40}, {"shopWorldTickets", 3, 2, 1, 70}});
        Json::Value root(Json::objectValue);
        root["guildData"] = data;
        return root;
    }
    // Level entries as (maxPerson, needLvUpGold).
    static Json::Value levels(const std::vector<std::pair<int, int>>& entries) {
        Json::Value list(Json::arrayValue);
        for (const auto& [members, mark] : entries) {
            Json::Value entry(Json::objectValue);
            entry["maxPerson"] = members;
            entry["needLvUpGold"] = mark;
            list.append(entry);
        }
        return list;
    }
    static Json::Value shop(const std::vector<ShopRow>& rows) {
        Json::Value list(Json::arrayValue);
        for (const ShopRow& row : rows) {
            Json::Value entry(Json::objectValue);
            entry["nameKey"] = row.nameKey;
            entry["iconName"] = "GuildScene/shop_" + row.nameKey + ".png";
            entry["contentType"] = row.contentType;
            entry["rewardCount"] = row.rewardCount;
            entry["openLevel"] = row.openLevel;
            entry["needPoint"] = row.needPoint;
            list.append(entry);
        }
        return list;
    }
    void writeTable(const Json::Value& root) { writeText(Json::FastWriter().write(root)); }
    void writeText(const std::string& text) { write(text); }

    // ---- texts
    static Json::Value texts() {
        Json::Value table(Json::objectValue);
        auto put = [&table](const std::string& key, const std::string& text) {
            table[key]["en"] = text;
            table[key]["kr"] = text;
        };
        for (int kind = 1; kind <= 210; ++kind) {
            const std::string key = AlarmKind::keyOf(kind);
            if (!key.empty() && !table.isMember(key)) put(key, "[alarm " + std::to_string(kind) + "]");
        }
        const std::pair<const char*, const char*> words[] = {
            {"globalstr1605", "d"},          {"globalstr1534", "h"},
            {"globalstr1535", "m"},          {"globalstr1536", "s"},
            {"globalstr297", "Attack"},      {"globalstr298", "Defence"},
            {"globalstr299", "Life"},        {"globalstr805", "Bonus"},
            {"globalstr1495", "Guild buffs"}, {"globalstr2091", "Guardian"},
            {"globalstr1518", "bonus"},      {"globalstr1477", "Give"},
            {"globalstr1328", "Upgrade"},    {"globalstr1480", "Guild"},
            {"globalstr2099", "Doll pool"},  {"globalstr2100", "+%s a level"},
            {"globalstr1538", "Wait"},       {"globalstr1537", "Needed"},
            {"globalstr464", "Yes"},         {"globalstr463", "No"},
            {"globalstr1481", "Donate"},     {"globalstr1542", "Max"},
            {"globalstr1479", "donation"},   {"globalstr1521", "At least 1,000"},
            {"globalstr1532", "Resets in"},  {"globalstr1503", "Amount"},
            {"globalstr1504", "Left today"}, {"globalstr1515", "Enter an amount"},
            {"globalstr1540", "Donate?"},    {"globalstr1512", "gold to the guild"},
            {"globalstr1505", "Thank you"},  {"globalstr774", "Guild level up"},
            {"globalstr1502", "Members"},    {"globalstr1466", "Guild shop"},
            {"globalstr2113", "World shop"}, {"globalstr1476", "Lv.%d"},
            {"globalstr1509", "Not enough points"}, {"globalstr2130", "Not enough world points"},
            {"globalstr1539", "Buy"},        {"globalstr1514", "%s for %s points?"},
            {"globalstr1533", "bought"},     {"buffAttack", "Attack"},
            {"buffDefence", "Defence"},      {"buffLife", "Life"},
            {"shopTickets", "%d tickets"},   {"shopSweeps", "%d sweeps"},
            {"shopWorldGold", "%d gold"},    {"shopWorldTickets", "%d world tickets"},
        };
        for (const auto& [key, text] : words) put(key, text);
        return table;
    }
    static std::string message(int kind) { return "[alarm " + std::to_string(kind) + "]"; }

    // ---- the game server
    static std::string page(const std::string& path) { return ServerAddresses::gameServerBase() + "/" + path + ".php"; }
    void answer(const std::string& path, const std::string& body, int times = -1) {
        http->on(engine::HttpMethod::POST, page(path), Reply::ok(body), times);
    }
    std::size_t sent(const std::string& path) const { return http->requestsTo(page(path)).size(); }
    // The last body sent to a page, from its first own parameter on.
    std::string lastBody(const std::string& path, const std::string& firstKey) const {
        const auto requests = http->requestsTo(page(path));
        if (requests.empty()) return "(nothing sent)";
        const std::string& body = requests.back().body;
        const std::size_t mark = body.find(firstKey + "=");
        return mark == std::string::npos ? body : body.substr(mark);
    }
    // Frames until the wait of the screens is over, and two more for the runner to go.
    bool finishWaits(int limit = 240) {
        h().step();
        const bool done = h().stepUntil([this] { return save.getwhatserverloading() == 0; }, limit);
        h().step(2);
        return done;
    }

    // ---- what the player sees
    // Texts of the free-text and numbered banners that show, in any order.
    std::vector<std::string> bannerTexts() const {
        std::vector<std::string> out;
        for (AlarmPopup* banner : h().findAllOf<AlarmPopup>()) {
            for (engine::Label* label : h().findAllOf<engine::Label>(banner)) out.push_back(label->getString());
        }
        return out;
    }
    bool showsBanner(const std::string& text) const {
        for (const std::string& shown : bannerTexts()) {
            if (shown == text) return true;
        }
        return false;
    }
    template <class T>
    T* childNamed(engine::Node* root, const std::string& name) const {
        return dynamic_cast<T*>(h().findByName(name, root));
    }
    // Takes a screen away between the cases of a table, with any banner on it, as a fresh
    // opening finds the message values.
    void drop(engine::Node* node) {
        engine::testkit::closeKeyboard();
        if (node) node->removeFromParent();
        save.setalarmnew(0);
        save.setalarmremove(0);
        save.setalarmcnt(0);
        h().step();
    }
    void tap(const engine::ui::Widget* widget) { engine::testkit::tap(h(), widget); }

    SaveData save;
    std::shared_ptr<engine::testkit::ScriptedHttpTransport> http =
        std::make_shared<engine::testkit::ScriptedHttpTransport>();
    std::unique_ptr<engine::testkit::Harness> harness;
    engine::Scene* hub = nullptr;
};

}  // namespace guild_test
