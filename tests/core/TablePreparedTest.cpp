#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TableTestSupport.h"
#include "core/BattleMonsterManager.h"
#include "core/TableLoader.h"
#include "engine/config/DeploymentSettings.h"
#include "engine/resources/BackgroundLoader.h"

using namespace table_test;
using engine::testkit::LogCapture;

namespace {

const char* const kFile = "Button/_plugin.txt";
const std::string kFirst = R"({"MonsterList":[{"monster":[{"nKind":1,"nStage":10},{"nKind":1,"nStage":11}]}]})";
const std::string kSecond = R"({"MonsterList":[{"monster":[{"nKind":2,"nStage":20}]}]})";

std::vector<int> stages() {
    std::vector<int> out;
    for (const ObjBattleMonsterInfo* m : BattleMonsterManager::getInstance()->getMonsterArray()) out.push_back(m->nStage);
    return out;
}

// What one load logs when nothing was made ahead.
std::vector<std::string> plainLoadLines() {
    LogCapture capture;
    BattleMonsterManager::getInstance()->createList();
    return capture.lines();
}

struct PreparedCase {
    const char* label;
    std::function<void(const TableFolder&)> before;  // the file as the logo reads it ahead
    std::function<void(const TableFolder&)> after;   // the file as the title loads it
    std::vector<int> stages;
};

void PrintTo(const PreparedCase& c, std::ostream* os) { *os << c.label; }

class TablePrepared : public ::testing::TestWithParam<PreparedCase> {};

// Records made ahead stand in for a load only when the file still holds the text they were made
// from; otherwise the load reads the file as it is now, and logs just what a load without them logs.
TEST_P(TablePrepared, ALoadKeepsWhatTheFileHoldsWhenItLoads) {
    const PreparedCase& c = GetParam();
    TableFolder folder;
    c.after(folder);
    const std::vector<std::string> expectedLines = plainLoadLines();
    EXPECT_EQ(stages(), c.stages);

    c.before(folder);
    {
        LogCapture ahead;
        BattleMonsterManager::prepareList();
        engine::BackgroundLoader::getInstance().finishAll();
        EXPECT_TRUE(ahead.lines().empty()) << "reading ahead logs nothing: " << ahead.lines().front();
    }
    c.after(folder);
    LogCapture capture;
    BattleMonsterManager::getInstance()->createList();
    EXPECT_EQ(stages(), c.stages);
    EXPECT_EQ(capture.lines(), expectedLines);

    // The next load (a screen loads the table anew) finds the same, read ahead again or not.
    engine::BackgroundLoader::getInstance().finishAll();
    capture.clear();
    BattleMonsterManager::getInstance()->createList();
    EXPECT_EQ(stages(), c.stages);
    EXPECT_EQ(capture.lines(), expectedLines);
}

void sealFirst(const TableFolder& f) { f.writeSealed(kFile, kFirst); }
void sealSecond(const TableFolder& f) { f.writeSealed(kFile, kSecond); }
void spoil(const TableFolder& f) { f.write(kFile, "not an envelope"); }
void removeFile(const TableFolder& f) { std::filesystem::remove(f.path() + "/" + kFile); }

INSTANTIATE_TEST_SUITE_P(
    Cases, TablePrepared,
    ::testing::Values(PreparedCase{"unchanged", sealFirst, sealFirst, {10, 11}},
                      PreparedCase{"rewrittenAfter", sealFirst, sealSecond, {20}},
                      PreparedCase{"removedAfter", sealFirst, removeFile, {}},
                      PreparedCase{"spoiledAfter", sealFirst, spoil, {}},
                      PreparedCase{"mendedAfter", spoil, sealSecond, {20}},
                      PreparedCase{"spoiledThroughout", spoil, spoil, {}}),
    [](const auto& info) { return std::string(info.param.label); });

// The file is the same, but the key it was read under is no longer the deployment's.
TEST(TablePrepared, RecordsMadeUnderAnotherKeyAreNotTaken) {
    TableFolder folder;
    sealFirst(folder);
    BattleMonsterManager::prepareList();
    engine::BackgroundLoader::getInstance().finishAll();
    engine::DeploymentSettings::getInstance().loadText("ORVEL_CRYPTO_KEY = another key 42\n", "test");

    LogCapture capture;
    BattleMonsterManager::getInstance()->createList();
    EXPECT_TRUE(stages().empty());
    EXPECT_TRUE(capture.contains("does not decipher")) << testing::PrintToString(capture.lines());
}

}  // namespace
