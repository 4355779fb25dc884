// Replies read where they are prepared, off the frame, must leave the same stored values, shared
// state, log lines and wait count as the same replies read by their completions at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "JsonText.h"
#include "PinnedClockFixture.h"
#include "PlatformReceivers.h"
#include "PlatformTestFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/resources/BackgroundLoader.h"
#include "engine/resources/JsonConverter.h"
#include "engine/storage/SettingsStore.h"
#include "core/DailyRewardManager.h"
#include "net/BagApi.h"
#include "net/BoddaryApi.h"
#include "net/BooknewApi.h"
#include "net/PlatformOutcome.h"
#include "net/ReloadCode.h"
#include "net/ReturnpostApi.h"
#include "support/OkResponse.h"

namespace {

using json_text::parsed;
using json_text::written;

// What each endpoint's requests and completions are sent through.
struct Clients {
    std::shared_ptr<ReturnpostApi> api = ReturnpostApi::create();
    std::shared_ptr<BagApi> bag = std::make_shared<BagApi>();
    std::shared_ptr<BooknewApi> book = std::make_shared<BooknewApi>();
    std::shared_ptr<BoddaryApi> bundle = std::make_shared<BoddaryApi>();
};

struct Endpoint {
    const char* name;
    std::string realistic;
    // Sends the request through the HTTP client.
    std::function<void(Clients&)> send;
    // Hands a response straight to the completion, as when nothing was prepared.
    std::function<void(Clients&, engine::HttpResponse*)> complete;
    // What the completion writes outside the store.
    std::function<std::vector<std::string>()> shared = [] { return std::vector<std::string>(); };
    // The body cases refused by this endpoint's own checks, besides those no endpoint takes.
    std::vector<std::string> refused = {};
    // Its reply ends a wait of the request runner (a background request's does not).
    bool waited = true;
};

std::string numbersOf(const int* values, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += std::to_string(values[i]) + ",";
    return text;
}

// Values of the player's record held in memory only, read through `value(i)` for i below `count`.
template <typename Value>
std::string heldValues(int count, Value value) {
    std::string text;
    for (int i = 0; i < count; ++i) text += std::to_string(value(i)) + ",";
    return text;
}

// What a build fetch leaves of the fetched player: the build, the level, the guild buffs.
std::vector<std::string> buildFetched() {
    const SaveData data;
    const GameManager* manager = GameManager::getInstance();
    return {heldValues(5, [&](int i) { return data.getrecskill(i); }),
            heldValues(30, [&](int i) { return data.getrecsangdelun(i / 6, i % 6); }),
            heldValues(5, [&](int i) { return data.getserversangdeskillupcnt(i); }),
            heldValues(11, [&](int i) { return data.getrecsangdegear(i); }),
            heldValues(11, [&](int i) { return data.getserversangdeganghwa(i); }),
            std::to_string(data.gettempranklv()), numbersOf(manager->shownGuildBuff, 3)};
}

// The level pass as GameManager holds it.
std::vector<std::string> passState() {
    const GameManager* m = GameManager::getInstance();
    std::vector<std::string> out{std::to_string(m->levelPassBought),         std::to_string(m->levelPassIdx),
                                 std::to_string(m->levelPassBuyIdx),         std::to_string(m->levelPassTotalNormalLv),
                                 std::to_string(m->levelPassTotalSpecialLv), std::to_string(m->levelPassTotalNormalCnt),
                                 std::to_string(m->levelPassTotalSpecialCnt)};
    for (const LevelPassRow* line : {m->levelPassFreeRows, m->levelPassPaidRows}) {
        for (int k = 0; k < 5; ++k) {
            const LevelPassRow& r = line[k];
            out.push_back(heldValues(6, [&](int i) {
                const int values[6] = {r.idx, r.level, r.type, r.cnt, r.itemid, r.special};
                return values[i];
            }));
        }
    }
    return out;
}

// The guild values the guild replies write outside the store: the membership's level, the card
// and the list rows with their count.
std::vector<std::string> guildHeld() {
    const GameManager* manager = GameManager::getInstance();
    const GameManager::sGuildSelectInfo& card = manager->guildCard;
    std::vector<std::string> held = {std::to_string(manager->guildLevel), std::to_string(manager->guildSelectIndex),
                                     std::to_string(manager->guildReplyValue),
                                     std::to_string(manager->currentServerTime),
                                     std::to_string(card.guildIndex) + "," + std::to_string(card.ranking) + "," +
                                         card.guildName + "," + std::to_string(card.mark) + "," +
                                         std::to_string(card.level) + "," + card.masterName + "," +
                                         std::to_string(card.memberCount)};
    for (const GameManager::sGuildUserInfo& m : card.members) {
        held.push_back(std::to_string(m.userIndex) + "," + std::to_string(m.level) + "," + std::to_string(m.face) +
                       "," + m.userName + "," + std::to_string(m.vsPoint) + "," + std::to_string(m.weekVsPoint));
    }
    for (const GameManager::sGuildListRow& r : manager->guildSearchResults) {
        held.push_back(std::to_string(r.guildIndex) + "," + std::to_string(r.mark) + "," + std::to_string(r.level) +
                       "," + std::to_string(r.memberCount) + "," + std::to_string(r.rank) + "," +
                       std::to_string(r.autoJoin) + "," + r.name + "," + std::to_string(r.points));
    }
    return held;
}

// What a tower battle's report writes outside the store.
std::vector<std::string> towerHeld() {
    return {std::to_string(GameManager::getInstance()->periodicEventGoods)};
}

// What a raid report writes outside the store: the notice, the stage and the gold of the raid.
std::vector<std::string> raidHeld() {
    const GameManager* m = GameManager::getInstance();
    return {std::to_string(m->guildSelectIndex), std::to_string(m->raidStage), std::to_string(m->raidGold)};
}

// The world guild war's values its replies write outside the store.
std::vector<std::string> worldWarHeld() {
    const GameManager* m = GameManager::getInstance();
    return {std::to_string(m->worldGuildState) + "," + std::to_string(m->worldGuildRank) + "," +
                std::to_string(m->worldGuildScore) + "," + m->selectedName,
            std::to_string(m->worldGuildOpponentServer) + "," + std::to_string(m->worldGuildOpponentRank) + "," +
                m->worldGuildOpponentName + "," + m->worldGuildOpponentDollName + "," +
                std::to_string(m->worldGuildOpponentScore) + "," + std::to_string(m->worldGuildOpponentDollHp),
            std::to_string(m->worldGuildOpponentAttack) + "," + std::to_string(m->worldGuildOpponentDefence) + "," +
                std::to_string(m->worldGuildTickets) + "," + std::to_string(m->worldGuildMark) + "," +
                std::to_string(m->worldGuildOpponentMark) + "," + std::to_string(m->worldGuildOpponentDoll),
            std::to_string(m->worldGuildPoint) + "," + std::to_string(m->worldTowerTickets) + "," +
                std::to_string(m->worldRaidTicket)};
}

// What the world war's check and a doll battle's end write outside the store.
std::vector<std::string> warResultHeld() {
    const GameManager* m = GameManager::getInstance();
    return {std::to_string(m->worldGuildState) + "," + std::to_string(m->worldGuildResultPoint) + "," +
                std::to_string(m->worldGuildPoint),
            std::to_string(m->worldGuildTotal) + "," + std::to_string(m->worldGuildMyDamage) + "," +
                std::to_string(m->worldGuildGuildDamage)};
}

// A versus list: the recommended guilds with a verdict of 0 and each row's points.
std::string judgedGuildList() {
    Json::Value root = parsed(fixtureText("replies/guild/guildrecommend.json"));
    root[0]["return"] = 0;
    root[7]["guildpoint0"] = 9100;
    root[7]["guildpoint1"] = 22050;
    root[7]["guildpoint2"] = 310;
    return written(root);
}

// The cross-server defence record: the arena's with the attackers' servers after it.
std::string worldDefenceRecord() {
    Json::Value root = parsed(fixtureText("replies/loserecordtouch2.json"));
    Json::Value servers(Json::objectValue);
    for (int j = 0; j < 10; ++j) servers["sangdaeserver" + std::to_string(j)] = 100 + j;
    root.append(servers);
    return written(root);
}

// What a ticket count's reply writes outside the store: the moment it was taken, the mark that
// the balances changed.
std::vector<std::string> ticketHeld() {
    const GameManager* m = GameManager::getInstance();
    return {std::to_string(m->initnowtime), std::to_string(m->balanceChanged)};
}

std::vector<Endpoint> endpoints() {
    GameManager* manager = GameManager::getInstance();
    return {
        {"gear list", fixtureText("replies/gear2.json"), [](Clients& c) { c.api->gearpostRequest(1); },
         [](Clients& c, engine::HttpResponse* r) { c.api->gearpostRequestCompleted(r); },
         [manager] {
             const SaveData data;
             return std::vector<std::string>{
                 numbersOf(manager->presetGearUids.data(), static_cast<int>(manager->presetGearUids.size())),
                 std::to_string(manager->activePreset),
                 heldValues(600, [&](int i) { return data.getrechavegear(i / 200, i % 200); }),
                 heldValues(200, [&](int i) { return data.get_uid_gear(i); })};
         },
         // A list says how many entries the player owns: without the count it is no list.
         {"hostile", "noElements", "elementsNotObjects"}},
        {"ranking", fixtureText("replies/rank.json"), [](Clients& c) { c.api->rankpostRequest(3, 0); },
         [](Clients& c, engine::HttpResponse* r) { c.api->rankpostRequestCompleted(r); },
         [manager] {
             const SaveData data;
             std::vector<std::string> shared(std::begin(manager->rankNames), std::end(manager->rankNames));
             shared.push_back(heldValues(9 * 50, [&](int i) { return data.getrecrankvalue(i / 50, i % 50); }));
             return shared;
         }},
        // The mailbox: its four rows, each listed post with the index a claim sends (a post's index
        // past the int range is none).
        {"mailbox", fixtureText("replies/postbox.json"), [](Clients& c) { c.api->postboxgetRequest(); },
         [](Clients& c, engine::HttpResponse* r) { c.api->postboxgetRequestCompleted(r); },
         [] { return std::vector<std::string>(); }, {"hostile", "noElements", "elementsNotObjects"}},
        {"server list",
         R"([{"server1": 3, "server2": "11", "server3": 24, "server4": 112}, {"server1": 7, "server2": 121,
              "server5": 19, "server30": 5}])",
         [](Clients& c) { c.api->servercodepostRequest(); },
         [](Clients& c, engine::HttpResponse* r) { c.api->servercodepostRequestCompleted(r); },
         [manager] { return std::vector<std::string>{numbersOf(manager->serverCode, 3)}; }},
        {"quest marks", fixtureText("replies/quest2.json"), [](Clients& c) { c.api->questgetRequest(0); },
         [](Clients& c, engine::HttpResponse* r) { c.api->questgetCompleted(r); }},
        {"skills", fixtureText("replies/skill.json"), [](Clients& c) { c.api->skillgetRequest(0); },
         [](Clients& c, engine::HttpResponse* r) { c.api->skillgetRequestCompleted(r); },
         [] {
             const SaveData data;
             return std::vector<std::string>{
                 heldValues(5, [&](int i) { return data.getskilllv(i + 1); }),
                 heldValues(5, [&](int i) { return data.getserverskillupcnt(i); }),
                 heldValues(30, [&](int i) { return data.getskilllunonoff(i / 6 + 1, i % 6); })};
         },
         // A grade, tier or rune switch past the tables' ranges refuses the reply.
         {"hostile", "numbersAsTexts"}},
        {"bag", fixtureText("replies/bag.json"), [](Clients& c) { c.bag->GetRequest(0); },
         [](Clients& c, engine::HttpResponse* r) { c.bag->GetRequestCompleted(r); }},
        {"book", fixtureText("replies/booknewtouch.json"), [](Clients& c) { c.book->GetRequest(0); },
         [](Clients& c, engine::HttpResponse* r) { c.book->GetRequestCompleted(r); }},
        {"build fetch", fixtureText("replies/contentsuse7.json"), [](Clients& c) { c.api->contentsGetRequest(1, 0, 9); },
         [](Clients& c, engine::HttpResponse* r) { c.api->contentsGetRequestCompleted(r); }, buildFetched,
         {"hostile", "noElements", "elementsNotObjects"}},
        // The guild contents' fetch also stores the level of its first element.
        {"guild build fetch", fixtureText("replies/contentsuse7.json"),
         [](Clients& c) {
             c.api->data.setsendvalue1(7);
             c.api->contentsGetRequest(7, 0, 9);
         },
         [](Clients& c, engine::HttpResponse* r) {
             c.api->data.setsendvalue1(7);
             c.api->contentsGetRequestCompleted(r);
         },
         buildFetched, {"hostile", "noElements", "elementsNotObjects"}},
        // The title's podium; its account element also marks the chat blocked.
        {"title ranking",
         R"([{"sangdeid0": "Ari", "sangdeid1": "Bo", "sangdeid2": "Cyn"}, {"sangdegear0": 31, "sangdegear1": 12,
              "sangdegear2": 7}, {"sangdegear0": 4, "sangdegear1": 5, "sangdegear2": 6}, {"sangdegear0": 40,
              "sangdegear1": 41, "sangdegear2": 42}, {"sangdegear0": 9, "sangdegear1": 8, "sangdegear2": 7},
              {"hack": 0, "chatting_block": 1}, {"unitime": 1767225600}])",
         [](Clients& c) { c.api->introrankpostRequest(); },
         [](Clients& c, engine::HttpResponse* r) { c.api->introrankpostRequestCompleted(r); },
         [manager] {
             return std::vector<std::string>{std::to_string(manager->chattingBlock), std::to_string(manager->chatBlocked),
                                             std::to_string(manager->loginStamp)};
         }},
        {"arena refresh", fixtureText("replies/vspurerefresh2.json"),
         [](Clients& c) {
             c.api->data.setvspuretouchcnt(1);
             c.api->vspurerefreshpostRequest(501, 1);
         },
         [](Clients& c, engine::HttpResponse* r) {
             c.api->data.setvspuretouchcnt(1);
             c.api->refreshUserIndex = 501;
             c.api->vspurerefreshpostRequestCompleted(r);
         },
         [] {
             const SaveData data;
             return std::vector<std::string>{heldValues(11 * 9, [&](int i) { return data.getsendvspuregear(i / 9, i % 9); }),
                                             std::to_string(data.getvsnowrank()), std::to_string(data.getvsbest())};
         },
         // A list of no elements holds no list.
         {"noElements"}},
        // The pass's state; a reply of one line leaves the paid rows as they were.
        {"level pass state", fixtureText("replies/levelpassmyinfo.json"),
         [](Clients& c) { c.api->levelpassmyinfopostRequest(); },
         [](Clients& c, engine::HttpResponse* r) { c.api->levelpassmyinfoRequestCompleted(r); }, passState,
         {"hostile", "noElements", "elementsNotObjects"}},
        // A collected row's verdict and every balance (the ticket count is synced); a verdict past
        // the int range or a balance below 0 is none.
        {"level pass collect",
         R"([{"return": 1, "gold": "120500", "ticket": 7, "dia": "340", "sotang": 6, "xp": 55, "lv": 4}])",
         [](Clients& c) { c.api->levelpassgetpostRequest(); },
         [](Clients& c, engine::HttpResponse* r) { c.api->levelpassgetRequestCompleted(r); },
         [] { return std::vector<std::string>{std::to_string(SaveData().getmysotangvalue())}; },
         {"hostile", "noElements", "elementsNotObjects"}},
        // A collect's elements stored one after the other: the balance of the first stays when the
        // second names none.
        {"gold mine collect",
         R"([{"return": 1, "pasttime": 3, "result_gold": 15000.5}, {"return": 2, "pasttime": 5}])",
         [](Clients& c) { c.api->goldmakepostRequest(); },
         [](Clients& c, engine::HttpResponse* r) { c.api->goldmakepostRequestCompleted(r); },
         [] { return std::vector<std::string>{std::to_string(SaveData().getmygoldvalue())}; },
         {"hostile", "noElements", "elementsNotObjects"}},
        {"illusion reward table",
         R"([{"return": 0}, {"type0": 1, "value0": 500, "1gear0": 0, "2gear0": 0, "3gear0": 0, "4gear0": 0,
              "type1": 2, "value1": 30, "type2": 5, "value2": 1, "1gear2": 2101, "2gear2": 3105, "3gear2": 0,
              "4gear2": 4102, "type3": 3, "value3": 2, "type4": 1, "value4": 900}])",
         [](Clients& c) { c.api->IllusionRewardListRequest(); },
         [](Clients& c, engine::HttpResponse* r) { c.api->IllusionRewardRequestCompleted(r); },
         [] { return std::vector<std::string>(); }, {"hostile"}},
        // A store purchase's grant: the monthly gold mark, the gear pack with its two cards.
        {"purchase grant",
         R"([{"return": 1, "gold_make_bonus_time": 3}, {"category": 2, "realstar": 5, "realcode0": 2104,
              "realcode1": 1101}])",
         [](Clients& c) { c.api->diashoppostRequest(7, "pack", "receipt", 1, "token", "diashoporvel3"); },
         [](Clients& c, engine::HttpResponse* r) { c.api->diashoppostCompleted(r); },
         [] {
             const GameManager* m = GameManager::getInstance();
             return std::vector<std::string>{numbersOf(m->gearPackBought, 15), std::to_string(SaveData().getserverreturnvalue())};
         },
         {"hostile", "noElements", "elementsNotObjects"}},
        // The gear packs' reservation marks, on a yes only.
        {"pack reservation marks",
         R"([{"return": 1, "pack_6_1": 1, "pack_6_3": 2, "pack_5_2": 1, "pack_4_5": 1}])",
         [](Clients& c) { c.api->packagecheckpostRequest(3); },
         [](Clients& c, engine::HttpResponse* r) {
             // The marks as the request leaves them until its answer.
             for (int column = 0; column < 15; ++column) c.api->data.setsendvspuregear(11, column, 0);
             c.api->packagecheckRequestCompleted(r);
         },
         [] { return std::vector<std::string>(); }, {"hostile"}},
        // The daily reward's season, into the reward manager.
        {"daily season", fixtureText("replies/dailyrewardget.json"),
         [](Clients& c) { c.api->DailyRewardGetListRequest(); },
         [](Clients& c, engine::HttpResponse* r) { c.api->DailyRewardGetListRequestCompleted(r); },
         [] {
             const DailyRewardManager* daily = DailyRewardManager::getInstance();
             return std::vector<std::string>{daily->getServerNormalData(), daily->getServerSpecialData(),
                                             std::to_string(daily->getTiketCount()),
                                             std::to_string(daily->getBuySpecial()), std::to_string(daily->getEndDay()),
                                             std::to_string(daily->getDailyDate())};
         },
         {"hostile", "noElements", "elementsNotObjects"}},
        // A day's collect: the five balances it names (the ticket count is synced).
        {"daily collect",
         R"([{"return": 1, "result_ticket": "9", "result_tickettime": 1767225000, "result_sotang": 4,
              "result_gold": 8800.5, "result_dia": "120"}])",
         [](Clients& c) { c.api->DailyRewardSetListRequest(); },
         [](Clients& c, engine::HttpResponse* r) { c.api->DailyRewardSetListRequestCompleted(r); },
         [] {
             const SaveData data;
             return std::vector<std::string>{std::to_string(data.getmysotangvalue()), std::to_string(data.getmydiavalue())};
         },
         {"hostile", "noElements", "elementsNotObjects"}},
        // The lucky bag's ten cards; its reply is not logged.
        {"lucky bag",
         R"([{"return": 1, "category0": 2, "category1": 1, "category2": 4, "category3": 3, "category4": 2,
              "category5": 1, "category6": 5, "category7": 2, "category8": 3, "category9": 1},
             {"realcode0": 2104, "realcode1": 1101, "realcode2": 4302, "realcode3": 3207, "realcode4": 2110,
              "realcode5": 1105, "realcode6": 5001, "realcode7": 2203, "realcode8": 3101, "realcode9": 1309}])",
         [](Clients& c) { c.bundle->postRequest(0); },
         [](Clients& c, engine::HttpResponse* r) { c.bundle->postCompleted(r); },
         [] { return std::vector<std::string>(); },
         {"hostile", "noElements", "elementsNotObjects"}},
        {"membership reread", fixtureText("replies/guild/guilduserindexcode.json"),
         [](Clients& c) { c.api->guildCodeUpdateRequest(); },
         [](Clients& c, engine::HttpResponse* r) { c.api->guildCodeUpdateRequestCompleted(r); }, guildHeld,
         // Without the guild's index and code (or with them out of range) the hub cannot act.
         {"hostile", "noElements", "elementsNotObjects"}},
        {"my guild card", fixtureText("replies/guild/guildmyguildvalue2.json"),
         [](Clients& c) {
             c.api->data.setserverGuildIndex(1550);
             c.api->guildMyGuildInfoRequest();
         },
         [](Clients& c, engine::HttpResponse* r) {
             c.api->data.setserverGuildIndex(1550);
             c.api->guildMyGuildInfoRequestCompleted(r);
         },
         guildHeld},
        {"guild card", fixtureText("replies/guild/guildallrankdetail3.json"),
         [](Clients& c) { c.api->guildSelectGuildInfoRequest(9001); },
         [](Clients& c, engine::HttpResponse* r) { c.api->guildSelectGuildInfoRequestCompleted(r); }, guildHeld},
        {"versus card", fixtureText("replies/guild/guildallrankdetail3.json"),
         [](Clients& c) { c.api->guildSelectGuildVsInfoRequest(9001); },
         [](Clients& c, engine::HttpResponse* r) { c.api->guildSelectGuildVsInfoRequestCompleted(r); }, guildHeld},
        {"recommended guilds", fixtureText("replies/guild/guildrecommend.json"),
         [](Clients& c) { c.api->guildRecommendListRequest(); },
         [](Clients& c, engine::HttpResponse* r) { c.api->guildRecommendListRequestCompleted(r); }, guildHeld},
        {"versus targets", judgedGuildList(), [](Clients& c) { c.api->guildVsRecommendListRequest(); },
         [](Clients& c, engine::HttpResponse* r) { c.api->guildVsRecommendListRequestCompleted(r); }, guildHeld,
         {"hostile"}},
        {"world recommended guilds", judgedGuildList(), [](Clients& c) { c.api->guildVsWorldRecommendListRequest(); },
         [](Clients& c, engine::HttpResponse* r) { c.api->guildVsWorldRecommendListRequestCompleted(r); }, guildHeld,
         {"hostile"}},
        {"world war pairing", fixtureText("replies/guild/wroldguildvs.json"),
         [](Clients& c) { c.api->guildWorldGuildVsListRequest(); },
         [](Clients& c, engine::HttpResponse* r) { c.api->guildWorldGuildVsListRequestCompleted(r); }, worldWarHeld,
         {"hostile", "noElements", "elementsNotObjects"}},
        {"world war shop", fixtureText("replies/guild/wroldguildshop.json"),
         [](Clients& c) { c.api->guildWorldGuildShopListRequest(); },
         [](Clients& c, engine::HttpResponse* r) { c.api->guildWorldGuildShopListRequestCompleted(r); }, worldWarHeld,
         {"hostile", "noElements", "elementsNotObjects"}},
        // The war's check: the last war's outcome and points on a done verdict only.
        {"world war check", R"([{"return": 1, "win": 3, "point": 35, "tiket": 2, "nowpoint": 5120}])",
         [](Clients& c) { c.api->guildWorldStateCheckListRequest(); },
         [](Clients& c, engine::HttpResponse* r) { c.api->guildWorldStateCheckListRequestCompleted(r); },
         warResultHeld, {"hostile"}},
        // A doll battle's end: the points and the damages, taken from the reply as a whole.
        {"world war end", fixtureText("replies/guild/wroldguildend.json"),
         [](Clients& c) { c.api->guildWorldGuildEndListRequest(); },
         [](Clients& c, engine::HttpResponse* r) { c.api->guildWorldGuildEndListRequestCompleted(r); },
         warResultHeld, {"hostile", "noElements", "elementsNotObjects"}},
        // A tower battle's report: the floors count only for a won battle, the tickets and the
        // event goods for both.
        {"tower battle won", fixtureText("replies/dungeonend5.json"),
         [](Clients& c) {
             c.api->data.setgameovercnt(1);
             c.api->muhanEndListRequest();
         },
         [](Clients& c, engine::HttpResponse* r) {
             c.api->data.setgameovercnt(1);
             c.api->muhanEndRequestCompleted(r);
         },
         towerHeld,
         // A report without its verdict moves the tower nowhere.
         {"hostile", "noElements", "elementsNotObjects"}},
        {"tower battle lost", fixtureText("replies/dungeonend5.json"),
         [](Clients& c) {
             c.api->data.setgameovercnt(2);
             c.api->muhanEndListRequest();
         },
         [](Clients& c, engine::HttpResponse* r) {
             c.api->data.setgameovercnt(2);
             c.api->muhanEndRequestCompleted(r);
         },
         towerHeld,
         // A report without its verdict moves the tower nowhere.
         {"hostile", "noElements", "elementsNotObjects"}},
        {"raid report", fixtureText("replies/dragonraidend3.json"),
         [](Clients& c) { c.api->dragonRaidEndRequest(1, 80000000); },
         [manager](Clients& c, engine::HttpResponse* r) {
             manager->raidGold = 0;  // as the report's sending clears it
             c.api->dragonRaidEndCompleted(r);
         },
         raidHeld,
         // A report without its verdict, boxes and rank shows nothing the result could show.
         {"hostile", "noElements", "elementsNotObjects"}},
        {"guild shop purchase", R"([{"returnvalue": 0, "item_id": 5, "item_count": 2, "donation_point": 40}])",
         [](Clients& c) { c.api->guildShopBuyRequest(5); },
         [](Clients& c, engine::HttpResponse* r) { c.api->guildShopBuyRequestCompleted(r); }, guildHeld,
         {"hostile", "noElements", "elementsNotObjects"}},
        // A join stores the guild at once; an application (join flag 1) stores nothing yet.
        {"guild join", fixtureText("replies/guild/guildapply3.json"),
         [manager](Clients& c) {
             manager->guildTargetUser = 0;
             c.api->guildJoinRequest(1187);
         },
         [manager](Clients& c, engine::HttpResponse* r) {
             manager->guildTargetUser = 0;
             c.api->guildJoinRequestCompleted(r);
         },
         guildHeld,
         // The account load a join sends next is answered with the join's body, which it refuses:
         // the wait fails however the join was read.
         {"realistic", "hostile", "numbersAsTexts", "noElements", "elementsNotObjects"}},
        {"guild application", fixtureText("replies/guild/guildapply3.json"),
         [manager](Clients& c) {
             manager->guildTargetUser = 1;
             c.api->guildJoinRequest(1187);
         },
         [manager](Clients& c, engine::HttpResponse* r) {
             manager->guildTargetUser = 1;
             c.api->guildJoinRequestCompleted(r);
         },
         guildHeld},
        // The arena's defence record; its reply is not logged.
        {"defence record", fixtureText("replies/loserecordtouch2.json"),
         [](Clients& c) { c.api->loserecordtouchpostRequest(77, 2); },
         [](Clients& c, engine::HttpResponse* r) { c.api->loserecordtouchpostRequestCompleted(r); }},
        // The cross-server one, with the attackers' servers in a tenth element.
        {"world defence record", worldDefenceRecord(), [](Clients& c) { c.api->worldloserecordpostRequest(1); },
         [](Clients& c, engine::HttpResponse* r) { c.api->worldloserecordpostRequestCompleted(r); }},
        // The tickets, their start and the server's time, asked for by the runner.
        {"ticket count", R"([{"uservalue0": 17, "uservalue1": 1767225000, "uservalue2": 1767225600}])",
         [](Clients& c) { c.api->ticketallvaluepostRequest(3); },
         [](Clients& c, engine::HttpResponse* r) { c.api->ticketallvaluepostRequestCompleted(r); }, ticketHeld},
        // The same asked for in the background when the count changes on the device.
        {"ticket sync", R"([{"uservalue0": 17, "uservalue1": 1767225000, "uservalue2": 1767225600}])",
         [](Clients& c) { c.api->ticketSyncRequest(3); },
         [](Clients& c, engine::HttpResponse* r) { c.api->ticketSyncRequestCompleted(r); }, ticketHeld, {}, false},
        // An entry marked seen: the last element's verdict is the one kept.
        {"book seen mark", R"([{"return": 2}, {"return": 1}])", [](Clients& c) { c.api->booknewpostRequest(1, 35); },
         [](Clients& c, engine::HttpResponse* r) { c.api->booknewpostRequestCompleted(r); },
         [] { return std::vector<std::string>(); }, {"hostile", "noElements", "elementsNotObjects"}},
    };
}

