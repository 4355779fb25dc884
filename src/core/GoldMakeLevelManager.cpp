/*
 * Turns the player's gold mine level and experience into level-up answers, using one table of
 * levels and one of stons. The current values are read from GameManager at each call, so nothing
 * here goes stale when they change. createLvList and createExpList must have run before the
 * answers mean anything.
 */
#include "core/GoldMakeLevelManager.h"

#include <cstdint>

#include "core/GameManager.h"
#include "core/TableLoader.h"

GoldMakeLevelManager* GoldMakeLevelManager::pGoldMakeLevelManagerInstance_ = nullptr;

namespace {

const TableLoader::Layout kLevelLayout = {
    "Button/_library2.txt",
    "Button/__GoldMakeLvList.json",
    "\n============    _library2.txt    ================\n",
    "GoldMakeLvList",
    "GoldMake",
};

const TableLoader::Layout kStonLayout = {
    "Button/_library3.txt",
    "Button/__GoldMakeExpList.json",
    "\n============    _library3.txt    ================\n",
    "GoldMakeExpList",
    "GoldMake",
};

void readLevel(ObjGoldMakeLevel& l, const TableRecord& d) {
    l.nLevel = TableLoader::readInt(d, "nLevel");
    l.nExp = TableLoader::readInt(d, "nExp");
}

void readSton(ObjGoldMakeExpSton& s, const TableRecord& d) {
    s.nId = TableLoader::readInt(d, "nId");
    s.nExp = TableLoader::readInt(d, "nExp");
}

int currentLevel() { return GameManager::getInstance()->goldMakeLevel; }
int currentExp() { return GameManager::getInstance()->goldMakeExp; }

// 32-bit results as the tables and the server use them, computed without overflow.
int wrap32(int64_t v) { return static_cast<int>(static_cast<uint32_t>(v)); }

}  // namespace

GoldMakeLevelManager* GoldMakeLevelManager::getInstance() {
    if (!pGoldMakeLevelManagerInstance_) pGoldMakeLevelManagerInstance_ = new GoldMakeLevelManager();
    return pGoldMakeLevelManagerInstance_;
}

GoldMakeLevelManager::~GoldMakeLevelManager() {
    TableLoader::releaseAll(m_levels);
    TableLoader::releaseAll(m_stons);
}

void GoldMakeLevelManager::createLvList() { TableLoader::loadTable(m_levels, kLevelLayout, readLevel); }

void GoldMakeLevelManager::createExpList() { TableLoader::loadTable(m_stons, kStonLayout, readSton); }

// Each pair of layout and reader is the same as in the matching create call and must stay so.
void GoldMakeLevelManager::prepareLists() {
    TableLoader::prepareTable<ObjGoldMakeLevel>(kLevelLayout, readLevel);
    TableLoader::prepareTable<ObjGoldMakeExpSton>(kStonLayout, readSton);
}

bool GoldMakeLevelManager::bCheckMaxLevel() const { return bCheckMaxLevel(currentLevel()); }

bool GoldMakeLevelManager::bCheckMaxLevel(int level) const {
    // Counts rows instead of reading nLevel, so it relies on one row per level numbered from 1:
    // with 10 rows, level 10 is the maximum. With an empty list, level 0 already counts as
    // maximum.
    return int64_t{level} >= static_cast<int64_t>(m_levels.size());
}

int GoldMakeLevelManager::getNeedExp() const {
    // Widened before adding, so the largest int does not overflow. If no row has the next level,
    // the answer is 0.
    const int64_t next = int64_t{currentLevel()} + 1;
    for (const ObjGoldMakeLevel* l : m_levels)
        if (l->nLevel == next) return l->nExp;
    return 0;
}

int GoldMakeLevelManager::getNexLevel(int added) const {
    const int level = currentLevel();
    if (m_levels.empty() || bCheckMaxLevel(level)) return level;
    const int64_t reached = int64_t{currentExp()} + added;
    int answer = level;
    // The last matching row wins, so rows must be in rising order of nExp. With levels 1, 2, 3 at
    // 0, 100, 300, experience 80 plus 50 reaches 130 and gives level 2.
    for (const ObjGoldMakeLevel* l : m_levels)
        if (l->nExp <= reached) answer = l->nLevel;
    return answer;
}

// The maximum test looks at the current level, not at `level`. For a row at 300, with 50 added and
// 80 held, the result is 170; it turns negative once the row's value is passed.
int GoldMakeLevelManager::getNextLevelExp(int level, int added) const {
    if (m_levels.empty() || bCheckMaxLevel()) return 0;
    for (const ObjGoldMakeLevel* l : m_levels)
        if (l->nLevel == level) return wrap32(int64_t{l->nExp} - added - currentExp());
    return 0;
}

// Three stons worth 250 each give 750. An unknown id or a count of 0 or less gives 0.
int GoldMakeLevelManager::getStonExp(int id, int count) const {
    if (count <= 0) return 0;
    for (const ObjGoldMakeExpSton* s : m_stons)
        if (s->nId == id) return wrap32(int64_t{count} * s->nExp);
    return 0;
}

int GoldMakeLevelManager::GetIntFromDictionary(std::string key, engine::Dictionary* dictionary) {
    return TableLoader::readInt(dictionary, key);
}
std::string GoldMakeLevelManager::GetStringFromDictionary(std::string key, engine::Dictionary* dictionary) {
    return TableLoader::readString(dictionary, key);
}
double GoldMakeLevelManager::GetDoubleFromDictionary(std::string key, engine::Dictionary* dictionary) {
    return TableLoader::readDouble(dictionary, key);
}
bool GoldMakeLevelManager::GetBoolFromDictionary(std::string key, engine::Dictionary* dictionary) {
    return TableLoader::readBool(dictionary, key);
}
