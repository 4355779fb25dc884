// The full user load "userallvalue9": the whole account on this server, spread over the shared
// state.
#include <ctime>
#include <limits>

#include "core/ContentsType.h"
#include "core/DailyRewardManager.h"
#include "core/GameManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"
#include "engine/storage/SettingsStore.h"
#include "net/FormParams.h"
#include "net/NumberedKey.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "net/ServerWait.h"

namespace {

// Texts without which the reply is not a user load.
constexpr const char* kRequiredTexts[] = {"guild_donation_gold_total", "guild_tower_damage_date",
                                          "guild_reward_date", "normal", "special"};

// The numbered values every screen builds on, and their ranges: a reply whose value is missing,
// not a number or outside them would overwrite the player's level, balances or progress with
// nonsense, so it is refused whole.
struct RequiredValue {
    int index;
    int low;
    int high;
};
constexpr int kMax = std::numeric_limits<int>::max();
// The last stage index of a difficulty, one past its seventy stages.
constexpr int kLastProgress = 71;
constexpr int kLastLevel = 9999;
constexpr RequiredValue kRequiredValues[] = {
    {1, 1, kLastLevel}, {2, 0, kMax}, {3, 0, kMax}, {6, 0, kMax}, {7, 1, kLastProgress},
    {8, 0, kMax},       {59, 1, kLastProgress},     {68, 1, kLastProgress},
};
// Gold is a real; its highest value is far past what any player holds.
constexpr double kMostGold = 1e15;
// The longest nickname kept: more than the ten letters a name may have.
constexpr std::size_t kNicknameBytes = 64;

// Pack letters and stars of the gear pack keys, in the order of GameManager::gearPackBought.
constexpr const char* kGearPackKeys[15] = {"gear_h_6", "gear_w_6", "gear_a_6", "gear_b_6", "gear_p_6",
                                           "gear_h_5", "gear_w_5", "gear_a_5", "gear_b_5", "gear_p_5",
                                           "gear_h_4", "gear_w_4", "gear_a_4", "gear_b_4", "gear_p_4"};

// Guild codes without a membership whose donations count: none, applied only, membership ended.
bool withoutGuild(int guildCode) { return guildCode == 0 || guildCode == 4 || guildCode == 6; }

std::string timeZoneName() {
    tzset();
    return tzname[0] ? tzname[0] : "";
}

}  // namespace

void ReturnpostApi::userallvaluepostRequest(int /*userIndex*/) {
    newRequestData("userallvalue9", FormParams().add("timezone", timeZoneName()).text(),
                   &ReturnpostApi::userallvaluepostRequestCompleted);
}

