#pragma once

#include <string>
#include <vector>

#include "core/ObjGoldMakeExpSton.h"
#include "core/ObjGoldMakeLevel.h"
#include "engine/base/Ref.h"

namespace engine {
class Dictionary;
}

// The gold mine's level table ("Button/_library2.txt") and stone table ("Button/_library3.txt"),
// with the questions asked about the mine's current level and experience, which the game state
// holds (GameManager::goldMakeLevel, GameManager::goldMakeExp).
class GoldMakeLevelManager final : public engine::Ref {
public:
    static GoldMakeLevelManager* pGoldMakeLevelManagerInstance_;
    static GoldMakeLevelManager* getInstance();

    GoldMakeLevelManager() = default;
    ~GoldMakeLevelManager() override;
    virtual bool init() { return true; }

    void createLvList();
    void createExpList();
    // Makes both lists' records ahead on the background loader, for the next loads.
    static void prepareLists();
    // Does nothing: the lists keep their rows for the life of the process.
    void erase() {}
    const std::vector<ObjGoldMakeLevel*>& getLevelArray() const { return m_levels; }
    const std::vector<ObjGoldMakeExpSton*>& getStonArray() const { return m_stons; }

    // Whether the current level (or `level`) is at or above the number of level rows.
    bool bCheckMaxLevel() const;
    bool bCheckMaxLevel(int level) const;
    // The threshold of the level after the current one; 0 when there is no such row.
    int getNeedExp() const;
    // The level that the current experience plus `added` reaches (the last qualifying row in
    // table order); the current level when none qualifies or at the top.
    int getNexLevel(int added) const;
    // Experience still missing to `level` after adding `added`; negative once passed, 0 at the
    // top or without a row for the level.
    int getNextLevelExp(int level, int added) const;
    // Experience of `count` stones of code `id`; 0 for no stones or an unknown code.
    int getStonExp(int id, int count) const;

    int GetIntFromDictionary(std::string key, engine::Dictionary* dictionary);
    std::string GetStringFromDictionary(std::string key, engine::Dictionary* dictionary);
    double GetDoubleFromDictionary(std::string key, engine::Dictionary* dictionary);
    bool GetBoolFromDictionary(std::string key, engine::Dictionary* dictionary);

private:
    std::vector<ObjGoldMakeLevel*> m_levels;
    std::vector<ObjGoldMakeExpSton*> m_stons;
};
