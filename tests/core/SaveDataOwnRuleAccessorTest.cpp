/*
 * Checks how save keys are built from a format and indexes, and then the SaveData accessors that
 * do more than pass a value to the store. The accessor tests compare up to three places: what the
 * getter returns, what the store holds under the literal key, and the copy in the GameManager
 * singleton. Writing to the store directly, past SaveData, shows which getters read it afresh and
 * which answer from memory. Several tests rely on the fixture for an empty store and for the
 * manager's starting values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "CoreTestFixture.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/SaveDataKey.h"

namespace {

class SaveDataOwnRule : public CoreTestFixture {
protected:
    SaveData saveData;
};

// A braced list has its length fixed in the code, so each size of vector needs its own call. The
// key is a temporary, which is why its view is copied into a string before the return. Indexes
// past the third would be dropped.
std::string keyOf(const SaveDataKey::Format& format, const std::vector<int>& i) {
    switch (i.size()) {
        case 0: return std::string(SaveDataKey(format, {}).view());
        case 1: return std::string(SaveDataKey(format, {i[0]}).view());
        case 2: return std::string(SaveDataKey(format, {i[0], i[1]}).view());
        default: return std::string(SaveDataKey(format, {i[0], i[1], i[2]}).view());
    }
}

TEST(SaveDataKeyTest, FillsEachIndexInOrder) {
    struct Case {
        const char* format;
        std::vector<int> indexes;
        const char* key;
    };
    const Case cases[] = {
        {"savsetquestvalue[%i]", {3}, "savsetquestvalue[3]"},
        {"savsetrecgameover[%i][%i]", {1, 4}, "savsetrecgameover[1][4]"},
        {"savganghwalockvalue%i%i", {1, 31}, "savganghwalockvalue131"},
        {"saveillusionSelectItem_%i", {2}, "saveillusionSelectItem_2"},
        {"savsetbagvalue[%i]", {-1}, "savsetbagvalue[-1]"},
        {"savsetbooknewonoff[%i][%i][%i]", {INT_MIN, INT_MIN, INT_MIN},
         "savsetbooknewonoff[-2147483648][-2147483648][-2147483648]"},
        // Where one digit gives way to two, and two to three.
        {"savsetrecpostvalue[%i][%i]", {9, 10}, "savsetrecpostvalue[9][10]"},
        {"savsetrecpostvalue[%i][%i]", {99, 100}, "savsetrecpostvalue[99][100]"},
        {"savsetrecpostvalue[%i][%i]", {-9, -10}, "savsetrecpostvalue[-9][-10]"},
        {"savsetbagvalue[%i]", {INT_MAX}, "savsetbagvalue[2147483647]"},
        {"savsetbagvalue[%i]", {0}, "savsetbagvalue[0]"},
    };
    for (const Case& c : cases) {
        // Going through a string_view makes the format one that is read at run time, not one split
        // by the compiler.
        EXPECT_EQ(keyOf(SaveDataKey::Format(std::string_view{c.format}), c.indexes), c.key);
    }
}

// A format written in the code is split by the compiler, one read at run time when the key is
// made; both give the same key, a "%i" without an index included.
TEST(SaveDataKeyTest, AFormatInTheCodeAndOneReadAtRunTimeGiveTheSameKey) {
    struct Case {
        SaveDataKey::Format compiled;
        const char* text;
        std::vector<int> indexes;
        const char* key;
    };
    // The odd cases fix the rules: indexes left over are ignored, a "%i" left over stays as text,
    // and a "%" not followed by "i" is copied. There is no escape as in printf, so "%%i" with 5
    // gives "%5".
    const Case cases[] = {
        {"savsetrecpostvalue[%i][%i]", "savsetrecpostvalue[%i][%i]", {2, 17}, "savsetrecpostvalue[2][17]"},
        {"a%ib%i", "a%ib%i", {1}, "a1b%i"},
        {"%%i", "%%i", {5}, "%5"},
        {"tail%", "tail%", {1}, "tail%"},
        {"%i%i%i", "%i%i%i", {1, -2, 3}, "1-23"},
        {"plain", "plain", {1, 2}, "plain"},
        {"none[%i]", "none[%i]", {}, "none[%i]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyOf(c.compiled, c.indexes), c.key) << c.text;
        EXPECT_EQ(keyOf(SaveDataKey::Format(std::string_view{c.text}), c.indexes), c.key) << c.text;
    }
}

// A format read at run time may make a key longer than the buffer: it is cut at the buffer's end.
TEST(SaveDataKeyTest, AKeyPastTheBufferIsCutAtItsEnd) {
    const std::string run90(90, 'k');
    const std::string run95(95, 'k');
    struct Case {
        std::string format;
        int index;
        std::string key;
    };
    // The first key fills exactly 96 characters, 90 and 6 digits. The second reaches 96 with its
    // one digit, so "tail" is dropped without an error.
    const Case cases[] = {
        {run90 + "%i", 123456, run90 + "123456"},
        {run95 + "%itail", 7, run95 + "7"},
        {run90 + "%i", 5, run90 + "5"},
        // The longest format that takes any index whole.
        {std::string(83, 'k') + "%i", INT_MIN, std::string(83, 'k') + "-2147483648"},
    };
    for (const Case& c : cases) {
        // The temporary key lives until the end of this statement, so its view can be compared
        // without a copy.
        EXPECT_EQ(SaveDataKey(SaveDataKey::Format(std::string_view{c.format}), {c.index}).view(), c.key) << c.format;
    }
}

TEST(SaveDataKeyTest, LongestKeyHasFiftySevenCharacters) {
    const SaveDataKey key("savsetbooknewonoff[%i][%i][%i]", {INT_MIN, INT_MIN, INT_MIN});
    // The name takes 18 characters, and each of the three indexes takes two brackets and the 11
    // characters of INT_MIN: 18 + 3 * 13 = 57.
    EXPECT_EQ(key.view().size(), 57u);
}

// A kind without a table entry has no key, so the setter must write nothing and the getter must
// answer 0.
TEST_F(SaveDataOwnRule, TableFamiliesIgnoreKindsOutsideTheirTables) {
    for (int kind : {0, 10, -1}) {
        saveData.settodaycontentsuse(kind, 5);
        EXPECT_EQ(saveData.gettodaycontentsuse(kind), 0) << kind;
    }
    // 1, 7 and 8 are refused here although they lie between the outer limits: the purchase table
    // has gaps.
    for (int kind : {1, 7, 8, 0, 10}) {
        saveData.settodaycontentsbuyonoff(kind, 5);
        EXPECT_EQ(saveData.gettodaycontentsbuyonoff(kind), 0) << kind;
    }
    for (int tier : {0, 9}) {
        saveData.setdiabuyonoff(tier, 5);
        EXPECT_EQ(saveData.getdiabuyonoff(tier), 0) << tier;
    }
    for (int skill : {0, 6}) {
        saveData.setskilllunonoff_2(skill, 1, 5);
        EXPECT_EQ(saveData.getskilllunonoff_2(skill, 1), 0) << skill;
    }
    // A getter that refuses the kind would return 0 even after a stray write, so the store itself
    // is checked for keys.
    EXPECT_TRUE(store().keys().empty());
    // 7 has a use counter but no purchase counter.
    saveData.settodaycontentsuse(7, 3);
    EXPECT_EQ(sortedKeys(), std::vector<std::string>{"savsettodaycontentsuse7"});
}

TEST_F(SaveDataOwnRule, TutorialStepIsReadFromTheStoreOnceAndThenServedFromTheCache) {
    store().setInt("savsettutorialcnt", 42);
    EXPECT_EQ(saveData.gettutorialcnt(), 42);
    // Changes the store behind the accessor's back. A getter that read it again would return 7.
    store().setInt("savsettutorialcnt", 7);
    EXPECT_EQ(saveData.gettutorialcnt(), 42) << "the second read must not go to the store";
    saveData.settutorialcnt(999);
    // The setter must update both the store and the cache; the last two checks tell them apart, as
    // the store is then changed to 5 and the getter still gives 999.
    EXPECT_EQ(store().getInt("savsettutorialcnt"), 999);
    store().setInt("savsettutorialcnt", 5);
    EXPECT_EQ(saveData.gettutorialcnt(), 999);
}

TEST_F(SaveDataOwnRule, TicketSetterAsksTheServerOnlyWithItsFlag) {
    GameManager* manager = GameManager::getInstance();
    manager->currentUserIndex = 4711;
    std::vector<std::pair<int, int>> sent;  // user index, stored count at the time
    manager->ticketSyncSender = [&](int userIndex) {
        // Reads the store at the moment of the call, so the pair records whether the new count was
        // already there when the sync was requested.
        sent.emplace_back(userIndex, store().getInt("savsetmyticketvalue"));
    };
    saveData.setmyticketvalue(7, false);
    EXPECT_EQ(saveData.getmyticketvalue(), 7);
    EXPECT_TRUE(sent.empty());
    saveData.setmyticketvalue(8, true);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], std::make_pair(4711, 8)) << "the count is stored before the sync starts";
}

// No sender is set in this test, so the setter has to look for one before calling it, and the
// count must be stored all the same.
TEST_F(SaveDataOwnRule, TicketSyncWithoutAClientIsSkipped) {
    saveData.setmyticketvalue(3, true);
    EXPECT_EQ(saveData.getmyticketvalue(), 3);
}

TEST_F(SaveDataOwnRule, TowerDamageIsReadWithoutItsFractionWithinUnsigned32Bits) {
    // Converting a double outside the target's range is undefined in C++, so values have to be
    // limited before the cast: negatives become 0 and 5e12 becomes the largest value. 4294967295.7
    // needs only its fraction cut.
    const std::pair<double, uint32_t> cases[] = {
        {1234.9, 1234u}, {99.99, 99u}, {0.0, 0u}, {-5.5, 0u}, {4294967295.7, 4294967295u}, {5e12, 4294967295u},
    };
    for (const auto& [stored, read] : cases) {
        saveData.setserverTowerDamage(stored);
        EXPECT_EQ(saveData.getserverTowerDamage(), read) << stored;
    }
}

// The setter keeps the text exactly as given and only the getter parses it: leading blanks and a
// sign are accepted, reading stops at the first other character, text without a number gives 0,
// and a number too large ends at the limit of its sign.
TEST_F(SaveDataOwnRule, GuildAccumulatedDonationReadsTheStoredTextAs64Bits) {
    EXPECT_EQ(saveData.getGuildAccumulatedDonationValue(), 0);
    const std::pair<const char*, int64_t> cases[] = {
        {"12345678901", 12345678901LL},
        {"77abc", 77},
        {"  -42", -42},
        {"+9", 9},
        {"abc", 0},
        {"", 0},
        {"99999999999999999999999", INT64_MAX},
        {"-99999999999999999999999", INT64_MIN},
    };
    for (const auto& [text, value] : cases) {
        saveData.setGuildAccumulatedDonationValue(text);
        EXPECT_EQ(store().getString("saveGuildAccumulatedDonationValue"), text);
        EXPECT_EQ(saveData.getGuildAccumulatedDonationValue(), value) << text;
    }
}

// The slot is 2 minus the kind. The buff is the sum of all steps the amount has reached: for kind
// 0 the first gives 5 and the one at 5000 adds 7, which makes 12.
TEST_F(SaveDataOwnRule, GuildDonationRecomputesItsBuffInTheReversedSlot) {
    struct Case {
        int kind;
        double amount;
        int slot;
        int buff;
    };
    const Case cases[] = {
        {0, 5000.0, 2, 12},  // both steps, the second exactly reached
        {0, 4999.0, 2, 5},
        {0, 999.0, 2, 0},
        {1, 2000.0, 1, 2},  // steps are not sorted: only the one at 2000 counts
        {1, 20000.0, 1, 6},
        {2, 30000.0, 0, 13},
    };
    GameManager* manager = GameManager::getInstance();
    for (const Case& c : cases) {
        // The cases share one object, and kind 0 falls from 12 to 5 to 0. The buff must therefore
        // be worked out afresh from the amount, not added to the old one.
        saveData.setMyGuildDonationValue(c.kind, c.amount);
        EXPECT_EQ(saveData.getMyGuildDonationValue(c.kind), c.amount);
        EXPECT_EQ(manager->myGuildBuff[c.slot], c.buff) << c.kind << " " << c.amount;
    }
}

TEST_F(SaveDataOwnRule, GuildDonationChangesOnlyItsOwnBuff) {
    GameManager* manager = GameManager::getInstance();
    saveData.setMyGuildDonationValue(0, 5000.0);
    saveData.setMyGuildDonationValue(2, 300.0);
    saveData.setMyGuildDonationValue(1, 20000.0);
    // All three slots are checked only after the last call, so a setter that reset the other
    // kinds' buffs would show up here.
    EXPECT_EQ(manager->myGuildBuff[0], 1);
    EXPECT_EQ(manager->myGuildBuff[1], 6);
    EXPECT_EQ(manager->myGuildBuff[2], 12);
}

TEST_F(SaveDataOwnRule, GuildDonationWithoutTheTableStoresTheAmountAndAZeroBuff) {
    useResources("no_such_folder");
    GameManager* manager = GameManager::getInstance();
    // A value other than 0 beforehand proves that the setter really writes the 0 and does not just
    // leave the slot alone.
    manager->myGuildBuff[2] = 9;
    saveData.setMyGuildDonationValue(0, 5000.0);
    EXPECT_EQ(saveData.getMyGuildDonationValue(0), 5000.0);
    EXPECT_EQ(manager->myGuildBuff[2], 0);
}

TEST_F(SaveDataOwnRule, GuildDonationOfAnUnknownKindStoresOnlyTheAmount) {
    GameManager* manager = GameManager::getInstance();
    // Kind 3 would give slot 2 - 3 = -1, outside the buff array, so the kind has to be checked
    // before the slot is used.
    saveData.setMyGuildDonationValue(3, 100.0);
    EXPECT_EQ(saveData.getMyGuildDonationValue(3), 100.0);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(manager->myGuildBuff[slot], 0);
    }
}

TEST_F(SaveDataOwnRule, GuildIndexGetterReadsTheStoreAndTheSetterAlsoWritesTheCopy) {
    store().setInt("saveGuild_index", 31);
    EXPECT_EQ(saveData.getserverGuildIndex(), 31);
    // Reading the index does not refresh the manager's copy. Code that uses the copy sees a stored
    // index only after the setter has run.
    EXPECT_EQ(GameManager::getInstance()->myGuildIndex, 0);
    saveData.setserverGuildIndex(44);
    EXPECT_EQ(GameManager::getInstance()->myGuildIndex, 44);
    EXPECT_EQ(store().getInt("saveGuild_index"), 44);
}

TEST_F(SaveDataOwnRule, GuildLevelGetterCopiesTheStoredLevel) {
    store().setInt("saveGuildCurrentLevel", 4);
    EXPECT_EQ(GameManager::getInstance()->guildLevel, 1);
    EXPECT_EQ(saveData.getserverGuildLevel(), 4);
    // Here the getter itself has a side effect: until it is called the manager keeps level 1,
    // whatever the store holds.
    EXPECT_EQ(GameManager::getInstance()->guildLevel, 4);
}

TEST_F(SaveDataOwnRule, OnlyTheAccountMarkerAndTheVersusOpponentAreFlushedAtOnce) {
    // An ordinary setter leaves its write waiting. This one gives the next call something to
    // flush, so that a count of 0 means more than an idle store.
    saveData.setmainlv(3);
    EXPECT_GT(store().pendingWrites(), 0u);
    saveData.setuuidonoff(99);
    EXPECT_EQ(store().pendingWrites(), 0u);
    // Puts a new write in the queue, because the flush just before has emptied it.
    saveData.setsendvalue1(2);
    EXPECT_GT(store().pendingWrites(), 0u);
    saveData.setTempVsSangdae(5);
    EXPECT_EQ(store().pendingWrites(), 0u);
}

// These values live in plain arrays, so an index out of range would touch other memory. The setter
// must drop the value and the getter return 0. Row 2 with column 199 is accepted, while row 3 and
// column 200 are not.
TEST_F(SaveDataOwnRule, InMemoryFamiliesIgnoreIndexesOutsideTheirArrays) {
    saveData.setrechavegear(3, 0, 5);
    saveData.setrechavegear(0, 200, 5);
    saveData.set_uid_gear(-1, 5);
    saveData.setserverganghwa(11, 5);
    saveData.setrecrankvalue(50, 0, 5.0);
    EXPECT_EQ(saveData.getrechavegear(3, 0), 0);
    EXPECT_EQ(saveData.getrechavegear(0, 200), 0);
    EXPECT_EQ(saveData.get_uid_gear(-1), 0);
    EXPECT_EQ(saveData.getserverganghwa(11), 0);
    EXPECT_EQ(saveData.getrecrankvalue(50, 0), 0.0);
    saveData.setrechavegear(2, 199, 8);
    EXPECT_EQ(saveData.getrechavegear(2, 199), 8);
    // A refused write must not land on the first element instead.
    EXPECT_EQ(saveData.getrechavegear(0, 0), 0);
}

// A whole list lands in the same places the one-value setters write, and stays in memory.
TEST_F(SaveDataOwnRule, AWholeGearListFillsItsFourRowsInMemory) {
    // Each list follows its own pattern, so a list that ended up in the wrong row would give wrong
    // values in the samples below.
    int codes[200] = {}, marks[200] = {}, levels[200] = {}, uids[200] = {};
    for (int j = 0; j < 200; ++j) {
        codes[j] = j + 1;
        marks[j] = j % 2;
        levels[j] = j % 5;
        uids[j] = 1000 + j;
    }
    // Place 150 is set beforehand to show that the list replaces single values: it must read 151
    // afterwards, not 77.
    saveData.setrechavegear(0, 150, 77);
    const auto writesBefore = store().pendingWrites();
    saveData.setrecgearlist(codes, marks, levels, uids);
    EXPECT_EQ(store().pendingWrites(), writesBefore);
    // Samples from the first entry to the last. For j = 7 the code is 8, the mark 7 % 2 = 1, the
    // level 7 % 5 = 2 and the uid 1007.
    const struct {
        int j, code, mark, level, uid;
    } rows[] = {{0, 1, 0, 0, 1000}, {7, 8, 1, 2, 1007}, {150, 151, 0, 0, 1150}, {199, 200, 1, 4, 1199}};
    for (const auto& row : rows) {
        EXPECT_EQ(saveData.getrechavegear(0, row.j), row.code) << row.j;
        EXPECT_EQ(saveData.getrechavegear(1, row.j), row.mark) << row.j;
        EXPECT_EQ(saveData.getrechavegear(2, row.j), row.level) << row.j;
        EXPECT_EQ(saveData.get_uid_gear(row.j), row.uid) << row.j;
    }
}

}  // namespace

// The book's marks inside the book and past its edges: each lands under its own key, none on a
// neighbour's, and reads back from it.
TEST_F(SaveDataOwnRule, BookMarksLandUnderTheirOwnKeysInsideAndPastTheBook) {
    // The positions are chosen where a flat numbering would collide. With 7 by 5 marks for each
    // first index, [0][0][5] would share a place with [0][1][0], and [0][7][0] with [1][0][0].
    const struct {
        int first, second, third;
        const char* key;
    } cases[] = {
        {0, 0, 0, "savsetbooknewonoff[0][0][0]"},  {1, 0, 4, "savsetbooknewonoff[1][0][4]"},
        {1, 1, 0, "savsetbooknewonoff[1][1][0]"},  {2, 0, 0, "savsetbooknewonoff[2][0][0]"},
        {3, 4, 1, "savsetbooknewonoff[3][4][1]"},  {5, 6, 4, "savsetbooknewonoff[5][6][4]"},
        {6, 0, 0, "savsetbooknewonoff[6][0][0]"},  {0, 7, 0, "savsetbooknewonoff[0][7][0]"},
        {0, 0, 5, "savsetbooknewonoff[0][0][5]"},  {-1, 0, 0, "savsetbooknewonoff[-1][0][0]"},
        {4, -1, 2, "savsetbooknewonoff[4][-1][2]"}, {3, 10, 12, "savsetbooknewonoff[3][10][12]"},
    };
    int value = 0;
    // Every mark gets its own number, 1 to 12, and all are written before the first is read, so a
    // write that hit another's key would be seen.
    for (const auto& c : cases) saveData.setbooknewonoff(c.first, c.second, c.third, ++value);
    value = 0;
    for (const auto& c : cases) {
        ++value;
        // The default of -1 is not among the written values, so a missing key cannot pass for a
        // stored one.
        EXPECT_EQ(store().getInt(c.key, -1), value) << c.key;
        EXPECT_EQ(saveData.getbooknewonoff(c.first, c.second, c.third), value) << c.key;
    }
    int bookKeys = 0;
    // rfind with position 0 can match only at the start, which makes it a test for the prefix.
    for (const std::string& key : store().keys()) bookKeys += key.rfind("savsetbooknewonoff", 0) == 0 ? 1 : 0;
    EXPECT_EQ(bookKeys, 12);
    // The mark just before [1][0][4] was never set and must still read as 0.
    EXPECT_EQ(saveData.getbooknewonoff(1, 0, 3), 0);
}

// A mailbox row written in one pass lands under the same keys as its entries one by one: where
// the entry's number gives way from one digit to two and from two to three, in a row of two
// digits too, in a whole row of the box (with keys made once), and nothing past the row's end or
// in another row is touched.
TEST_F(SaveDataOwnRule, AMailboxRowLandsUnderEachEntrysOwnKey) {
    int values[101] = {};
    for (int i = 0; i < 101; ++i) values[i] = 1000 + i;
    // Two guards, written before the rows: one directly behind the end of row 3, one at the start
    // of the row before it. Both must keep their values.
    saveData.setrecpostvalue(3, 101, 5);
    saveData.setrecpostvalue(2, 0, 7);
    // The last argument is a count, so 101 entries fill indexes 0 to 100 and leave 101 alone.
    saveData.setrecpostrow(3, values, 101);
    saveData.setrecpostrow(12, values, 11);
    saveData.setrecpostrow(1, values, 99);
    const struct {
        const char* key;
        int value;
    } cases[] = {
        {"savsetrecpostvalue[3][0]", 1000},   {"savsetrecpostvalue[3][9]", 1009},
        {"savsetrecpostvalue[3][10]", 1010},  {"savsetrecpostvalue[3][98]", 1098},
        {"savsetrecpostvalue[3][99]", 1099},  {"savsetrecpostvalue[3][100]", 1100},
        {"savsetrecpostvalue[3][101]", 5},    {"savsetrecpostvalue[2][0]", 7},
        {"savsetrecpostvalue[12][0]", 1000},  {"savsetrecpostvalue[12][10]", 1010},
        {"savsetrecpostvalue[1][0]", 1000},   {"savsetrecpostvalue[1][9]", 1009},
        {"savsetrecpostvalue[1][10]", 1010},  {"savsetrecpostvalue[1][98]", 1098},
    };
    for (const auto& c : cases) EXPECT_EQ(store().getInt(c.key, -1), c.value) << c.key;
    // Reads an entry from the middle of the row through the one-value getter, which must build the
    // same key as the row writer.
    EXPECT_EQ(saveData.getrecpostvalue(3, 57), 1057);
    // The first index past each shorter row: 11 entries end at 10, and 99 entries end at 98.
    EXPECT_FALSE(store().hasKey("savsetrecpostvalue[12][11]"));
    EXPECT_FALSE(store().hasKey("savsetrecpostvalue[1][99]"));
    // 101, 11 and 99 entries written, and the two set one by one: no other key.
    int postKeys = 0;
    for (const std::string& key : store().keys()) postKeys += key.rfind("savsetrecpostvalue[", 0) == 0 ? 1 : 0;
    // 101 + 11 + 99 + 2 = 213. A key written twice or in a wrong form would change this sum even
    // if the samples above were right.
    EXPECT_EQ(postKeys, 213);
}
