// The demo resource folder the main job plays on: every file the road reads is there and
// reads as the game reads it, and the shipped data tables are their developer sources.
#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "HostRun.h"
#include "battle/StageDrop.h"
#include "boot/NicknameCheck.h"
#include "boot/ServerSlots.h"
#include "core/GameManager.h"
#include "core/PlayData.h"
#include "core/SaveData.h"
#include "core/TableLoader.h"
#include "engine/config/DeploymentSettings.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "gear/GearItem.h"
#include "lobby/LvUpPopup.h"
#include "lobby/NewContentsPopup.h"
#include "lobby/ChatSettings.h"
#include "net/ServerAddresses.h"
#include "net/ServerHelper.h"
#include "net/ZelOrvelRest.h"
#include "shop/DiaPopup.h"
#include "shop/PostBoxInfoPopup.h"
#include "skeleton/SkeletonAnimation.h"
#include "testing/Harness.h"
#include "testing/TemporaryDirectory.h"
#include "ui/AlarmKind.h"

namespace fs = std::filesystem;

namespace {

using mainroad_test::sourceDir;

// Reads the bytes unchanged, which the enciphered tables need. A file that cannot be opened gives
// an empty string instead of an error, so the caller's own assertion on the content has to catch
// it.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Comments are allowed so that the developer sources may carry them. A syntax error shows in ok
// alone: the parser's message is dropped, and the returned value means nothing until ok has been
// checked.
Json::Value parseJson(const std::string& text, bool& ok) {
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    ok = reader->parse(text.data(), text.data() + text.size(), &root, &errors);
    return root;
}

std::string res() { return sourceDir() + "/resources/res"; }

// The game's view of the folder: the root the host is given, and the "res" the game adds.
class DemoResources : public ::testing::Test {
protected:
    // FileUtils is shared by the whole process, so the root and the search path are set anew for
    // each test. The purge comes last, so that no lookup remembered under an earlier root answers
    // for this one.
    void SetUp() override {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(sourceDir() + "/resources");
        files.setSearchPaths({"res"});
        files.purgeCachedEntries();
    }
    // Built with the fixture, hence before SetUp points FileUtils at the demo folder. The level-up
    // test runs its scene on it.
    engine::testkit::Harness h;
};

// One shipped file of the Button folder and the source tables whose top-level members it holds
// together.
struct TableCase {
    const char* shipped;
    std::vector<const char*> sources;
};

// Works backwards from what ships: each file is deciphered by the game's own loader and parsed,
// then compared as JSON with its sources. Spacing, comments and member order in a source therefore
// make no difference, while a changed value does.
TEST_F(DemoResources, EveryShippedTableIsItsDeveloperSources) {
    const TableCase cases[] = {
        {"_plugin.txt", {"__MonsterList.json"}},
        {"_plugin2.txt", {"__RewardList.json"}},
        {"_library.txt", {"__CristalList.json"}},
        {"_library2.txt", {"__GoldMakeLvList.json", "__GoldMakeList.json"}},
        {"_library3.txt", {"__GoldMakeExpList.json"}},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.shipped);
        const auto text = TableLoader::decipherTableText(readFile(res() + "/Button/" + c.shipped));
        ASSERT_TRUE(text.has_value()) << "does not decipher under the game's key";
        bool ok = false;
        const Json::Value shipped = parseJson(*text, ok);
        ASSERT_TRUE(ok);
        // The sources are merged member by member into one object, so _library2.txt has to hold
        // the members of both of its lists. If two sources shared a top-level key, the later one
        // in the list would win.
        Json::Value expected(Json::objectValue);
        for (const char* source : c.sources) {
            const Json::Value part = parseJson(readFile(sourceDir() + "/resources-src/tables/" + source), ok);
            ASSERT_TRUE(ok) << source;
            for (const std::string& key : part.getMemberNames()) expected[key] = part[key];
        }
        EXPECT_EQ(shipped, expected) << "rebuild with: build/tools/tablecipher build resources-src/tables resources/res/Button";
    }
}