bool ReturnpostApi::userallvalueParseJson(const std::string& body) {
    const ServerReply reply = ServerReply::parse(body);
    if (!reply.valid() || !reply.at(0).isObject()) return false;
    const Json::Value& head = reply.at(0);
    for (const char* key : kRequiredTexts) {
        if (!ServerReply::hasText(head, key)) {
            engine::log("!!!! user load without \"%s\": not stored", key);
            return false;
        }
    }

    int required[UserLoadReply::kUserValues] = {};
    for (const RequiredValue& value : kRequiredValues) {
        if (!ServerReply::requireInt(head, NumberedKey("uservalue", value.index, false), value.low, value.high,
                                     required[value.index])) {
            return false;
        }
    }
    double gold = 0.0;
    if (!ServerReply::requireReal(head, "uservalue5", 0.0, kMostGold, gold)) return false;

    UserLoadReply& load = userLoad;
    load.nickname = ServerReply::bounded(ServerReply::textOf(head, "uservalue0", "unknown"), "uservalue0",
                                         kNicknameBytes);
    for (int i = 1; i < UserLoadReply::kUserValues; ++i) {
        load.userValue[i] = ServerReply::intOf(head, NumberedKey("uservalue", i, false));
    }
    for (const RequiredValue& value : kRequiredValues) load.userValue[value.index] = required[value.index];
    load.gold = gold;
    load.raidBest = ServerReply::realOf(head, "uservalue33");
    load.accumulatedDonation = ServerReply::realOf(head, "uservalue72");

    for (int q = 0; q < UserLoadReply::kQuests; ++q) {
        load.quest[q] = ServerReply::intOf(head, NumberedKey("questvalue", q + 1, false));
        engine::log("questValue: %d", load.quest[q]);
    }

    GameManager* manager = GameManager::getInstance();
    data.setyoutubeFlag(ServerReply::intOf(head, "reserve_reward"));
    manager->dailyEquipVideoCount = ServerReply::intOf(head, "equip_ad_count");
    manager->totalCash = ServerReply::intOf(head, "cash");
    manager->raidStage = ServerReply::intOf(head, "raidstage");
    data.setmyEventvalue(ServerReply::intOf(head, "event_goods"));
    manager->currentServerTime = ServerReply::intOf(head, "current_servertime");

    load.guildIndex = ServerReply::intOf(head, "guild_index");
    load.guildCode = ServerReply::intOf(head, "guild_code");
    load.guildTowerDamage = ServerReply::realOf(head, "guild_tower_damage");
    load.guildTowerCount = ServerReply::intOf(head, "guild_tower_count");
    load.guildLevel = ServerReply::intOf(head, "guild_level");
    load.guildJoinDate = ServerReply::intOf(head, "guild_join_date");
    load.vsDayTopRank = ServerReply::intOf(head, "vsdaytoprank");
    load.pureDayTopRank = ServerReply::intOf(head, "puredaytoprank");
    load.donationGoldTotal = ServerReply::textOf(head, "guild_donation_gold_total", "");
    load.towerDamageDate = ServerReply::textOf(head, "guild_tower_damage_date", "");
    load.rewardDate = ServerReply::textOf(head, "guild_reward_date", "");

    data.settodaycontentsuse(CONTENTS_ILLUSION, ServerReply::intOf(head, "illusionbuy"));
    data.settodaycontentsbuyonoff(CONTENTS_ILLUSION, ServerReply::intOf(head, "illusionbuyonoff"));
    data.setillusionbest(ServerReply::intOf(head, "illusionbest"));
    manager->chattingBlock = ServerReply::intOf(head, "chatting_block");
    if (manager->chattingBlock != 0) manager->chatBlocked = 1;
    data.setrecrankvalue(9, 0, ServerReply::intOf(head, "rank"));
    data.setmongoldbuyonoff(ServerReply::intOf(head, "gold_make_bonus_time"));
    for (int i = 0; i < 15; ++i) manager->gearPackBought[i] = ServerReply::intOf(head, kGearPackKeys[i]);
    data.setMuhanStage(ServerReply::intOf(head, "dungeronstage"));
    data.setTopMuhanStage(ServerReply::intOf(head, "dungeronbeststage"));
    data.setwhatitemgearing7(ServerReply::intOf(head, "cristal1"));
    data.setwhatitemgearing8(ServerReply::intOf(head, "cristal2"));
    data.setwhatitemgearing9(ServerReply::intOf(head, "cristal3"));
    data.setwhatitemgearing10(ServerReply::intOf(head, "cristal4"));
    data.setwhatitemgearing11(ServerReply::intOf(head, "cristal5"));
    for (int i = 0; i < 5; ++i) {
        data.setserverganghwa(6 + i, ServerReply::intOf(head, NumberedKey("cristalgang", i + 1, false)));
    }
    manager->guildVsTickets = ServerReply::intOf(head, "guild_vs");

    DailyRewardManager* daily = DailyRewardManager::getInstance();
    daily->createList(ServerReply::textOf(head, "normal", ""), ServerReply::textOf(head, "special", ""),
                      ServerReply::intOf(head, "tiketcount"), ServerReply::intOf(head, "special_buy") == 1, 0, 0,
                      ServerReply::intOf(head, "dailydate"));
    daily->setDailyEnable(ServerReply::intOf(head, "daily_enable") != 0);

    // The player's donation per guild donation kind (1 to 3); read after element 0, whose guild
    // code says whether they count.
    if (reply.size() > 1) {
        const Json::Value& donations = reply.at(1);
        if (withoutGuild(load.guildCode) || !donations.isArray() || donations.empty()) {
            for (int kind = 0; kind < 3; ++kind) data.setMyGuildDonationValue(kind, 0.0);
        } else {
            for (const Json::Value& pair : donations) {
                if (!pair.isArray() || pair.size() < 2) continue;
                const int kind = ServerReply::asInt(pair[0]);
                if (kind < 1 || kind > 3) {
                    engine::log("!!!! guild donation of an unknown kind %d skipped", kind);
                    continue;
                }
                data.setMyGuildDonationValue(kind - 1, ServerReply::asReal(pair[1]));
            }
        }
    }
    return true;
}