// Every number of every object far out of the int range and every text past the text limit, so
// that each read logs its saturation or its cut.
Json::Value hostile(Json::Value node) {
    if (node.isObject()) {
        for (const std::string& key : node.getMemberNames()) {
            Json::Value& member = node[key];
            if (member.isNumeric()) {
                member = -3e12;
            } else if (member.isString()) {
                member = std::string(5000, 'h');
            } else {
                member = hostile(member);
            }
        }
    } else if (node.isArray()) {
        for (Json::Value& element : node) element = hostile(element);
    }
    return node;
}

struct BodyCase {
    const char* name;
    std::function<std::string(const std::string& realistic)> body;
    bool accepted;
};

const std::vector<BodyCase>& bodyCases() {
    static const std::vector<BodyCase> cases = {
        {"realistic", [](const std::string& r) { return r; }, true},
        {"hostile", [](const std::string& r) { return written(hostile(parsed(r))); }, true},
        {"numbersAsTexts",
         [](const std::string& r) {
             Json::Value root = parsed(r);
             for (Json::Value& element : root) {
                 if (!element.isObject()) continue;
                 for (const std::string& key : element.getMemberNames()) {
                     if (element[key].isNumeric()) element[key] = std::to_string(element[key].asInt64() + 1);
                 }
             }
             return written(root);
         },
         true},
        {"noElements", [](const std::string&) { return std::string("[]"); }, true},
        {"elementsNotObjects", [](const std::string&) { return std::string("[1, \"two\", null, [3]]"); }, true},
        {"truncated", [](const std::string& r) { return r.substr(0, r.size() / 2); }, false},
        {"notJson", [](const std::string&) { return std::string("<html>busy</html>"); }, false},
        {"empty", [](const std::string&) { return std::string(); }, false},
        {"topLevelObject", [](const std::string&) { return std::string("{\"count\": 3}"); }, false},
    };
    return cases;
}

