/*
 * Keeps the tower's monster records and answers lookups by scanning them in table order. The
 * records come from the table file through TableLoader or from a JSON text that replaces the whole
 * list, and readMonster fills them in both cases. The manager owns them, so a pointer handed out
 * by a lookup is dead once the list is erased, reloaded or replaced.
 */
#include "core/BattleMonsterManager.h"

#include <cstdint>

#include "core/TableLoader.h"
#include "engine/base/Log.h"
#include "engine/resources/JsonConverter.h"

BattleMonsterManager* BattleMonsterManager::pMonsterManagerInstance_ = nullptr;

namespace {

constexpr int kTowerKind = 1;

// Loading, preparing ahead and the test text share this layout, so all three expect the same
// record names.
const TableLoader::Layout kLayout = {
    "Button/_plugin.txt",
    "Button/__MonsterList.json",
    "\n============    _plugin.txt    ================\n",
    "MonsterList",
    "monster",
};

// The keys must match the table letter for letter, nWepon and nCristal1 included. A new field of
// the record needs its line here, for the file and the test text alike.
void readMonster(ObjBattleMonsterInfo& m, const TableRecord& d) {
    m.nKind = TableLoader::readInt(d, "nKind");
    m.nStage = TableLoader::readInt(d, "nStage");
    m.nWave = TableLoader::readInt(d, "nWave");
    m.strMonster = TableLoader::readString(d, "strMonster");
    m.nAtt = TableLoader::readInt(d, "nAtt");
    m.nDef = TableLoader::readInt(d, "nDef");
    m.dHp = TableLoader::readDouble(d, "dHp");
    m.fSpd = TableLoader::readFloat(d, "fSpd");
    m.nCri = TableLoader::readInt(d, "nCri");
    m.nLevel = TableLoader::readInt(d, "nLevel");
    m.nHelmet = TableLoader::readInt(d, "nHelmet");
    m.nDress = TableLoader::readInt(d, "nDress");
    m.nWepon = TableLoader::readInt(d, "nWepon");
    m.nAcc1 = TableLoader::readInt(d, "nAcc1");
    m.nAcc2 = TableLoader::readInt(d, "nAcc2");
    m.nPet = TableLoader::readInt(d, "nPet");
    m.nCristal1 = TableLoader::readInt(d, "nCristal1");
    m.nCristal2 = TableLoader::readInt(d, "nCristal2");
    m.nCristal3 = TableLoader::readInt(d, "nCristal3");
    m.nSkillLevel1 = TableLoader::readInt(d, "nSkillLevel1");
    m.nSkillLevel2 = TableLoader::readInt(d, "nSkillLevel2");
    m.nSkillLevel3 = TableLoader::readInt(d, "nSkillLevel3");
    m.nSkillLevel4 = TableLoader::readInt(d, "nSkillLevel4");
    m.nSkillLevel5 = TableLoader::readInt(d, "nSkillLevel5");
    m.nSkillLunLevel1 = TableLoader::readInt(d, "nSkillLunLevel1");
    m.nSkillLunLevel2 = TableLoader::readInt(d, "nSkillLunLevel2");
    m.nSkillLunLevel3 = TableLoader::readInt(d, "nSkillLunLevel3");
    m.nSkillLunLevel4 = TableLoader::readInt(d, "nSkillLunLevel4");
    m.nSkillLunLevel5 = TableLoader::readInt(d, "nSkillLunLevel5");
    m.nSkillUpLevel1 = TableLoader::readInt(d, "nSkillUpLevel1");
    m.nSkillUpLevel2 = TableLoader::readInt(d, "nSkillUpLevel2");
    m.nSkillUpLevel3 = TableLoader::readInt(d, "nSkillUpLevel3");
    m.nSkillUpLevel4 = TableLoader::readInt(d, "nSkillUpLevel4");
    m.nSkillUpLevel5 = TableLoader::readInt(d, "nSkillUpLevel5");
    m.nTimer = TableLoader::readInt(d, "nTimer");
    m.nDragonType = TableLoader::readInt(d, "nDragonType");
}

}  // namespace