TEST_F(DemoResources, TheTextTableHasEveryKeyInEnglishAndKorean) {
    bool ok = false;
    const Json::Value root = parseJson(readFile(res() + "/ThornveilGlobal.json"), ok);
    ASSERT_TRUE(ok);
    const Json::Value& language = root["language"];
    ASSERT_TRUE(language.isObject());
    // Guards against a table cut down to a few entries, which would pass the loop below with
    // little checked.
    EXPECT_GT(language.size(), 100u);
    // Two shapes are accepted: globalstr with a number and an optional second one, as in
    // globalstr12 or globalstr12-3, and letters followed by digits, as in caveText4. The whole
    // name has to match, so a stray space or a missing number fails.
    const std::regex key("globalstr[0-9]+(-[0-9]+)?|[A-Za-z]+[0-9]+");
    for (const std::string& name : language.getMemberNames()) {
        EXPECT_TRUE(std::regex_match(name, key)) << name;
        for (const char* code : {"en", "kr"}) {
            // The table is read through a const reference, so a missing language answers a null
            // value, fails isString and is reported here rather than being added.
            EXPECT_TRUE(language[name][code].isString() && !language[name][code].asString().empty()) << name << " " << code;
        }
    }
    // As the game reads it (the game state reads the table when it is made).
    GameManager* manager = GameManager::getInstance();
    // The manager is a singleton and keeps the language set last, here 8, after this test ends. A
    // test that depends on the language sets it first, as the level-up test does.
    manager->language = 0;
    EXPECT_EQ(manager->getLanguageString("globalstr464"), "OK");
    manager->language = 8;
    EXPECT_EQ(manager->getLanguageString("globalstr464"), "확인");
}

// Every text key the code names: the key literals of its sources, what its key functions answer
// over their whole domains, and the families it builds from numbers (resources-src/text-keys.txt).
class EveryTextKey : public DemoResources {
protected:
    // Overrides the base SetUp, so it has to call it explicitly for the resource paths to be set.
    // The table is kept by value, because the parsed document is a temporary.
    void SetUp() override {
        DemoResources::SetUp();
        bool ok = false;
        table = parseJson(readFile(res() + "/ThornveilGlobal.json"), ok)["language"];
        ASSERT_TRUE(ok);
    }
    // Each key with where it was named, so that a miss says where to look.
    void expectInTable(const std::map<std::string, std::string>& keys) {
        // The misses are gathered first and reported in one failure, so a single run lists all the
        // keys to add. English alone is looked at here; the text table's own test demands both
        // languages of each entry that exists.
        std::vector<std::string> missing;
        for (const auto& [key, where] : keys) {
            // The table is not const, so looking up an unknown key adds a null member to this
            // test's copy. The null is not an object, and the key still counts as missing.
            const Json::Value& entry = table[key];
            if (!entry.isObject() || !entry["en"].isString() || entry["en"].asString().empty())
                missing.push_back(key + " (" + where + ")");
        }
        EXPECT_TRUE(missing.empty()) << missing.size() << " keys are not in resources/res/ThornveilGlobal.json:\n"
                                     << [&] {
                                            // Runs only when the expectation fails, since the
                                            // message operands are not evaluated otherwise.
                                            std::string list;
                                            for (const std::string& m : missing) list += "  " + m + "\n";
                                            return list;
                                        }();
    }
    Json::Value table;
};

TEST_F(EveryTextKey, EveryKeyLiteralOfTheSourcesIsInTheTable) {
    // The families' keys as the code spells them, in double quotes.
    const std::regex literal(
        "\"((globalstr|itemname|material|gearpassive|stageDropItem|stageTitle|stageHelpText|caveText|caveLock|"
        "guildShopName)[1-9][0-9]*)\"");
    std::map<std::string, std::string> keys;
    for (const auto& entry : fs::recursive_directory_iterator(sourceDir() + "/src")) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h") continue;
        const std::string text = readFile(entry.path().string());
        // The iterator refers to both text and literal without copying them, so both have to be
        // named objects that outlive the loop.
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
            // A key named in several files keeps the first one met as its place, because emplace
            // leaves an existing entry alone.
            keys.emplace((*it)[1], fs::relative(entry.path(), sourceDir()).string());
        }
    }
    // Without a floor, a wrong source path or a broken pattern would leave the map nearly empty
    // and the test would pass on nothing.
    EXPECT_GT(keys.size(), 1000u) << "the scan found the sources";
    expectInTable(keys);
}