void ReturnpostApi::userallvaluepostRequestCompleted(engine::HttpResponse* response) {
    if (!readReply(response, &ReturnpostApi::userallvalueParseJson)) return;
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    GameManager* manager = GameManager::getInstance();
    const UserLoadReply& load = userLoad;
    const int* v = load.userValue;

    store.setString("savsetmyidchar", load.nickname);

    data.setmainlv(v[1]);
    data.setmainxp(v[2]);
    data.setmyticketvalue(v[3], false);
    data.setticketstarttime(v[4]);
    data.setmygoldvalue(load.gold);
    engine::log("!!!!TestTest-6 %.0f", data.getmygoldvalue());
    data.setmydiavalue(v[6]);
    data.setnowstage(v[7]);
    data.setmysotangvalue(v[8]);
    data.setmyvippoint(v[9]);
    data.setnewredonoff(6, v[10]);
    for (int i = 0; i < 8; ++i) data.setpushonoff(i, v[11 + i]);
    data.settodaycontentsuse(CONTENTS_TICKET_BUY, v[19]);
    data.settodaycontentsuse(CONTENTS_GOLD_BUY, v[20]);
    data.settodaycontentsuse(CONTENTS_SHOP_BUY, v[21]);
    data.settodaycontentsuse(CONTENTS_ARENA, v[22]);
    data.settodaycontentsuse(CONTENTS_PURE_ARENA, v[23]);
    data.settodaycontentsuse(CONTENTS_DRAGON_RAID, v[24]);
    data.settodaycontentsuse(CONTENTS_MIRROR, v[25]);
    data.settodaycontentsuse(CONTENTS_HELL, v[26]);
    data.settodaycontentsbuyonoff(CONTENTS_ARENA, v[27]);
    data.settodaycontentsbuyonoff(CONTENTS_PURE_ARENA, v[28]);
    data.settodaycontentsbuyonoff(CONTENTS_DRAGON_RAID, v[29]);
    data.settodaycontentsbuyonoff(CONTENTS_MIRROR, v[30]);
    data.settodaycontentsbuyonoff(CONTENTS_HELL, v[31]);
    data.sethellbest(v[32]);
    data.setraidbest(load.raidBest);
    data.setgoldmakestartlv(v[34]);
    data.setgoldmakestarttime(v[35]);
    data.setwhatitemgearing1(v[36]);
    data.setwhatitemgearing2(v[37]);
    data.setwhatitemgearing3(v[38]);
    data.setwhatitemgearing4(v[39]);
    data.setwhatitemgearing5(v[40]);
    for (int tier = 1; tier <= 8; ++tier) data.setdiabuyonoff(tier, v[40 + tier]);
    data.setvsnowrank(v[49]);
    data.setpurenowrank(v[51]);
    data.setvsnewonoff(v[53]);
    data.setpurenewonoff(v[54]);
    data.setservernowtime(v[55]);
    data.setdayquestinitcnt(v[56]);
    data.setserverpackonoff(v[58]);
    data.setnowstage_2(v[59]);
    for (int i = 0; i < 5; ++i) data.setserverganghwa(i, v[60 + i]);
    data.setmonthticketcnt(v[65]);
    data.setquesttodayonoff(19, v[66]);
    manager->dailyVideoCount = v[67];
    data.setnowstage_3(v[68]);
    data.setwhatitemgearing6(v[69]);
    data.setserverganghwa(5, v[70]);
    data.setMyDayDonationValue(v[71]);
    data.setMyAccumulatedDonationValue(load.accumulatedDonation);
    data.setMyDonationPointValue(v[73]);
    data.setvsbest(load.vsDayTopRank);
    data.setpurebest(load.pureDayTopRank);
    manager->initnowtime = static_cast<int>(engine::Clock::wallSeconds());
    engine::log("!!!! GM->initnowtime : %d ", manager->initnowtime);

    data.setserverGuildIndex(load.guildIndex);
    data.setserverGuildCode(load.guildCode);
    data.setserverTowerDamage(load.guildTowerDamage);
    data.setserverTowerEnterCount(load.guildTowerCount);
    data.setserverGuildLevel(load.guildLevel);
    data.setGuildJoinTimeValue(load.guildJoinDate);
    store.setString("userallvaluestr1", load.towerDamageDate);
    store.setString("userallvaluestr2", load.rewardDate);
    manager->guildTowerDamageDate = load.towerDamageDate;
    manager->guildRewardDate = load.rewardDate;
    manager->guildDataUpdate();

    for (int q = 0; q < UserLoadReply::kQuests; ++q) data.setquestvalue(q, load.quest[q]);

    if (data.getquestvalue(20) >= 10 && data.getquesttodayonoff(20) == 0) data.setnewredonoff(3, 1);
    data.setnewredonoff(5, 0);
    if (v[57] == 1) data.setnewredonoff(5, 1);
    if (data.getvsnowrank() == 1) data.setquestvalue(11, 3);
    if (data.getpurenowrank() == 1) data.setquestvalue(16, 3);
    data.setgoldmakenewonoff(0);
    if (data.getgoldmakestarttime() <= data.getservernowtime()) data.setgoldmakenewonoff(1);

    ServerWait::countReply();
    store.flush();
}
