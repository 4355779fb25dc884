#pragma once

#include <string>

// What the reply reader of the full user load ("userallvalue9") holds for its completion: the
// values of element 0 that the completion copies into the shared state. The values the reader
// stores itself (cash, crystals, gear packs, daily reward ...) are not kept here.
struct UserLoadReply {
    static constexpr int kUserValues = 74;
    static constexpr int kQuests = 25;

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
};
