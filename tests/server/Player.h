#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ArenaState.h"
#include "DungeonState.h"
#include "GachaState.h"
#include "IllusionState.h"
#include "KeyedAnswers.h"
#include "MailState.h"
#include "MirrorState.h"
#include "RewardState.h"
#include "ShopState.h"
#include "VideoState.h"
#include "WorldTowerState.h"

namespace gameserver {

// One entry of a gear list ("gear2"): the server's uid, the item code 1..35, its +level and the
// new mark.
struct GearEntry {
    int uid = 0;
    int code = 0;
    int plus = 0;
    int isNew = 0;
};

struct SkillState {
    int level = 1;
    int tier = 1;
    std::array<int, 6> runes{};
};

// The cave's runs (CavePages): the entry check waiting for its ticket use, the run whose tickets
// were spent (2 fought, 10 swept; 0 none yet) and whether its result was booked.
struct CaveRuns {
    bool entryChecked = false;
    int open = 0;
    bool resultBooked = false;
};

// The infinite tower (TowerPages): the floor the player stands on, the best floor reached, the
// rewards the last report booked and whether a ticket check opened a battle not yet reported.
struct TowerRuns {
    int floor = 1;
    int best = 0;
    std::string lastRewards;
    bool battleOpen = false;
};

// The stored state of one account on this server. Arrays are indexed from 0: quest i, skill
// k (skill number k + 1), gear slot s - 1, gear category c - 1, material n - 1.
struct Player {
    static constexpr int kCategories = 10;
    static constexpr int kGearListSize = 200;

    int userIndex = 0;
    std::string deviceKey;       // the guest identity the account was made for
    std::string accessToken;     // of the session opened last
    int loginStamp = 0;          // "uniid" of the session opened last
    bool stampDelivered = false; // the title ranking has handed the stamp out
    std::string clientVersion;
    std::string timezone;
    std::string pushToken;

    std::string nickname;
    bool nicknameMade = false;   // a checked first nickname was confirmed
    std::string checkedNickname; // the last name the check (user value 10) accepted

    int level = 1;
    int xp = 0;
    double gold = 0;
    int diamonds = 0;
    int tickets = 0;             // meaningful at or above the cap; below it the clock decides
    std::int64_t ticketFullAt = 0; // server time at which the tickets are back at the cap
    int sweepTickets = 0;
    int vipPoints = 0;
    int eventGoods = 0;
    bool channelRewardTaken = false;  // the video channel's one-time reward
    std::array<int, 3> progress{1, 1, 1};  // next stage index per difficulty

    std::array<int, 11> equipped{};        // item code per gear slot 1..11
    std::array<int, 11> equippedPlus{};
    std::array<int, 8> push{1, 1, 1, 1, 1, 1, 1, 1};

    std::array<int, 25> questValue{};
    std::array<int, 25> questTaken{};
    std::int64_t questDay = 0;             // server day of the last daily quest reset

    std::array<SkillState, 5> skills{};
    std::array<int, 35> bag1{};
    std::array<int, 35> bag2{};
    std::array<std::array<int, 35>, 5> book{};  // 0 not found, 1 new, 2 seen
    std::array<std::vector<GearEntry>, kCategories> gear{};

    int sanction = 0;
    int chatBlock = 0;
    bool tutorialRewardTaken = false;
    bool battleGrant = false;  // a stage battle's ticket was spent and its result not yet reported
    bool sweepGrant = false;   // a sweep was granted and its result not yet reported
    CaveRuns cave;
    TowerRuns tower;
    ShopState shop;
    ArenaState arena;
    IllusionState illusion;
    DungeonState dungeon;
    MirrorState mirror;
    VideoState equipVideo;
    GachaState gacha;

    // Gear presets: the uid each of the three holds for gear slots 1..6 (0: none; the active one
    // is what is worn, its row is written when another is chosen), the active one, and the
    // preset page's last answer (a repeat of the same choice is answered the same).
    std::array<std::array<int, 6>, 3> presets{};
    int activePreset = 1;
    int lastPresetAnswer = 0;
    std::int64_t attendanceDay = -1;  // server day of the last attendance
    bool deleted = false;             // "deluser": kept on record, no device reaches it
    int goldMineLevel = 1;            // the gold mine fed with stones ("goldmake_levelup")
    int goldMineExp = 0;
    RewardState rewards;
    MailState mail;
    // The guild membership pair as the client reads it: the guild's index (0 none) and the code
    // 0 to 6 (0 none or applied, 1 master, 2 member, 3 to 6 changes not yet seen).
    int guildIndex = 0;
    int guildCode = 0;
    WorldTowerState worldTower;
    // The sign-in identities linked to the account ("googleloginserver"): Google, Game Center,
    // Apple ID; empty none. A session of that kind ("code" 2, 3, 4) signs in with it.
    std::array<std::string, 3> signIns{};
    VideoState dailyVideo;  // the daily video rewards ("adsgift"): their count picks the next row
    // The applied answers of the account's requests by idempotency key (GameServer::answer).
    KeyedAnswers answered;
};

}  // namespace gameserver
