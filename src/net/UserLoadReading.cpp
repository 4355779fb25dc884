#include "net/UserLoadReading.h"

#include <limits>

#include "core/DailyRewardManager.h"
#include "engine/base/Log.h"
#include "net/NumberedKey.h"
#include "net/ServerReply.h"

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
// The longest nickname kept: more than the ten letters a name may have.
constexpr std::size_t kNicknameBytes = 64;

// Pack letters and stars of the gear pack keys, in the order of GameManager::gearPackBought.
constexpr const char* kGearPackKeys[UserLoadReply::kGearPacks] = {
    "gear_h_6", "gear_w_6", "gear_a_6", "gear_b_6", "gear_p_6", "gear_h_5", "gear_w_5", "gear_a_5",
    "gear_b_5", "gear_p_5", "gear_h_4", "gear_w_4", "gear_a_4", "gear_b_4", "gear_p_4"};
constexpr const char* kCrystalKeys[UserLoadReply::kCrystals] = {"cristal1", "cristal2", "cristal3", "cristal4",
                                                                "cristal5"};

// Guild codes without a membership whose donations count: none, applied only, membership ended.
bool withoutGuild(int guildCode) { return guildCode == 0 || guildCode == 4 || guildCode == 6; }

}  // namespace

std::unique_ptr<ReplyReading> UserLoadReading::read(const ServerReply& reply) {
    auto reading = std::make_unique<UserLoadReading>();
    reading->m_lines.start();
    reading->m_accepted = reading->readFrom(reply);
    reading->m_lines.stop();
    return reading;
}

// The members are read in the order the store was always written in, so that the lines a hostile
// reply makes (values saturated, texts cut) come in the same order too.
bool UserLoadReading::readFrom(const ServerReply& reply) {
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
    if (!ServerReply::requireReal(head, "uservalue5", 0.0, ServerReply::kMostGold, gold)) return false;

    UserLoadReply& load = m_values;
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

    load.reserveReward = ServerReply::intOf(head, "reserve_reward");
    load.equipAdCount = ServerReply::intOf(head, "equip_ad_count");
    load.cash = ServerReply::intOf(head, "cash");
    load.raidStage = ServerReply::intOf(head, "raidstage");
    load.eventGoods = ServerReply::intOf(head, "event_goods");
    load.currentServerTime = ServerReply::intOf(head, "current_servertime");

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

    load.illusionBuy = ServerReply::intOf(head, "illusionbuy");
    load.illusionBuyOnOff = ServerReply::intOf(head, "illusionbuyonoff");
    load.illusionBest = ServerReply::intOf(head, "illusionbest");
    load.chattingBlock = ServerReply::intOf(head, "chatting_block");
    load.rank = ServerReply::intOf(head, "rank");
    load.goldMakeBonusTime = ServerReply::intOf(head, "gold_make_bonus_time");
    for (int i = 0; i < UserLoadReply::kGearPacks; ++i) load.gearPack[i] = ServerReply::intOf(head, kGearPackKeys[i]);
    load.dungeonStage = ServerReply::intOf(head, "dungeronstage");
    load.dungeonBestStage = ServerReply::intOf(head, "dungeronbeststage");
    for (int i = 0; i < UserLoadReply::kCrystals; ++i) load.crystal[i] = ServerReply::intOf(head, kCrystalKeys[i]);
    for (int i = 0; i < UserLoadReply::kCrystals; ++i) {
        load.crystalGrade[i] = ServerReply::intOf(head, NumberedKey("cristalgang", i + 1, false));
    }
    load.guildVs = ServerReply::intOf(head, "guild_vs");

    // The daily reward's members, last to first, as its list was always made.
    load.dailyDate = ServerReply::intOf(head, "dailydate");
    load.specialBought = ServerReply::intOf(head, "special_buy") == 1;
    load.ticketCount = ServerReply::intOf(head, "tiketcount");
    load.dailySpecial = DailyRewardManager::readStepList(ServerReply::textOf(head, "special", ""));
    load.dailyNormal = DailyRewardManager::readStepList(ServerReply::textOf(head, "normal", ""));
    load.dailyEnabled = ServerReply::intOf(head, "daily_enable") != 0;

    // The player's donation per guild donation kind (1 to 3); read after element 0, whose guild
    // code says whether they count.
    if (reply.size() > 1) {
        load.hasDonations = true;
        const Json::Value& donations = reply.at(1);
        if (withoutGuild(load.guildCode) || !donations.isArray() || donations.empty()) {
            load.donationsCleared = true;
        } else {
            for (const Json::Value& pair : donations) {
                if (!pair.isArray() || pair.size() < 2) continue;
                const int kind = ServerReply::asInt(pair[0]);
                if (kind < 1 || kind > 3) {
                    engine::log("!!!! guild donation of an unknown kind %d skipped", kind);
                    continue;
                }
                load.donations.push_back({kind - 1, ServerReply::asReal(pair[1])});
            }
        }
    }
    return true;
}
