/*
 * Runs the tablecipher program through the shell and checks its exit codes, its messages on
 * standard error and the files it leaves or refuses to leave. The fixture finds the program and
 * offers two ways to run it, one that discards the output and one that returns the exit code with
 * the error text. Each test works in its own TableFolder. Where a table is built, it is read back
 * through TableLoader or the game's managers, so the tool's output is held against the reader that
 * has to open it.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TableTestSupport.h"
#include "core/BattleMonsterManager.h"
#include "core/GoldMakeGangWhaManager.h"
#include "core/GoldMakeLevelManager.h"
#include "core/TableLoader.h"
#include "testing/TemporaryDirectory.h"

using namespace table_test;
namespace fs = std::filesystem;

namespace {

// The developer tool that makes the shipped table files, run as a developer would.
class TableCipherTool : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP in SetUp also keeps the test body from running, so a build without the tool
        // reports skipped tests, not failed ones.
        tool = std::string(THORNVEIL_BINARY_DIR) + "/tools/tablecipher";
        if (!fs::exists(tool)) GTEST_SKIP() << "tablecipher is not built";
    }
    // Returns the raw status of std::system, not the exit code: on Linux an exit code of 2 arrives
    // here as 512. Compare it only with 0, and use runSaying where the exact code matters. The
    // shell splits the arguments, so a path with a space in it would become two.
    int run(const std::string& arguments) const {
        return std::system((tool + " " + arguments + " >/dev/null 2>&1").c_str());
    }
    // The exit code of a run, with what it said on standard error.
    int runSaying(const std::string& arguments, std::string& said) const {
        // The error file lies in the scratch folder, away from the folder under test, and each run
        // overwrites it, so said holds the text of the latest run alone.
        const std::string errors = scratch.path() + "/stderr.txt";
        const int status = std::system((tool + " " + arguments + " >/dev/null 2>" + errors).c_str());
        said = read(errors);
        // Unpacks the exit code from the wait status. An abnormal end gives -1, which matches none
        // of the codes the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    engine::testkit::TemporaryDirectory scratch;
    // Binary mode keeps the sealed bytes and line ends as they are. A file that cannot be opened
    // reads as an empty string.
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
    // __RewardList.json is left out on purpose: it is the source of _plugin2.txt, whose absence is
    // checked below.
    for (const char* name : {"__MonsterList.json", "__GoldMakeLvList.json", "__GoldMakeList.json"})
        fs::copy_file(fixtureRoot() + "/Button/" + name, folder.path() + "/Button/" + name);
    ASSERT_EQ(run("build " + folder.path() + "/Button"), 0);
    EXPECT_TRUE(fs::exists(folder.path() + "/Button/_plugin.txt"));
    EXPECT_FALSE(fs::exists(folder.path() + "/Button/_plugin2.txt")) << "no developer file, no table";

    // The managers must be pointed at the new folder before they load, or the counts would come
    // from other tables.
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
    // Deciphers in this process under the default key, which is the one the tool uses when no
    // --key-file is given.
    const auto text = TableLoader::decipherTableText(read(shipped + "/_plugin2.txt"));
    ASSERT_TRUE(text.has_value());
    // The deciphered text ends at its last closing brace, so the source is cut the same way; a
    // newline at its end would otherwise make the two differ.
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
    // Unlike decipherTableText, the tool's encrypt and decrypt give back the whole text, final
    // newline included.
    EXPECT_EQ(read(opened), "{\"RewardList\": []}\n");
    EXPECT_NE(run("decrypt " + sealed + " " + opened), 0) << "the default key cannot open it";

    // The list and the object are left open, so the text fails as JSON before any question of its
    // contents.
    folder.write("broken.json", "{\"RewardList\": [");
    EXPECT_NE(run("encrypt " + folder.path() + "/broken.json " + sealed), 0) << "malformed JSON is refused";
    EXPECT_NE(run("encrypt"), 0);
}

// Every file the tool reads is checked before it is used: a bad one is named with its reason,
// and the tool ends with exit code 2, writing nothing.
TEST_F(TableCipherTool, BadInputFilesAreRefusedWithTheirReason) {
    TableFolder folder;
    const std::string p = folder.path();
    folder.write("plain.json", "{\"RewardList\": []}\n");
    // In UTF-8 the byte E9 opens a three-byte sequence, but a quote follows it here, so the text
    // is malformed.
    folder.write("latin1.json", "{\"RewardList\": [\"caf\xE9\"]}\n");
    folder.write("twice.json", "{\"RewardList\": [{\"nMin\": 1, \"nMin\": 2}]}\n");
    // 17 * 1024 * 1024 is 17825792 bytes of text, above the limit of 16777216. The JSON is
    // otherwise well formed, so only its length can be the reason.
    folder.write("big.json", "{\"RewardList\": \"" + std::string(17 * 1024 * 1024, 'a') + "\"}\n");
    folder.write("keys/readme", "a folder, not a key\n");
    // The link has an ordinary name but leads to an endless device, so the check has to look at
    // the target.
    std::filesystem::create_symlink("/dev/zero", p + "/zero.json");
    struct Case {
        std::string arguments;
        const char* reason;
    };
    const Case cases[] = {
        {"encrypt /dev/zero " + p + "/out.txt", "is not a regular file"},
        {"encrypt " + p + "/zero.json " + p + "/out.txt", "is not a regular file"},
        {"encrypt " + p + " " + p + "/out.txt", "is a folder, not a file"},
        {"encrypt " + p + "/big.json " + p + "/out.txt", "is longer than 16777216 bytes"},
        {"encrypt " + p + "/latin1.json " + p + "/out.txt", "is not UTF-8 text"},
        {"encrypt " + p + "/twice.json " + p + "/out.txt", "gives the key \"nMin\" twice"},
        {"--key-file " + p + "/keys encrypt " + p + "/plain.json " + p + "/out.txt", "is a folder, not a file"},
        {"--key-file /dev/zero encrypt " + p + "/plain.json " + p + "/out.txt", "is not a regular file"},
        {"decrypt /dev/zero", "is not a regular file"},
        {"build " + p + "/plain.json", "is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        std::string said;
        EXPECT_EQ(runSaying(c.arguments, said), 2);
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
        // The cases share this output name, so a file left by one of them would also fail those
        // after it.
        EXPECT_FALSE(fs::exists(p + "/out.txt"));
    }
}

// Two developer tables of one shipped file may not give the same key: one would hide the other.
TEST_F(TableCipherTool, TablesMergedIntoOneFileMayNotShareAKey) {
    TableFolder folder;
    // This file carries a GoldMakeList of its own beside its proper list, which clashes with the
    // key of the file below when both go into _library2.txt.
    folder.write("__GoldMakeLvList.json", "{\"GoldMakeLvList\": [], \"GoldMakeList\": []}\n");
    folder.write("__GoldMakeList.json", "{\"GoldMakeList\": []}\n");
    std::string said;
    EXPECT_EQ(runSaying("build " + folder.path(), said), 2);
    EXPECT_NE(said.find("give the key \"GoldMakeList\""), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(folder.path() + "/_library2.txt"));
}

// The tool writes into folders that are there; of the folders it may make, "build" makes only
// its output folder, inside one that is there.
TEST_F(TableCipherTool, OutputsGoOnlyIntoFoldersThatAreThere) {
    TableFolder folder;
    const std::string p = folder.path();
    folder.write("plain.json", "{\"RewardList\": []}\n");
    folder.write("src/__RewardList.json", "{\"RewardList\": []}\n");
    std::string said;
    // An output that cannot be placed ends with exit code 1, while a refused input ends with 2.
    EXPECT_EQ(runSaying("encrypt " + p + "/plain.json " + p + "/missing/deeper/out.txt", said), 1);
    EXPECT_NE(said.find("does not exist"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(p + "/missing"));
    // The parent folder "none" is absent, so "out" is not made. Below, "shipped" lies directly in
    // the existing folder and is.
    EXPECT_EQ(runSaying("build " + p + "/src " + p + "/none/out", said), 1);
    EXPECT_FALSE(fs::exists(p + "/none"));
    EXPECT_EQ(runSaying("build " + p + "/src " + p + "/shipped", said), 0) << said;
    EXPECT_TRUE(fs::exists(p + "/shipped/_plugin2.txt"));
}

}  // namespace
