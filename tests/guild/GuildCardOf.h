#pragma once

#include <string>

#include "core/GameManager.h"

// My guild's card as the guild's read (73) leaves it: "Thorn", members "m1".. "mN" (user indexes
// 101 .., levels 11 ..), the first the master, faces 1.
inline void guildCardOf(int members, int ranking = 12, int mark = 4) {
    GameManager::sGuildSelectInfo& card = GameManager::getInstance()->guildCard;
    card = GameManager::sGuildSelectInfo{};
    card.guildName = "Thorn";
    card.mark = mark;
    card.ranking = ranking;
    card.masterName = "m1";
    card.memberCount = members;
    for (int i = 1; i <= members; ++i) {
        GameManager::sGuildUserInfo member;
        member.userIndex = 100 + i;
        member.level = 10 + i;
        member.face = 1;
        member.userName = "m" + std::to_string(i);
        card.members.push_back(member);
    }
}