// Calls the key functions themselves over their argument ranges, since keys chosen at run time
// need not stand as literals in the form the source scan looks for.
TEST_F(EveryTextKey, EveryKeyTheKeyFunctionsAnswerIsInTheTable) {
    std::map<std::string, std::string> keys;
    const auto add = [&keys](const std::string& key, const std::string& where) {
        // An empty answer means that the arguments have no text, and is skipped. Repeated answers
        // collapse into one entry with the first place named.
        if (!key.empty()) keys.emplace(key, where);
    };
    // The message banner's kinds that screens raise, under each stored value that picks a key.
    const std::set<int> neverRaised = {2, 7, 18, 40, 68, 86, 89, 100, 101, 112, 114, 132, 133, 148, 175, 184, 188, 204, 205};
    SaveData save;
    for (int kind = 1; kind <= 210; ++kind) {
        if (neverRaised.count(kind)) continue;
        // The three stored values move together, not in every combination. Choice 2 stores 2, 2
        // and 2, choice 3 stores 3, 3 and 1, and choice 4 stores 1, 4 and 1. A kind whose key
        // hangs on another mix needs a further choice here.
        for (int choice = 1; choice <= 5; ++choice) {
            save.setnormalstrongcnt(choice <= 3 ? choice : 1);
            save.setconformcnt2(choice);
            save.setwhatcontentcnt(choice == 2 ? 2 : 1);
            add(AlarmKind::keyOf(kind), "AlarmKind " + std::to_string(kind));
        }
    }
    // The loop leaves 5 in this value and 1 in the other two; it is put back to 0 before the
    // remaining functions are asked.
    save.setconformcnt2(0);
    for (int slot = 1; slot <= ServerSlots::kSlots; ++slot) {
        add(ServerSlots::chosenNameKey(slot), "ServerSlots::chosenNameKey");
        add(ServerSlots::listNameKey(slot, 1), "ServerSlots::listNameKey");
        // From slot 9 on the name is asked a second time with another argument: slot 9 passes 911,
        // slot 10 passes 1011. Both answers have to be in the table.
        if (slot >= 9) add(ServerSlots::listNameKey(slot, slot * 100 + 11), "ServerSlots::listNameKey");
    }
    for (int status = 1; status <= 4; ++status) add(ServerSlots::statusKey(status), "ServerSlots::statusKey");
    for (int grade = 1; grade <= 7; ++grade) add(StageDrop::gradeWordKey(grade), "StageDrop::gradeWordKey");
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        for (int chapter = 1; chapter <= 7; ++chapter) {
            for (int stage = 1; stage <= 10; ++stage) {
                StageDrop::Row row;
                // A lookup that returns false has no row for that stage and adds nothing. The row
                // is made afresh for each of the 210 combinations, so no key carries over from the
                // one before.
                if (StageDrop::lookup(difficulty, chapter, stage, row)) add(row.key, "StageDrop::lookup");
            }
        }
    }
    for (int category = 1; category <= 5; ++category) {
        for (int star = 1; star <= 7; ++star) {
            for (int item = 1; item <= 5; ++item) add(GearItem::textKey(category, star, item), "GearItem::textKey");
        }
    }
    for (int column = 0; column <= 5; ++column) {
        for (int row = 0; row <= 5; ++row) add(PostBoxInfoPopup::cellKey(column, row), "PostBoxInfoPopup::cellKey");
    }
    for (int level = 0; level <= 9; ++level) add("globalstr" + std::to_string(DiaPopup::benefitKeyNumber(level)), "DiaPopup");
    EXPECT_GT(keys.size(), 300u);
    expectInTable(keys);
}

// Each line names a family, its first and last number and a note: "caveText 1 3 # cave lines"
// stands for caveText1, caveText2 and caveText3. The note becomes the place shown for a miss.
TEST_F(EveryTextKey, EveryKeyOfTheNumberedFamiliesIsInTheTable) {
    std::istringstream lines(readFile(sourceDir() + "/resources-src/text-keys.txt"));
    const std::regex family("([A-Za-z]+) ([0-9]+) ([0-9]+) +# (.+)");
    std::map<std::string, std::string> keys;
    int families = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::smatch m;
        // A malformed line stops the test instead of being skipped, because a skipped family would
        // go unchecked without a sign.
        ASSERT_TRUE(std::regex_match(line, m, family)) << line;
        const int first = std::stoi(m[2]);
        const int last = std::stoi(m[3]);
        // A reversed range would add no keys in the loop below and so pass unnoticed.
        ASSERT_LE(first, last) << line;
        for (int n = first; n <= last; ++n) keys.emplace(m[1].str() + std::to_string(n), m[4]);
        ++families;
    }
    EXPECT_GT(families, 10);
    expectInTable(keys);
}

// Walks the tree depth first and appends the text of each label, empty ones included, which the
// level-up test counts. The list is added to and not cleared, so the caller starts with an empty
// one.
void labelTexts(const engine::Node* node, std::vector<std::string>& out) {
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) out.push_back(label->getString());
    for (const engine::Node* child : node->getChildren()) labelTexts(child, out);
}

