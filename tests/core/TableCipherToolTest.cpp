#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TableTestSupport.h"
#include "core/BattleMonsterManager.h"
#include "core/GoldMakeGangWhaManager.h"
#include "core/GoldMakeLevelManager.h"
#include "core/TableLoader.h"

using namespace table_test;
namespace fs = std::filesystem;

namespace {

// The developer tool that makes the shipped table files, run as a developer would.
class TableCipherTool : public ::testing::Test {
protected:
    void SetUp() override {
        tool = std::string(THORNVEIL_BINARY_DIR) + "/tools/tablecipher";
        if (!fs::exists(tool)) GTEST_SKIP() << "tablecipher is not built";
    }
    int run(const std::string& arguments) const {
        return std::system((tool + " " + arguments + " >/dev/null 2>&1").c_str());
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string tool;
};

TEST_F(TableCipherTool, BuildsEveryShippedTableFromTheDeveloperFiles) {
    TableFolder folder;
    fs::create_directories(folder.path() + "/Button");
    for (const char* name : {"__MonsterList.json", "__GoldMakeLvList.json", "__GoldMakeList.json"})
        fs::copy_file(fixtureRoot() + "/Button/" + name, folder.path() + "/Button/" + name);
    ASSERT_EQ(run("build " + folder.path() + "/Button"), 0);
    EXPECT_TRUE(fs::exists(folder.path() + "/Button/_plugin.txt"));
    EXPECT_FALSE(fs::exists(folder.path() + "/Button/_plugin2.txt")) << "no developer file, no table";

    useResources(folder.path());
    BattleMonsterManager::getInstance()->createList();
    EXPECT_EQ(BattleMonsterManager::getInstance()->getMonsterArray().size(), 11u);
    // Both gold-mine lists come out of the one shared file.
    GoldMakeLevelManager::getInstance()->createLvList();
    EXPECT_EQ(GoldMakeLevelManager::getInstance()->getLevelArray().size(), 5u);
    GoldMakeGangWhaManager::getInstance()->createList();
    EXPECT_EQ(GoldMakeGangWhaManager::getInstance()->getItemPrice(), 12345);
}

TEST_F(TableCipherTool, BuildsIntoAnotherFolderAndLeavesTheSourcesAlone) {
    TableFolder folder;
    const std::string sources = folder.path() + "/sources", shipped = folder.path() + "/res/Button";
    fs::create_directories(sources);
    fs::create_directories(shipped);
    fs::copy_file(fixtureRoot() + "/Button/__RewardList.json", sources + "/__RewardList.json");
    ASSERT_EQ(run("build " + sources + " " + shipped), 0);
    EXPECT_FALSE(fs::exists(sources + "/_plugin2.txt"));
    const auto text = TableLoader::decipherTableText(read(shipped + "/_plugin2.txt"));
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, TableLoader::cutAfterLastBrace(read(sources + "/__RewardList.json")));
    // A file where the output folder should be cannot take the tables.
    EXPECT_NE(run("build " + sources + " " + sources + "/__RewardList.json"), 0);
}

TEST_F(TableCipherTool, EnciphersAndDeciphersUnderAKeyFromAFile) {
    TableFolder folder;
    const std::string plain = folder.path() + "/plain.json", sealed = folder.path() + "/sealed.txt",
                      opened = folder.path() + "/opened.json", key = folder.path() + "/key";
    folder.write("plain.json", "{\"RewardList\": []}\n");
    folder.write("key", "another key text\n");
    ASSERT_EQ(run("--key-file " + key + " encrypt " + plain + " " + sealed), 0);
    EXPECT_FALSE(TableLoader::decipherTableText(read(sealed)).has_value()) << "not under the default key";
    ASSERT_EQ(run("--key-file " + key + " decrypt " + sealed + " " + opened), 0);
    EXPECT_EQ(read(opened), "{\"RewardList\": []}\n");
    EXPECT_NE(run("decrypt " + sealed + " " + opened), 0) << "the default key cannot open it";

    folder.write("broken.json", "{\"RewardList\": [");
    EXPECT_NE(run("encrypt " + folder.path() + "/broken.json " + sealed), 0) << "malformed JSON is refused";
    EXPECT_NE(run("encrypt"), 0);
}

}  // namespace
