#pragma once

#include <string>
#include <vector>

#include "core/DUNGEON_KIND.h"
#include "core/ObjRewardInfo.h"
#include "core/REWARD_KIND.h"
#include "engine/base/Ref.h"

namespace engine {
class Dictionary;
}

// The reward table of the infinite tower and the daily-reward lines, from "Button/_plugin2.txt",
// and the client reward list drawn from it. Draws use the C library's rand(), which the title
// scene seeds; the server is sent what is drawn here.
class RewardManager final : public engine::Ref {
public:
    static RewardManager* pRewardManagerInstance_;
    static RewardManager* getInstance();

    RewardManager() = default;
    ~RewardManager() override;
    virtual bool init() { return true; }

    void createList();
    // Makes the list's records ahead on the background loader, for the next createList.
    static void prepareList();
    void erase();
    const std::vector<ObjRewardInfo*>& getRewardArray() const { return m_rewards; }
    const std::vector<ObjRewardInfo*>& getServerRewardArray() const { return m_clientRewards; }

    // Rows of (kind, stage).
    int getRewardItemCount(DUNGEON_KIND kind, int stage) const;
    // Replaces the client reward list by one drawn entry per row of (kind, stage), in table order.
    void settingClientReward(DUNGEON_KIND kind, int stage);
    // Replaces the client reward list by one drawn entry per row of every daily-reward step that
    // can be collected now (kind 2 the normal line, kind 3 the special line), and writes each
    // drawn reward's code into its step. Which steps are open is read before anything is written,
    // so every row of an open step is drawn.
    void settingClientDailyRewardAll(DUNGEON_KIND first, DUNGEON_KIND second);
    // Appends an event-goods entry (category 1000) to the client reward list.
    void addEventReward(int taken, int total);
    void ClientRewardClear();

    // The single draws: category (100: 8..12, else 13..17), item code by the item table, amount.
    int getClientRewardItem(REWARD_KIND category);
    int getClientRewardItemIndex(int code);
    int getClientRewardItemCount(int min, int max);

    // The first code of the group of five that a row's drawn code (an index above 1000) stands
    // for: an entry drawn from the row holds one of that code and the four after it.
    static int firstOfDrawnGroup(int code);

    int GetIntFromDictionary(std::string key, engine::Dictionary* dictionary);
    std::string GetStringFromDictionary(std::string key, engine::Dictionary* dictionary);
    double GetDoubleFromDictionary(std::string key, engine::Dictionary* dictionary);
    bool GetBoolFromDictionary(std::string key, engine::Dictionary* dictionary);

private:
    static ObjRewardInfo* drawEntry(const ObjRewardInfo& row);

    std::vector<ObjRewardInfo*> m_rewards;
    std::vector<ObjRewardInfo*> m_clientRewards;
};
