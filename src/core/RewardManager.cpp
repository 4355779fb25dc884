/*
 * Loads the reward table and turns its rows into the concrete rewards a client list shows.
 * createList has to fill m_rewards first; the two setting calls then empty m_clientRewards, pick
 * rows by dungeon kind and pass each through drawEntry. The daily collection also writes what was
 * drawn back to DailyRewardManager. Draws use std::rand, so they depend on the process-wide random
 * sequence.
 */
#include "core/RewardManager.h"

#include <cstdint>
#include <cstdlib>

#include "core/DailyRewardManager.h"
#include "core/TableLoader.h"

RewardManager* RewardManager::pRewardManagerInstance_ = nullptr;

namespace {

constexpr int kRandomGear = 100;
constexpr int kRandomCristal = 101;
constexpr int kEventGoods = 1000;
constexpr int kDrawnCodeAbove = 1000;

const TableLoader::Layout kLayout = {
    "Button/_plugin2.txt",
    "Button/__RewardList.json",
    "\n=============    _plugin2.txt    ===============\n",
    "RewardList",
    "Reward",
};

void readReward(ObjRewardInfo& r, const TableRecord& d) {
    r.nDungeonKind = TableLoader::readInt(d, "nDungeonKind");
    r.nStage = TableLoader::readInt(d, "nStage");
    r.nItem = TableLoader::readInt(d, "nItem");
    r.nItemIndex = TableLoader::readInt(d, "nItemIndex");
    r.nMin = TableLoader::readInt(d, "nMin");
    r.nMax = TableLoader::readInt(d, "nMax");
    r.nPercent = TableLoader::readInt(d, "nPercent");
}

int drawFive() { return std::rand() % 5; }

// The first code of the group of five that a drawn code stands for.
int groupStart(int code) {
    // The result is a base to which drawFive adds 0 to 4: 1002 gives 6, so codes 6 to 10. A code
    // not listed falls back to 1.
    switch (code) {
        case 1001: return 1;
        case 1002: return 6;
        case 1003: return 11;
        case 1004: return 16;
        case 1005: return 21;
        case 1006: return 26;
        case 1007: return 31;
        case 2001: return 2;
        case 2002: return 6;
        case 2003: return 11;
        case 2004: return 16;
        case 2005: return 21;
        default: return 1;
    }
}

// min + rand() % (max - min), with the range held in 64 bits: a table may hold any two ints.
int drawAmount(int min, int max) {
    // Callers must rule out max == min, which would make the span 0 and the remainder undefined.
    // Max is exclusive: 10 and 15 give a span of 5 and amounts 10 to 14.
    const int64_t span = int64_t{max} - min;
    const int64_t drawn = int64_t{std::rand()} % span;  // truncating, like the C remainder
    const int64_t amount = min + drawn;
    // The drawn part is never negative, so this bound can be passed only when max lies below min
    // and min is large.
    if (amount > INT32_MAX) return INT32_MAX;
    if (amount < INT32_MIN) return INT32_MIN;
    return static_cast<int>(amount);
}

}  // namespace

RewardManager* RewardManager::getInstance() {
    if (!pRewardManagerInstance_) pRewardManagerInstance_ = new RewardManager();
    return pRewardManagerInstance_;
}

RewardManager::~RewardManager() {
    // Both lists hold raw pointers, which a vector does not free by itself.
    erase();
    ClientRewardClear();
}

void RewardManager::erase() { TableLoader::releaseAll(m_rewards); }

void RewardManager::ClientRewardClear() { TableLoader::releaseAll(m_clientRewards); }

int RewardManager::firstOfDrawnGroup(int code) { return groupStart(code); }

void RewardManager::createList() { TableLoader::loadTable(m_rewards, kLayout, readReward); }

void RewardManager::prepareList() { TableLoader::prepareTable<ObjRewardInfo>(kLayout, readReward); }

// Uses the same filter as settingClientReward, so the count equals the number of entries that call
// makes for the same kind and stage.
int RewardManager::getRewardItemCount(DUNGEON_KIND kind, int stage) const {
    int count = 0;
    for (const ObjRewardInfo* r : m_rewards)
        if (r->nDungeonKind == kind && r->nStage == stage) ++count;
    return count;
}

