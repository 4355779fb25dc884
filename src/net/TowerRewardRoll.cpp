/*
 * Holds a single roll, shared by both kinds of report, so that a repeated sending names the same
 * rows. put rolls and keeps the list as text, rewardsFor reuses that text or calls put, and settle
 * releases it.
 */
#include "net/TowerRewardRoll.h"

#include "core/RewardManager.h"

namespace {

struct HeldRoll {
    bool pending = false;
    TowerRewardRoll::Report report = TowerRewardRoll::Report::Battle;
    int floor = 0;
    std::string text;
};

HeldRoll& held() {
    static HeldRoll roll;
    return roll;
}

std::string listedRewards() {
    std::string text;
    for (const ObjRewardInfo* row : RewardManager::getInstance()->getServerRewardArray()) {
        if (!text.empty()) text += ',';
        text += std::to_string(row->nItem) + "_" + std::to_string(row->nItemIndex) + "_" + std::to_string(row->nMin);
    }
    return text;
}

}  // namespace

void TowerRewardRoll::put(Report report, int floor) {
    HeldRoll& roll = held();
    RewardManager::getInstance()->settingClientReward(DUNGEON_KIND_TOWER, floor);
    roll.pending = true;
    roll.report = report;
    roll.floor = floor;
    roll.text = listedRewards();
}

std::string TowerRewardRoll::rewardsFor(Report report, int floor) {
    HeldRoll& roll = held();
    // The list itself is compared too: had it changed since put, the held text would name rows it
    // no longer has.
    if (roll.pending && roll.report == report && roll.floor == floor && listedRewards() == roll.text) return roll.text;
    put(report, floor);
    return roll.text;
}

void TowerRewardRoll::settle(Report report) {
    HeldRoll& roll = held();
    // An answer to a Sweep leaves a pending Battle roll held.
    if (roll.report == report) roll.pending = false;
}

bool TowerRewardRoll::pending() { return held().pending; }