// What a completion leaves behind.
struct Outcome {
    std::map<std::string, std::string> stored;
    std::vector<std::string> shared;
    std::vector<std::string> lines;
    int loadingCount = 0;
    int reloadFlag = 0;

    bool operator==(const Outcome&) const = default;
};

class ValueReadings : public PinnedClockFixture {
protected:
    static void clearShared() {
        engine::SettingsStore::getInstance().clear();
        GameManager* m = GameManager::getInstance();
        m->presetGearUids.clear();  // as the gear list's request leaves it
        m->activePreset = -5;
        for (std::string& name : m->rankNames) name.assign(1, '-');
        for (int& code : m->serverCode) code = -5;
        for (int& buff : m->shownGuildBuff) buff = -5;
        for (int& bought : m->gearPackBought) bought = -5;
        m->chattingBlock = -5;
        m->chatBlocked = -5;
        m->loginStamp = -5;
        m->levelPassBought = m->levelPassIdx = m->levelPassBuyIdx = -5;
        m->levelPassTotalNormalLv = m->levelPassTotalSpecialLv = -5;
        m->levelPassTotalNormalCnt = m->levelPassTotalSpecialCnt = -5;
        for (LevelPassRow* line : {m->levelPassFreeRows, m->levelPassPaidRows}) {
            for (int k = 0; k < 5; ++k) line[k] = LevelPassRow{-5, -5, -5, -5, -5, -5};
        }
        m->worldGuildState = m->worldGuildRank = m->worldGuildOpponentServer = m->worldGuildOpponentRank = -5;
        m->worldGuildScore = m->worldGuildOpponentScore = m->worldGuildOpponentDollHp = -5;
        m->worldGuildOpponentAttack = m->worldGuildOpponentDefence = m->worldGuildTickets = -5;
        m->worldGuildMark = m->worldGuildOpponentMark = m->worldGuildOpponentDoll = -5;
        m->worldGuildPoint = m->worldTowerTickets = m->worldRaidTicket = -5;
        m->worldGuildResultPoint = -5;
        m->worldGuildTotal = m->worldGuildMyDamage = m->worldGuildGuildDamage = -5;
        m->selectedName = m->worldGuildOpponentName = m->worldGuildOpponentDollName = "old";
        m->guildLevel = -5;
        m->guildSelectIndex = -5;
        m->guildReplyValue = -5;
        m->currentServerTime = -5;
        m->periodicEventGoods = -5;
        m->initnowtime = -5;
        m->balanceChanged = 0;
        m->raidStage = 2;
        m->raidGold = -5;
        m->guildCard = GameManager::sGuildSelectInfo{};
        m->guildCard.guildName = "old card";
        m->guildCard.ranking = -5;
        m->guildCard.members.resize(2);
        for (GameManager::sGuildListRow& row : m->guildSearchResults) {
            row = GameManager::sGuildListRow{};
            row.name = "old row";
            row.points = -5;
        }
        SaveData data;
        for (int i = 0; i < 11; ++i) {
            data.setrecsangdegear(i, -5);
            data.setserversangdeganghwa(i, -5);
        }
        for (int s = 0; s < 5; ++s) {
            data.setrecskill(s, -5);
            data.setserversangdeskillupcnt(s, -5);
            for (int slot = 0; slot < 6; ++slot) data.setrecsangdelun(s, slot, -5);
        }
        data.settempranklv(-5);
        for (int i = 0; i < 200; ++i) {
            for (int kind = 0; kind < 3; ++kind) data.setrechavegear(kind, i, -5);
            data.set_uid_gear(i, -5);
        }
        for (int i = 0; i < 9 * 50; ++i) data.setrecrankvalue(i / 50, i % 50, -5);
        for (int s = 1; s <= 5; ++s) {
            data.setskilllv(s, -5);
            data.setserverskillupcnt(s - 1, -5);
            for (int slot = 0; slot < 6; ++slot) data.setskilllunonoff(s, slot, -5);
        }
        ServerWait::clear();
    }