// The first level-up, which every new player meets after the campaign's third stage: its rows
// and the notice of the lucky bag it opens read the demo table's texts of their own screens.
TEST_F(DemoResources, TheFirstLevelUpAndItsNoticeReadTheirOwnTexts) {
    GameManager::getInstance()->language = 0;
    SaveData save;
    save.setmainlv(1);
    engine::Scene* scene = engine::Scene::create();
    h.run(scene);
    LvUpPopup* popup = LvUpPopup::create();
    ASSERT_NE(popup, nullptr);
    scene->addChild(popup, 100000);
    // One frame is run before the texts are read, so the popup is examined as it stands in a
    // running scene.
    h.step(1);
    std::vector<std::string> texts;
    labelTexts(popup, texts);
    // Whole label texts are compared, so "Ticket limit" does not satisfy the search for "Tickets".
    for (const char* row : {"Level-up rewards", "Ticket limit", "Tickets", "Diamonds", "Gold", "Upgrade", "OK"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), row), texts.end()) << row;
    }
    // A row that read another screen's key would still find a text in the table, so the key tests
    // would not notice. Naming those screens' texts here does.
    for (const char* other : {"Guild level up!", "Payment reward"}) {
        EXPECT_EQ(std::find(texts.begin(), texts.end(), other), texts.end()) << other;
    }
    // Only the header row's value is empty.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string()), 1);
    // The search starts at the popup, so the notice has to be somewhere beneath it and not merely
    // in the scene.
    NewContentsPopup* notice = h.find<NewContentsPopup>(popup);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getNameLabel()->getString(), "Lucky Bag");
    // The stored level outlives this test, so it is set back to 1 in case the popup's run changed
    // it.
    save.setmainlv(1);
}

TEST_F(DemoResources, TheNicknameFilterAndTheGuildTablesReadAsTheGameReadsThem) {
    const std::vector<std::string> words = NicknameCheck::forbiddenWords();
    EXPECT_FALSE(words.empty());
    EXPECT_TRUE(NicknameCheck::hasForbiddenWord("theadmin", words));
    EXPECT_FALSE(NicknameCheck::hasForbiddenWord("Wanderer", words)) << "the default nickname passes";
    std::string name;
    // Goes through the full check as well as the word search, so the default nickname must pass
    // the check's other conditions too.
    EXPECT_EQ(NicknameCheck::check("Wanderer", 0, false, name), NicknameCheck::PASSED);

    PlayData::Guild guild;
    ASSERT_EQ(PlayData::read(guild), PlayData::Load::Loaded);
    int limit = 0;
    EXPECT_TRUE(PlayData::memberLimit(guild, 1, limit));
    EXPECT_GT(limit, 0);
    ASSERT_EQ(guild.buffs.size(), 3u);
    EXPECT_GT(PlayData::storedBuffValue(guild.buffs[0], 1e9), 0);
}

// What the guild screens rely on: three buffs whose steps never fall (the level count and the
// stored value agree only then), level marks that rise strictly (the level bar divides by their
// difference) with an entry past the top level, and a cap and notice limits above 0.
TEST_F(DemoResources, TheGuildTablesKeepTheirInvariants) {
    PlayData::Guild guild;
    ASSERT_EQ(PlayData::read(guild), PlayData::Load::Loaded);
    ASSERT_EQ(guild.buffs.size(), 3u);
    for (const PlayData::Buff& buff : guild.buffs) {
        ASSERT_FALSE(buff.info.empty()) << buff.nameKey;
        // Equal steps are allowed here, unlike the level marks below: 100, 100, 200 passes, and
        // 100, 90 fails.
        for (std::size_t i = 1; i < buff.info.size(); ++i) EXPECT_LE(buff.info[i - 1].needGold, buff.info[i].needGold);
        // Both ways of working out the value are given the same very large sum, 1e12, and have to
        // agree on it.
        EXPECT_EQ(PlayData::buffValue(buff, 1e12), PlayData::storedBuffValue(buff, 1e12));
    }
    ASSERT_GE(guild.levels.size(), 2u);
    for (std::size_t i = 1; i < guild.levels.size(); ++i) {
        // Two equal marks, say 500 and 500, would leave the level bar a divisor of 0, so equality
        // fails too.
        EXPECT_LT(guild.levels[i - 1].needLvUpGold, guild.levels[i].needLvUpGold) << "entry " << i;
    }
    for (const PlayData::Level& level : guild.levels) EXPECT_GT(level.maxPerson, 0);
    EXPECT_GT(guild.dayMaxDonationGold, 0);
    EXPECT_GT(guild.guildNoticeMaxCount, 0);
    EXPECT_GT(guild.guildNoticeTitleMaxWrite, 0);
    EXPECT_GT(guild.guildNoticeCommentMaxWrite, 0);
    EXPECT_FALSE(guild.shop.empty());
    EXPECT_FALSE(guild.shop2.empty());
}