// Returns a new entry that the caller must store. Dungeon kind, stage, nMax and nPercent stay 0
// unless the caller sets them.
ObjRewardInfo* RewardManager::drawEntry(const ObjRewardInfo& row) {
    auto* entry = new ObjRewardInfo();
    if (row.nItem == kRandomGear)
        entry->nItem = 8 + drawFive();
    else if (row.nItem == kRandomCristal)
        entry->nItem = 13 + drawFive();
    else
        entry->nItem = row.nItem;

    // Code 1000 itself is taken as it is; 1003 becomes 11 to 15.
    entry->nItemIndex = row.nItemIndex > kDrawnCodeAbove ? groupStart(row.nItemIndex) + drawFive() : row.nItemIndex;
    // Equal bounds mean a fixed amount and must bypass drawAmount, which would divide by zero.
    entry->nMin = row.nMax == row.nMin ? row.nMin : drawAmount(row.nMin, row.nMax);
    return entry;
}

void RewardManager::settingClientReward(DUNGEON_KIND kind, int stage) {
    ClientRewardClear();
    for (const ObjRewardInfo* row : m_rewards) {
        if (row->nDungeonKind != kind || row->nStage != stage) continue;
        ObjRewardInfo* entry = drawEntry(*row);
        entry->nStage = stage;
        m_clientRewards.push_back(entry);
    }
}

void RewardManager::settingClientDailyRewardAll(DUNGEON_KIND first, DUNGEON_KIND second) {
    ClientRewardClear();
    DailyRewardManager* daily = DailyRewardManager::getInstance();

    // The open steps as they stand before this collection writes into them.
    std::vector<const ObjRewardInfo*> taken;
    // Rows are gathered first because the second loop records steps as taken, which could change
    // the answers of these checks for later rows of the same step.
    for (const ObjRewardInfo* row : m_rewards) {
        if (row->nDungeonKind != first && row->nDungeonKind != second) continue;
        // Table stages count from 1, the daily data from 0: stage 1 is step 0.
        const int step = row->nStage - 1;
        if ((row->nDungeonKind == DUNGEON_KIND_DAILY_SPECIAL && daily->checkSpecialRewardGet(step)) ||
            (row->nDungeonKind == DUNGEON_KIND_DAILY_NORMAL && daily->checkNormalRewardGet(step)))
            taken.push_back(row);
    }

    for (const ObjRewardInfo* row : taken) {
        ObjRewardInfo* entry = drawEntry(*row);
        entry->nDungeonKind = row->nDungeonKind;
        entry->nStage = row->nStage;
        m_clientRewards.push_back(entry);
        const int step = row->nStage - 1;
        // The code comes from the drawn entry, not the row, so a random row records the reward
        // actually drawn.
        const int code = daily->getDailyRewardInfo(static_cast<REWARD_KIND>(entry->nItem), entry->nItemIndex);
        if (row->nDungeonKind == DUNGEON_KIND_DAILY_SPECIAL)
            daily->settingSpecialData(step, code);
        else
            daily->settingNormalData(step, code);
    }
}

// Appends without clearing, so it has to come after a setting call, which would empty the list.
// Here nMin and nMax carry the two counts, not an amount range.
void RewardManager::addEventReward(int taken, int total) {
    auto* entry = new ObjRewardInfo();
    entry->nItem = kEventGoods;
    entry->nMin = taken;
    entry->nMax = total;
    m_clientRewards.push_back(entry);
}

int RewardManager::getClientRewardItem(REWARD_KIND category) {
    // A category other than 100 draws a crystal kind, 13 to 17.
    return (category == kRandomGear ? 8 : 13) + drawFive();
}

int RewardManager::getClientRewardItemIndex(int code) { return groupStart(code) + drawFive(); }

int RewardManager::getClientRewardItemCount(int min, int max) {
    return max == min ? max : drawAmount(min, max);
}

int RewardManager::GetIntFromDictionary(std::string key, engine::Dictionary* dictionary) {
    return TableLoader::readInt(dictionary, key);
}
std::string RewardManager::GetStringFromDictionary(std::string key, engine::Dictionary* dictionary) {
    return TableLoader::readString(dictionary, key);
}
double RewardManager::GetDoubleFromDictionary(std::string key, engine::Dictionary* dictionary) {
    return TableLoader::readDouble(dictionary, key);
}
bool RewardManager::GetBoolFromDictionary(std::string key, engine::Dictionary* dictionary) {
    return TableLoader::readBool(dictionary, key);
}