    // One reply of `body` taken by the endpoint's completion: prepared by the HTTP client as it
    // prepares every reply, or handed to the completion as it stands. Answers where the
    // completion's own lines begin.
    std::size_t take(const Endpoint& endpoint, Clients& clients, const std::string& body, bool prepared) {
        // What a completion sends next is answered with the same body in both ways.
        http->setUnmatchedReply(Reply::ok(body));
        std::size_t answered = http->requests().size();
        std::size_t first = log.lines().size();
        if (prepared) {
            endpoint.send(clients);
            ++answered;
            engine::BackgroundLoader::getInstance().finishAll();
            // The request's own lines are not the completion's.
            first = log.lines().size();
            deliver();
        } else {
            // As the request's sending marks it, for the reply logger's delay.
            clients.api->sendTime = engine::Clock::nowNanos();
            endpoint.complete(clients, okResponse(body).get());
        }
        while (http->requests().size() > answered) {
            answered = http->requests().size();
            engine::BackgroundLoader::getInstance().finishAll();
            deliver();
        }
        return first;
    }

    // The realistic reply first (what a later reply may leave as it was), then the case's.
    Outcome run(const Endpoint& endpoint, const std::string& body, bool prepared) {
        Clients clients;
        clearShared();
        take(endpoint, clients, endpoint.realistic, prepared);
        clearShared();
        const std::size_t first = take(endpoint, clients, body, prepared);
        Outcome out;
        const engine::SettingsStore& store = engine::SettingsStore::getInstance();
        for (const std::string& key : store.keys()) out.stored[key] = store.getString(key);
        out.shared = endpoint.shared();
        const std::vector<std::string> all = log.lines();
        out.lines.assign(all.begin() + static_cast<std::ptrdiff_t>(first), all.end());
        out.loadingCount = data.getnowloadingcnt();
        out.reloadFlag = data.getreloadonoff();
        // A join's flag set by the endpoint stays with this case.
        GameManager::getInstance()->guildTargetUser = 0;
        return out;
    }
};

