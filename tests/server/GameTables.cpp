/*
 * Loads the game's data tables through their managers and serves them as a read-only object.
 * read() fills the managers while a folder scope is in force and hands the object on only when the
 * five arrays it checks hold rows; otherwise the caller gets null and a fault text. The lookups
 * then scan the loaded rows anew at each call.
 */
#include "GameTables.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "core/CristalManager.h"
#include "core/DailyRewardManager.h"
#include "core/GoldMakeGangWhaManager.h"
#include "core/GoldMakeLevelManager.h"
#include "core/ObjGoldMakeLevel.h"
#include "core/ObjRewardInfo.h"
#include "core/RewardManager.h"
#include "core/TableLoader.h"

namespace gameserver {

namespace {

// Where the tables lie below the resource folder: the game adds "res" to the folder it is given.
std::vector<std::string> foldersOf(const std::string& resources, const std::vector<std::string>& firstFolders) {
    // The order is the search order. With resources "data" and one first folder "patch", the list
    // is patch, data/res, data, each made absolute.
    std::vector<std::string> folders;
    for (const std::string& folder : firstFolders) folders.push_back(std::filesystem::absolute(folder).string());
    const std::filesystem::path root = std::filesystem::absolute(resources);
    folders.push_back((root / "res").string());
    folders.push_back(root.string());
    return folders;
}

// `what` is wrapped in a std::string because two plain character pointers cannot be joined with +.
std::string faultOf(const char* file, const char* what, const std::string& resources) {
    return "the game's " + std::string(what) + " table " + file + " in " + resources +
           "/res is missing or corrupt";
}

}  // namespace

std::string GameTables::builtInFolder() { return THORNVEIL_RESOURCE_FOLDER; }

GameTables::GameTables()
    : m_crystals(new CristalManager()),
      m_rewards(new RewardManager()),
      m_goldMine(new GoldMakeLevelManager()),
      m_goldMineSteps(new GoldMakeGangWhaManager()),
      m_daily(new DailyRewardManager()) {}

// Each manager was made with new in the constructor and is given up here by one release(), not by
// delete.
GameTables::~GameTables() {
    m_crystals->release();
    m_rewards->release();
    m_goldMine->release();
    m_goldMineSteps->release();
    m_daily->release();
}

std::shared_ptr<const GameTables> GameTables::read(const std::string& resources, const std::vector<std::string>& firstFolders,
                                                   const std::string& key, std::string& fault) {
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<GameTables> tables(new GameTables());
    {
        // The scope has to stay alive across all the create calls below, since they are given
        // neither folders nor key themselves.
        const TableLoader::FolderScope scope(foldersOf(resources, firstFolders), key);
        tables->m_crystals->createList();
        tables->m_rewards->createList();
        tables->m_goldMine->createLvList();
        tables->m_goldMine->createExpList();
        tables->m_goldMineSteps->createList();
    }
    // A table that does not decipher or has not its shape is read as empty.
    if (tables->m_crystals->getCristalArray().empty()) {
        fault = faultOf("Button/_library.txt", "crystal", resources);
    } else if (tables->m_rewards->getRewardArray().empty()) {
        fault = faultOf("Button/_plugin2.txt", "reward", resources);
    } else if (tables->m_goldMine->getLevelArray().empty()) {
        fault = faultOf("Button/_library2.txt", "gold mine level", resources);
    } else if (tables->m_goldMineSteps->getGangWhaArray().empty()) {
        // Levels and enhancement steps name the same file, so only the table's name tells the two
        // faults apart.
        fault = faultOf("Button/_library2.txt", "gold mine enhancement", resources);
    } else if (tables->m_goldMine->getStonArray().empty()) {
        fault = faultOf("Button/_library3.txt", "gold mine stone", resources);
    } else {
        return tables;
    }
    return nullptr;
}

// The pointers are those of the reward manager's own array, so they must not be used after the
// tables are gone.
std::vector<const ObjRewardInfo*> GameTables::rewardRows(int kind, int stage) const {
    std::vector<const ObjRewardInfo*> rows;
    for (const ObjRewardInfo* row : m_rewards->getRewardArray()) {
        if (row->nDungeonKind == kind && row->nStage == stage) rows.push_back(row);
    }
    return rows;
}

int GameTables::lastRewardStage(int kind) const {
    int last = 0;
    for (const ObjRewardInfo* row : m_rewards->getRewardArray()) {
        // The highest stage counts, not the number of rows: stages 1, 2 and 5 give 5.
        if (row->nDungeonKind == kind) last = std::max(last, row->nStage);
    }
    return last;
}

int GameTables::dailyStepCode(int kind, int index) const {
    return m_daily->getDailyRewardInfo(static_cast<REWARD_KIND>(kind), index);
}

int GameTables::stoneExp(int id, int count) const { return m_goldMine->getStonExp(id, count); }

int GameTables::mineLevelAt(int level, long long exp) const {
    const std::vector<ObjGoldMakeLevel*>& rows = m_goldMine->getLevelArray();
    if (rows.empty() || m_goldMine->bCheckMaxLevel(level)) return level;
    int reached = level;
    // The scan does not stop at the first match, so the last fitting row in table order wins,
    // which relies on rows of rising experience. With levels 1, 2 and 3 at 0, 100 and 300, an
    // `exp` of 250 gives 2. `level` is returned only when no row fits.
    for (const ObjGoldMakeLevel* row : rows) {
        if (row->nExp <= exp) reached = row->nLevel;
    }
    return reached;
}

}  // namespace gameserver