BattleMonsterManager* BattleMonsterManager::getInstance() {
    if (!pMonsterManagerInstance_) pMonsterManagerInstance_ = new BattleMonsterManager();
    return pMonsterManagerInstance_;
}

BattleMonsterManager::~BattleMonsterManager() { erase(); }

void BattleMonsterManager::erase() { TableLoader::releaseAll(m_monsters); }

void BattleMonsterManager::createList() { TableLoader::loadTable(m_monsters, kLayout, readMonster); }

void BattleMonsterManager::prepareList() { TableLoader::prepareTable<ObjBattleMonsterInfo>(kLayout, readMonster); }

void BattleMonsterManager::settingTestMonster(std::string text) {
    const engine::JsonConverter::Tree document = engine::JsonConverter::objectTreeFromText(text);
    if (!document) {
        engine::log("!!!! test monsters: not a JSON object, the monster table is kept");
        return;
    }
    // The new records are gathered aside. If the text fails part way, those already made are
    // released and the table in use has not been touched.
    std::vector<ObjBattleMonsterInfo*> fresh;
    const bool whole =
        TableLoader::forEachRecord(document.get(), kLayout, "test monsters", [&](const TableRecord& object) {
            auto* monster = new ObjBattleMonsterInfo();
            readMonster(*monster, object);
            fresh.push_back(monster);
        });
    if (!whole) {
        TableLoader::releaseAll(fresh);
        engine::log("!!!! test monsters: not a monster table, the monster table is kept");
        return;
    }
    // The old records must be freed before the swap: the vector holds bare pointers, and fresh
    // frees none of them when it goes out of scope. Erasing after the swap would destroy the new
    // records instead.
    erase();
    m_monsters.swap(fresh);
}

ObjBattleMonsterInfo* BattleMonsterManager::getTowerMonster(int stage, int wave) const {
    for (ObjBattleMonsterInfo* m : m_monsters)
        if (m->nKind == kTowerKind && m->nStage == stage && m->nWave == wave) return m;
    return nullptr;
}

// The comparison is strict and allows gaps: with waves 1, 2 and 5, wave 2 still has a next one and
// wave 5 has none.
bool BattleMonsterManager::checkNextWave(int stage, int wave) const {
    for (const ObjBattleMonsterInfo* m : m_monsters)
        if (m->nKind == kTowerKind && m->nStage == stage && m->nWave > wave) return true;
    return false;
}

// Unlike the other lookups this one ignores the kind, so a record of any kind makes the floor
// exist.
bool BattleMonsterManager::checkStage(int stage) const {
    for (const ObjBattleMonsterInfo* m : m_monsters)
        if (m->nStage == stage) return true;
    return false;
}

std::vector<ObjBattleMonsterInfo*> BattleMonsterManager::getPreviewMonsters(int stage) const {
    std::vector<ObjBattleMonsterInfo*> preview;
    for (ObjBattleMonsterInfo* m : m_monsters)
        if (m->nKind == kTowerKind && m->nWave == 1) {
            // The difference is taken in 64 bits because it could overflow an int for extreme
            // values. Stage 10 accepts floors 10, 11 and 12; near the end of the table fewer come
            // back, possibly none.
            const int64_t ahead = int64_t{m->nStage} - stage;
            if (ahead >= 0 && ahead <= 2) preview.push_back(m);
        }
    return preview;
}

// This reader and the three below pass straight to TableLoader with the arguments turned round,
// and do not use the monster list.
int BattleMonsterManager::GetIntFromDictionary(std::string key, engine::Dictionary* dictionary) {
    return TableLoader::readInt(dictionary, key);
}
std::string BattleMonsterManager::GetStringFromDictionary(std::string key, engine::Dictionary* dictionary) {
    return TableLoader::readString(dictionary, key);
}
double BattleMonsterManager::GetDoubleFromDictionary(std::string key, engine::Dictionary* dictionary) {
    return TableLoader::readDouble(dictionary, key);
}
bool BattleMonsterManager::GetBoolFromDictionary(std::string key, engine::Dictionary* dictionary) {
    return TableLoader::readBool(dictionary, key);
}