TEST_F(ValueReadings, ReadOffTheFrameEveryReplyLeavesWhatAReadAtOnceLeaves) {
    for (const Endpoint& endpoint : endpoints()) {
        for (const BodyCase& c : bodyCases()) {
            SCOPED_TRACE(std::string(endpoint.name) + ", " + c.name);
            const std::string body = c.body(endpoint.realistic);
            const Outcome atOnce = run(endpoint, body, false);
            const Outcome prepared = run(endpoint, body, true);
            EXPECT_EQ(prepared.stored, atOnce.stored);
            EXPECT_EQ(prepared.shared, atOnce.shared);
            EXPECT_EQ(prepared.lines, atOnce.lines);
            EXPECT_EQ(prepared.loadingCount, atOnce.loadingCount);
            EXPECT_EQ(prepared.reloadFlag, atOnce.reloadFlag);
            // Counted (with what the completion sent next), or the wait failed.
            const bool accepted = c.accepted && std::find(endpoint.refused.begin(), endpoint.refused.end(),
                                                          c.name) == endpoint.refused.end();
            if (endpoint.waited) {
                EXPECT_EQ(atOnce.loadingCount > 0, accepted);
                EXPECT_EQ(atOnce.reloadFlag == RELOAD_FAILED, !accepted);
            } else {
                EXPECT_EQ(atOnce.loadingCount, 0);
                EXPECT_NE(atOnce.reloadFlag, RELOAD_FAILED);
                EXPECT_EQ(atOnce.shared[1] == "1", accepted);
            }
        }
    }
}