TEST_F(DemoResources, EveryLanguagesFontAndEverySkeletonIsThere) {
    for (int language : {0, 1, 2, 4, 5, 7, 8, 9, 11, 20, 21, 23, 24}) {
        EXPECT_TRUE(fs::exists(res() + "/" + GameManager::fontFileOf(language))) << GameManager::fontFileOf(language);
    }
    int skeletons = 0;
    for (const auto& entry : fs::recursive_directory_iterator(res())) {
        // A JSON file counts as a skeleton when an atlas of the same name lies beside it; other
        // JSON data, without an atlas, is passed over.
        if (entry.path().extension() != ".json" || !fs::exists(fs::path(entry.path()).replace_extension(".atlas")))
            continue;
        // The paths are made relative to res because the game resolves them through the search
        // path set in SetUp.
        const std::string relative = fs::relative(entry.path(), res()).string();
        const std::string atlas = fs::relative(fs::path(entry.path()).replace_extension(".atlas"), res()).string();
        skeleton::SkeletonAnimation* animation = skeleton::SkeletonAnimation::createWithJsonFile(relative, atlas, 1.f);
        ASSERT_NE(animation, nullptr) << relative;
        EXPECT_FALSE(animation->isEmpty()) << relative;
        ++skeletons;
    }
    EXPECT_GT(skeletons, 0);
}

TEST_F(DemoResources, TheSizeManifestListsEachPictureOnceWithItsSize) {
    std::istringstream lines(readFile(res() + "/sizes.txt"));
    // A path, then two sizes without leading zeros, so 0 is refused. The path may hold spaces: in
    // "Popup/a b.png 64 32" the sizes are the last two fields.
    const std::regex entry("(.+\\.(png|jpg)) ([1-9][0-9]*) ([1-9][0-9]*)");
    std::set<std::string> seen;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, entry)) << line;
        // The insertion reports false when the name is already in the set, which is how a second
        // listing shows.
        EXPECT_TRUE(seen.insert(m[1]).second) << "listed twice: " << m[1];
    }
    EXPECT_GT(seen.size(), 20u);
}

TEST_F(DemoResources, TheLocalServersSettingsNameOnlyKeysTheGameReads) {
    engine::testkit::TemporaryDirectory folder;
    std::string text = readFile(sourceDir() + "/config/local-server.conf.in");
    // Each pass searches from the start again, and the loop ends because the port put in does not
    // contain the placeholder. The 6 is the placeholder's length.
    for (std::size_t at = text.find("@PORT@"); at != std::string::npos; at = text.find("@PORT@")) text.replace(at, 6, "43210");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before loadFile reads it.
    std::ofstream(folder.file("local.conf")) << text;
    engine::DeploymentSettings& settings = engine::DeploymentSettings::getInstance();
    // The settings are shared by the process. They are cleared first, then each part registers its
    // defaults, and the file is loaded last, so that its values replace the defaults and its keys
    // can be told from unknown ones.
    settings.reset();
    ServerAddresses::registerDefaults();
    ChatSettings::registerDefaults();
    Orvel::ZelOrvelRest::registerDefaults();
    // The publisher's page layer registers its address when the facade is made.
    ServerHelper::destroyInstance();
    ServerHelper::getInstance();
    // This instance was made before the file was loaded. Dropping it makes the later getInstance
    // build a new one, whose address comes from the loaded settings.
    ServerHelper::destroyInstance();
    ASSERT_TRUE(settings.loadFile(folder.file("local.conf")));
    EXPECT_TRUE(settings.unknownKeys().empty());
    EXPECT_EQ(ChatSettings::chatAdminServer(), 1);
    EXPECT_EQ(ChatSettings::chatAdminUserIndex(), 31405);
    EXPECT_EQ(ChatSettings::staffChatUserId(), "1_Thornveil");
    EXPECT_EQ(ServerAddresses::gameServerBase(), "http://127.0.0.1:43210");
    EXPECT_EQ(ServerAddresses::versionPage(), "http://127.0.0.1:43210/dist/version.php");
    EXPECT_EQ(ServerAddresses::serverListPage(), "http://127.0.0.1:43210/dist/servercode.php");
    EXPECT_EQ(Orvel::ZelOrvelRest::requestUrl(), "http://127.0.0.1:43210/platform");
    EXPECT_EQ(ServerHelper::getInstance()->pageServerAddress, "http://127.0.0.1:43210/publisher/");
    // The facade and the settings are dropped again, so that a later test does not meet the local
    // addresses.
    ServerHelper::destroyInstance();
    settings.reset();
}

}  // namespace
