#pragma once

#include <string>
#include <vector>

// What the reply reader of the full user load ("userallvalue9") reads of it: every value of
// element 0 that goes into the shared state, and the player's guild donations of element 1.
struct UserLoadReply {
    static constexpr int kUserValues = 74;
    static constexpr int kQuests = 25;
    static constexpr int kGearPacks = 15;
    static constexpr int kCrystals = 5;

    std::string nickname;            // "uservalue0", "unknown" when missing
    int userValue[kUserValues] = {}; // "uservalue%i" read as integers (index = i; 0 unused)
    double gold = 0.0;               // "uservalue5"
    double raidBest = 0.0;           // "uservalue33"
    double accumulatedDonation = 0.0;  // "uservalue72"
    int quest[kQuests] = {};         // "questvalue1" .. "questvalue25"

    int guildIndex = 0;
    int guildCode = 0;
    double guildTowerDamage = 0.0;
    int guildTowerCount = 0;
    int guildLevel = 0;
    int guildJoinDate = 0;
    int vsDayTopRank = 0;
    int pureDayTopRank = 0;
    std::string donationGoldTotal;
    std::string towerDamageDate;
    std::string rewardDate;

    int reserveReward = 0;      // "reserve_reward"
    int equipAdCount = 0;       // "equip_ad_count"
    int cash = 0;
    int raidStage = 0;          // "raidstage"
    int eventGoods = 0;         // "event_goods"
    int currentServerTime = 0;  // "current_servertime"
    int illusionBuy = 0;
    int illusionBuyOnOff = 0;
    int illusionBest = 0;
    int chattingBlock = 0;      // "chatting_block"
    int rank = 0;
    int goldMakeBonusTime = 0;  // "gold_make_bonus_time"
    int gearPack[kGearPacks] = {};  // "gear_h_6" .. "gear_p_4", in GameManager::gearPackBought's order
    int dungeonStage = 0;       // "dungeronstage"
    int dungeonBestStage = 0;   // "dungeronbeststage"
    int crystal[kCrystals] = {};      // "cristal1" .. "cristal5"
    int crystalGrade[kCrystals] = {}; // "cristalgang1" .. "cristalgang5"
    int guildVs = 0;            // "guild_vs"
    std::vector<int> dailyNormal;   // "normal", its steps read as DailyRewardManager reads them
    std::vector<int> dailySpecial;  // "special", the same
    int ticketCount = 0;        // "tiketcount"
    bool specialBought = false; // "special_buy" == 1
    int dailyDate = 0;          // "dailydate"
    bool dailyEnabled = false;  // "daily_enable" != 0

    // Element 1: whether the reply has it; then either every donation cleared or, in the
    // reply's order, the donation of each kind given (0 to 2).
    struct Donation {
        int kind;
        double value;
    };
    bool hasDonations = false;
    bool donationsCleared = false;
    std::vector<Donation> donations;
};