// A reply of no elements writes again what the one before it gave (its values stay in the
// client), read either way: the last element's counts of the earlier reply, by hand.
TEST_F(ValueReadings, AReplyWithoutElementsKeepsTheLastRepliesValues) {
    struct Case {
        std::size_t endpoint;
        const char* key;
        int value;
    };
    const std::vector<Endpoint> all = endpoints();
    for (const Case& c : {Case{3, "savsetservercode[0]", 7}, Case{3, "savsetservercode[1]", 121},
                          Case{3, "savsetservercode[2]", 0}, Case{4, "savsetquesttodayonoff[0]", 1},
                          Case{6, "savsetbagvalue[0]", 12}, Case{6, "savsetbagvalue_2[0]", 9}}) {
        for (const bool prepared : {false, true}) {
            SCOPED_TRACE(std::string(all[c.endpoint].name) + (prepared ? ", prepared" : ", at once"));
            run(all[c.endpoint], "[]", prepared);
            EXPECT_EQ(engine::SettingsStore::getInstance().getInt(c.key, -1), c.value) << c.key;
        }
    }
}

// The book's seen mark keeps the verdict of the reply's last element; a reply whose last element
// names none is refused (the first look may have paid its diamonds) and stores none (0 stands),
// read either way; the verdicts by hand.
TEST_F(ValueReadings, ABookSeenMarkKeepsTheLastElementsVerdict) {
    const std::vector<Endpoint> all = endpoints();
    const auto seen = std::find_if(all.begin(), all.end(),
                                   [](const Endpoint& e) { return std::string(e.name) == "book seen mark"; });
    ASSERT_NE(seen, all.end());
    struct Case {
        const char* body;
        int verdict;
        bool counted;
    };
    for (const Case& c : {Case{R"([{"return": 2}, {"return": 1}])", 1, true}, Case{R"([{"return": 1}, {"count": 4}])", 0, false},
                          Case{R"([{"return": 2}, 7])", 0, false}, Case{R"([{"return": "3"}])", 3, true},
                          Case{"[]", 0, false}}) {
        for (const bool prepared : {false, true}) {
            SCOPED_TRACE(std::string(c.body) + (prepared ? ", prepared" : ", at once"));
            const Outcome out = run(*seen, c.body, prepared);
            EXPECT_EQ(data.getserverreturnvalue(), c.verdict);
            EXPECT_EQ(out.loadingCount, c.counted ? 1 : 0);
            EXPECT_EQ(out.reloadFlag, c.counted ? RELOAD_NORMAL : RELOAD_FAILED);
        }
    }
}

