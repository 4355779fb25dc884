#pragma once

#include <string>
#include <vector>

#include "core/ObjBattleMonsterInfo.h"
#include "engine/base/Ref.h"

namespace engine {
class Dictionary;
}

// The monster table of the infinite tower, from "Button/_plugin.txt", in document order.
class BattleMonsterManager final : public engine::Ref {
public:
    // The one instance, null until first use; whoever needs it first creates it.
    static BattleMonsterManager* pMonsterManagerInstance_;
    // Creates the instance when it does not exist yet.
    static BattleMonsterManager* getInstance();

    BattleMonsterManager() = default;
    ~BattleMonsterManager() override;
    virtual bool init() { return true; }

    // Clears the table and loads it anew from its file (empty, with a log line, when the file
    // is missing, does not decipher or has the wrong shape).
    void createList();
    // Makes the list's records ahead on the background loader, for the next createList.
    static void prepareList();
    // Replaces the table by the test monsters of a plain JSON text, only when the whole text
    // converts into a monster table; otherwise the table stays as it was (logged).
    void settingTestMonster(std::string text);
    void erase();
    const std::vector<ObjBattleMonsterInfo*>& getMonsterArray() const { return m_monsters; }

    // Lookups of the tower's screens and battle (first matching record in table order).
    // The enemy of a tower battle at a floor and wave; null when none.
    ObjBattleMonsterInfo* getTowerMonster(int stage, int wave) const;
    // Whether a tower enemy of the floor has a wave after `wave`.
    bool checkNextWave(int stage, int wave) const;
    // Whether any record names the floor (a next floor exists).
    bool checkStage(int stage) const;
    // The first-wave tower enemies of the floor and the two after it, in table order.
    std::vector<ObjBattleMonsterInfo*> getPreviewMonsters(int stage) const;

    int GetIntFromDictionary(std::string key, engine::Dictionary* dictionary);
    std::string GetStringFromDictionary(std::string key, engine::Dictionary* dictionary);
    double GetDoubleFromDictionary(std::string key, engine::Dictionary* dictionary);
    bool GetBoolFromDictionary(std::string key, engine::Dictionary* dictionary);

private:
    std::vector<ObjBattleMonsterInfo*> m_monsters;
};