// A build fetch reads its first element's level for the guild contents only: there the level is
// kept and a level out of range logs its line; for any other content neither. A verdict out of
// the int range refuses the fetch, with its line, before any level is read. Read either way; the
// values by hand.
TEST_F(ValueReadings, TheBuildFetchKeepsTheLevelOfTheGuildContentsOnly) {
    const std::vector<Endpoint> all = endpoints();
    const std::string levelLine = "!!!! reply value \"lv\" = 5e+10 out of range: kept at 2147483647";
    const std::string returnLine = "!!!! reply value \"return\" = -3e+12 outside -2.14748e+09..2.14748e+09: refused";
    Json::Value root = parsed(all[8].realistic);
    root[0]["return"] = 1;
    root[0]["lv"] = 5e10;
    const std::string levelOutOfRange = written(root);
    root[0]["return"] = -3e12;
    const std::string verdictOutOfRange = written(root);
    root[0]["return"] = 1;
    root[0]["lv"] = 17;
    const std::string plain = written(root);
    struct Case {
        std::size_t endpoint;
        const std::string* body;
        const char* name;
        int level;  // stored after the fetch
        bool levelLine;
        bool counted;
    };
    for (const Case& c : {Case{8, &plain, "plain", -5, false, true}, Case{9, &plain, "plain", 17, false, true},
                          Case{8, &levelOutOfRange, "level out of range", -5, false, true},
                          Case{9, &levelOutOfRange, "level out of range", 2147483647, true, true},
                          Case{9, &verdictOutOfRange, "verdict out of range", -5, false, false}}) {
        for (const bool prepared : {false, true}) {
            SCOPED_TRACE(std::string(all[c.endpoint].name) + ", " + c.name + (prepared ? ", prepared" : ", at once"));
            const Outcome out = run(all[c.endpoint], *c.body, prepared);
            EXPECT_EQ(SaveData().gettempranklv(), c.level);
            EXPECT_EQ(out.loadingCount, c.counted ? 1 : 0);
            EXPECT_EQ(std::find(out.lines.begin(), out.lines.end(), levelLine) != out.lines.end(), c.levelLine);
            EXPECT_EQ(std::find(out.lines.begin(), out.lines.end(), returnLine) != out.lines.end(), !c.counted);
        }
    }
}

// The lines a hostile reply makes come where the completion would have made them, in the
// reader's order: one per value read, after the reply logger's.
TEST_F(ValueReadings, AHostileRankingsLinesComeInTheReadersOrder) {
    const Endpoint ranking = endpoints()[1];
    ASSERT_STREQ(ranking.name, "ranking");
    const std::string body = written(hostile(parsed(ranking.realistic)));
    const Outcome prepared = run(ranking, body, true);
    std::vector<std::string> kept;
    for (const std::string& line : prepared.lines) {
        if (line.rfind("!!!! reply ", 0) == 0) kept.push_back(line);
    }
    ASSERT_GE(kept.size(), 4u);
    EXPECT_EQ(kept[0], "!!!! reply text \"id0\" of 5000 bytes: kept to 4096");
    EXPECT_EQ(kept[1], "!!!! reply value \"index0\" = -3e+12 out of range: kept at -2147483648");
    EXPECT_EQ(kept[2], "!!!! reply value \"head0\" = -3e+12 out of range: kept at -2147483648");
    EXPECT_EQ(kept[3], "!!!! reply value \"lv0\" = -3e+12 out of range: kept at -2147483648");
    EXPECT_NE(std::find(prepared.lines.begin(), prepared.lines.end(), "\n!!!!! response Str End! "),
              prepared.lines.end());
    const auto end = std::find(prepared.lines.begin(), prepared.lines.end(), "\n!!!!! response Str End! ");
    const auto firstKept = std::find(prepared.lines.begin(), prepared.lines.end(), kept[0]);
    EXPECT_LT(end, firstKept) << "the reader's lines follow the reply logger's";
}

// ----- platform replies: the ban lookup's outcome

// What the ban lookup reads of an opened reply, by hand: "success" true only for the boolean,
// "info" (on success) as an int, cut toward zero and held to the int range with a line, the later
// of a key twice, JSON null as absent.
struct OutcomeCase {
    const char* name;
    std::string text;
    bool parsed;
    bool success;
    int info;
    bool rangeLine;
};

const std::vector<OutcomeCase>& outcomeCases() {
    static const std::vector<OutcomeCase> cases = {
        {"banned", R"({"success": true, "info": 0})", true, true, 0, false},
        {"notBanned", R"({"success": true, "info": 1})", true, true, 1, false},
        {"noInfo", R"({"success": true})", true, true, -1, false},
        {"refusedInfoUnread", R"({"success": false, "info": 0})", true, false, -1, false},
        {"refusedOutOfRangeUnlogged", R"({"success": false, "info": 5e10})", true, false, -1, false},
        {"empty", "{}", true, false, -1, false},
        {"successAsText", R"({"success": "true", "info": 0})", true, false, -1, false},
        {"successAsNumber", R"({"success": 1, "info": 0})", true, false, -1, false},
        {"infoAsText", R"({"success": true, "info": "0"})", true, true, -1, false},
        {"infoAsBoolean", R"({"success": true, "info": false})", true, true, -1, false},
        {"infoAsObject", R"({"success": true, "info": {"info": 0}})", true, true, -1, false},
        {"infoFraction", R"({"success": true, "info": 0.75})", true, true, 0, false},
        {"infoNegativeFraction", R"({"success": true, "info": -2.5})", true, true, -2, false},
        {"infoWholeAsDouble", R"({"success": true, "info": 3.0e0})", true, true, 3, false},
        {"infoIntMax", R"({"success": true, "info": 2147483647})", true, true, 2147483647, false},
        {"infoIntMin", R"({"success": true, "info": -2147483648})", true, true, -2147483647 - 1, false},
        {"infoAboveInt", R"({"success": true, "info": 2147483648})", true, true, 2147483647, true},
        {"infoFarAbove", R"({"success": true, "info": 5e10})", true, true, 2147483647, true},
        {"infoFarBelow", R"({"success": true, "info": -3e12})", true, true, -2147483647 - 1, true},
        {"infoJustAboveCut", R"({"success": true, "info": 2147483647.9})", true, true, 2147483647, false},
        {"successTwiceLaterWins", R"({"success": false, "info": 0, "success": true})", true, true, 0, false},
        {"infoTwiceLaterWins", R"({"success": true, "info": 0, "info": 4})", true, true, 4, false},
        {"laterNullIsAbsent", R"({"success": true, "info": 0, "info": null, "success": null})", true, true, 0,
         false},
        {"nullOnly", R"({"success": true, "info": null})", true, true, -1, false},
        {"nestedKeysUnread", R"({"detail": {"success": false, "info": 9}, "success": true, "info": 0})", true,
         true, 0, false},
        {"malformed", R"({"success": tru})", false, false, -1, false},
        {"textAfterTheObject", R"({"success": true, "info": 0} {"x": 1})", false, false, -1, false},
        {"cutInside", R"({"success": true, "info": {"a": 0})", false, false, -1, false},
    };
    return cases;
}

class PlatformValueReadings : public PlatformTest {
protected:
    // The lines of `call`, and the outcome it answers.
    template <typename Call>
    std::vector<std::string> linesOf(Call call) {
        const std::size_t first = log.lines().size();
        call();
        const std::vector<std::string> all = log.lines();
        return {all.begin() + static_cast<std::ptrdiff_t>(first), all.end()};
    }
};

// The reader on the parser's tree against the facade's dictionary readers, which the other
// replies still use: the same values and the same lines, for texts that are no object as well.
TEST_F(PlatformValueReadings, TheOutcomeReaderReadsAsTheDictionaryReaders) {
    std::vector<OutcomeCase> cases = outcomeCases();
    cases.push_back({"array", "[0]", false, false, -1, false});
    cases.push_back({"text", R"("success")", false, false, -1, false});
    cases.push_back({"nothing", "", false, false, -1, false});
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Orvel::PlatformOutcome read;
        const std::vector<std::string> readLines = linesOf([&] { read = Orvel::PlatformOutcome::read(c.text); });
        Orvel::PlatformOutcome dictionary;
        const std::vector<std::string> dictionaryLines = linesOf([&] {
            engine::Dictionary* d = engine::JsonConverter::dictionaryFromText(c.text);
            dictionary.parsed = d != nullptr;
            if (d == nullptr) return;
            dictionary.success = facade()->GetBoolFromDictionary("success", d);
            if (dictionary.success) dictionary.info = facade()->GetIntFromDictionary("info", d);
        });
        engine::AutoreleasePool::current().clear();
        EXPECT_EQ(read.parsed, c.parsed);
        EXPECT_EQ(read.success, c.success);
        EXPECT_EQ(read.info, c.info);
        EXPECT_EQ(dictionary.parsed, read.parsed);
        EXPECT_EQ(dictionary.success, read.success);
        EXPECT_EQ(dictionary.info, read.info);
        EXPECT_EQ(readLines, dictionaryLines);
        const std::string rangeLine = "!!!! platform reply: \"info\" is outside the int range and is held to it";
        EXPECT_EQ(std::count(readLines.begin(), readLines.end(), rangeLine), c.rangeLine ? 1 : 0);
        EXPECT_EQ(readLines.empty(), c.parsed && !c.rangeLine) << "a refused text logs the parser's line";
    }
}

// The lookup's reply through the client, read where it was opened or by the completion at once:
// the same ban, the same notices on both lobbies, the same lines in the same places.
TEST_F(PlatformValueReadings, ABanLookupReadOffTheFrameLeavesWhatAReadAtOnceLeaves) {
    struct Outcome {
        bool banned = false;
        int townNotice = 0;
        int hubNotice = 0;
        std::vector<std::string> lines;
    };
    const auto run = [this](const std::string& text, bool prepared) {
        engine::RefPtr<LobbyReceiver> town = makeReceiver<LobbyReceiver>();
        engine::RefPtr<LobbyReceiver> hub = makeReceiver<LobbyReceiver>();
        GameManager* manager = GameManager::getInstance();
        manager->liveMainScene = town.get();
        manager->liveGuildScene = hub.get();
        // A reply left unread keeps the ban as it was.
        facade()->bannedUser = true;
        reply(text);
        Outcome out;
        const std::vector<std::string> all = linesOf([&] {
            facade()->sendBanLookup();
            if (prepared) engine::BackgroundLoader::getInstance().finishAll();
            deliver();
        });
        // The reply's lines: the request's envelope differs from one sealing to the next.
        out.lines.assign(std::find_if(all.begin(), all.end(),
                                      [](const std::string& line) { return line.rfind("ZelOrvelRest::", 0) == 0; }),
                         all.end());
        // What was queued to prepare a reply already taken does nothing now.
        engine::BackgroundLoader::getInstance().finishAll();
        out.banned = facade()->bannedUser;
        out.townNotice = town->bannedNoticePending;
        out.hubNotice = hub->bannedNoticePending;
        manager->liveMainScene = nullptr;
        manager->liveGuildScene = nullptr;
        return out;
    };
    for (const OutcomeCase& c : outcomeCases()) {
        SCOPED_TRACE(c.name);
        const Outcome atOnce = run(c.text, false);
        const Outcome prepared = run(c.text, true);
        const bool banned = c.parsed ? c.success && c.info == 0 : true;
        EXPECT_EQ(atOnce.banned, banned);
        EXPECT_EQ(atOnce.townNotice, banned && c.parsed ? 1 : 0);
        EXPECT_EQ(atOnce.hubNotice, atOnce.townNotice);
        EXPECT_EQ(prepared.banned, atOnce.banned);
        EXPECT_EQ(prepared.townNotice, atOnce.townNotice);
        EXPECT_EQ(prepared.hubNotice, atOnce.hubNotice);
        EXPECT_EQ(prepared.lines, atOnce.lines);
        const std::string verdict = "OnBanUserFromOrvel success: " + std::to_string(c.success ? 1 : 0) +
                                    " info: " + std::to_string(c.success ? c.info : -1) +
                                    " banned: " + std::to_string(banned ? 1 : 0);
        const auto taken = std::find(atOnce.lines.begin(), atOnce.lines.end(), "responseFromOrvel 3");
        ASSERT_NE(taken, atOnce.lines.end());
        // The reading's lines and the verdict come after the reply is taken, as the callback logs them.
        const std::vector<std::string> after(taken + 1, atOnce.lines.end());
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(after.back(), c.parsed ? verdict : "OnBanUserFromOrvel: the reply is no JSON object (" +
                                                        std::to_string(c.text.size()) + " bytes)");
        EXPECT_EQ(after.size(), c.parsed ? (c.rangeLine ? 2u : 1u) : 2u);
    }
}

}  // namespace
