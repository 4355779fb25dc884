// Compose and merge, de-enhance, +level raise and lowering, the grade-up, and the chat
// announcements of rare results.
#include <functional>

#include <gtest/gtest.h>

#include "GearShopTestSupport.h"
#include "engine/storage/SettingsStore.h"
#include "net/GearResultHandoff.h"
#include "support/WornGear.h"

namespace {

// Checks gear replies by filling the shared game data with marker values, sending a request
// against a prepared reply and reading back what changed. Enhance lays down the markers and offers
// compose and merge, which set the touch count, queue the reply, send and deliver in that order;
// the other tests spell such steps out themselves. ComposeRefusal runs the same refused bodies
// through both compose and merge. Announcements adds a text table and reads the chat queue
// instead. A completed request shows as a loading count of 1, a failed one as 0 with a reload flag
// of 999.
class Enhance : public GearShopTest {
protected:
    // The base set-up goes first, then the markers are laid over it. They let a kept slot (99) be
    // told from a cleared one (0) and a filled one; a marker of 0 would hide a wrongly cleared
    // slot.
    void SetUp() override {
        GearShopTest::SetUp();
        // What the player wore and owned before the reply.
        const int worn[6] = {11, 12, 13, 14, 15, 16};
        setWorn(worn);
        data.setmydiavalue(5000);
        for (int i = 0; i < 50; ++i) data.setsendenhance(i, 99);
        data.setbobcard(0, 98);
        data.setbobcard(1, 97);
        data.setrealtempvalue3(7);
    }

    void setWorn(const int (&codes)[6]) {
        wearGear(data, codes);
    }

    std::vector<int> worn() const {
        return {data.getwhatitemgearing1(), data.getwhatitemgearing2(), data.getwhatitemgearing3(),
                data.getwhatitemgearing4(), data.getwhatitemgearing5(), data.getwhatitemgearing6()};
    }

    // The touch count 3 is handed over twice, in the game data and as the sixth argument, and the
    // two agree here. First argument 4 goes with the enhance3 page, as 2 goes with merge_stuff2 in
    // merge.
    void compose(const std::string& body) {
        data.setgeardeptouchcnt(3);
        reply("enhance3", body);
        api->enhancepostRequest(4, 0, 0, 0, 0, 3, 4);
        deliver();
    }

    void merge(int bag, const std::string& body) {
        data.setgeardeptouchcnt(bag);
        reply("merge_stuff2", body);
        api->enhancepostRequest(2, 0, 0, 0, 0, bag, 1);
        deliver();
    }
};

// ----- Compose -------------------------------------------------------------------------------

TEST_F(Enhance, ComposeHandsTheResultsOnAndTakesTheNewWornCodesAndBalance) {
    compose(replyFixture("enhance3.json"));
    EXPECT_EQ(data.getserverreturnvalue(), 0);
    const int results[4] = {21, 24, 22, 25};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(data.getsendenhance(i), results[i]) << i;
    // Success rewrites all 50 slots: four results, then zeros. A 99 left in slot 4 would mean that
    // codes of an earlier request can survive behind the new ones.
    for (int i = 4; i < 50; ++i) EXPECT_EQ(data.getsendenhance(i), 0) << i;
    EXPECT_EQ(worn(), (std::vector<int>{26, 27, 28, 13, 0, 30}));
    EXPECT_EQ(data.getmydiavalue(), 48200);
    EXPECT_EQ(GameManager::getInstance()->balanceChanged, 1);
    EXPECT_EQ(data.getbobcard(0), 98);  // a compose leaves the de-enhance cards alone
    EXPECT_EQ(data.getnowloadingcnt(), 1);
}

struct RefusalCase {
    const char* name;
    const char* body;
    int verdict;
};

class ComposeRefusal : public Enhance, public ::testing::WithParamInterface<RefusalCase> {};

// A refusal carries no worn codes: taking them would empty the player's slots.
TEST_P(ComposeRefusal, ChangesNothingButTheVerdict) {
    compose(GetParam().body);
    EXPECT_EQ(data.getserverreturnvalue(), GetParam().verdict);
    // The second case carries bait: storing it would turn the first worn code from 11 to 0, slot 0
    // from 99 to 5 and the balance from 5000 to 0.
    EXPECT_EQ(worn(), (std::vector<int>{11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(data.getsendenhance(0), 99);
    EXPECT_EQ(data.getmydiavalue(), 5000);
    EXPECT_EQ(data.getnowloadingcnt(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ComposeRefusal,
    ::testing::Values(RefusalCase{"NotEnoughDiamonds", R"([{},{},{"returnvalue":100}])", 100},
                      RefusalCase{"Refused", R"([{"realcode0":5},{"mygearing0":0},{"returnvalue":10000,"result_dia":0}])",
                                  10000}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// A compose answered without the diamonds it left (or with a flag for its verdict) is no reply:
// nothing of it is stored and the wait fails, so that it is sent again.
TEST_F(Enhance, ComposeSuccessWithoutItsBalanceIsRefused) {
    // One body lacks the balance, one has true in its place, one has false as its verdict. Read
    // loosely, true would become a balance of 1 and false a verdict of 0, which is success, so the
    // type matters as well as the key.
    for (const char* body : {R"([{"realcode0":6},{"mygearing0":1},{"returnvalue":0}])",
                             R"([{"realcode0":6},{"mygearing0":1},{"returnvalue":0,"result_dia":true}])",
                             R"([{"realcode0":6},{"mygearing0":1},{"returnvalue":false,"result_dia":4000}])"}) {
        SCOPED_TRACE(body);
        // The three bodies share one fixture, and a failed pass leaves the reload flag at 999.
        // Without this reset the second body could pass on what the first left behind.
        data.setnowloadingcnt(0);
        data.setreloadonoff(0);
        compose(body);
        EXPECT_EQ(data.getmydiavalue(), 5000);
        EXPECT_EQ(data.getsendenhance(0), 99);
        EXPECT_EQ(worn(), (std::vector<int>{11, 12, 13, 14, 15, 16}));
        EXPECT_EQ(data.getnowloadingcnt(), 0);
        EXPECT_EQ(data.getreloadonoff(), 999);
    }
}

// ----- Merge ---------------------------------------------------------------------------------

TEST_F(Enhance, MergeRowsNameTheMaterialsObtained) {
    merge(100, replyFixture("merge_stuff2.json"));
    EXPECT_EQ(data.getserverreturnvalue(), 0);
    // Slots 0 to 9 hold material indexes and slots 10 to 19 their counts, row k pairing slot k
    // with slot k + 10: index 2 comes with count 4, index 11 with count 1.
    EXPECT_EQ(data.getsendenhance(0), 2);
    EXPECT_EQ(data.getsendenhance(1), 11);
    EXPECT_EQ(data.getsendenhance(10), 4);
    EXPECT_EQ(data.getsendenhance(11), 1);
    for (int k = 2; k < 10; ++k) {
        // Unused rows get index -1 because 0 is a real index, the one value01 maps to; their
        // counts are simply 0.
        EXPECT_EQ(data.getsendenhance(k), -1) << k;
        EXPECT_EQ(data.getsendenhance(k + 10), 0) << k;
    }
    EXPECT_EQ(data.getrealtempvalue3(), 2);
    EXPECT_EQ(worn(), (std::vector<int>{11, 12, 13, 14, 15, 16}));
}

TEST_F(Enhance, MergeReadsTheSecondBagsKeys) {
    // Bag 101 reads the value2_ keys, and the index is the number in the key less one: value2_05
    // gives 4 and value2_40 gives 39. value03 belongs to bag 100; if it were read too, the row
    // total would be 3 instead of 2.
    merge(101, R"([{"value03":9,"value2_05":3,"value2_40":2},{},{"returnvalue":0}])");
    EXPECT_EQ(data.getsendenhance(0), 4);
    EXPECT_EQ(data.getsendenhance(10), 3);
    EXPECT_EQ(data.getsendenhance(1), 39);
    EXPECT_EQ(data.getsendenhance(11), 2);
    EXPECT_EQ(data.getrealtempvalue3(), 2);
}

TEST_F(Enhance, MergeWritesNoMoreThanItsTenRows) {
    std::string counts;
    for (int n = 1; n <= 12; ++n) counts += (n > 1 ? "," : "") + std::string("\"value") + (n <= 9 ? "0" : "") +
                                            std::to_string(n) + "\":" + std::to_string(100 + n);
    merge(100, "[{" + counts + "},{},{\"returnvalue\":0}]");
    EXPECT_EQ(data.getrealtempvalue3(), 10);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(data.getsendenhance(k), k) << k;
        // The count slots hold counts, not the indexes of rows eleven and twelve.
        EXPECT_EQ(data.getsendenhance(k + 10), 101 + k) << k;
    }
    EXPECT_EQ(data.getsendenhance(20), 99);
    EXPECT_TRUE(log.contains("2 rows beyond the ten shown were dropped"));
}

// A reply too short to hold the verdict, or without it, is no answer: the request fails (to be
// sent again, as the server may have spent the materials) and nothing is handed on.
TEST_F(Enhance, AReplyWithoutAVerdictHandsNothingOn) {
    // The verdict is looked for in the third element. The first two bodies end before it, the
    // third has it empty and the fourth holds text where a number is needed; value07 is bait that
    // would land in slot 0 as index 6.
    const char* bodies[] = {R"([{"value07":2}])", R"([{"value07":2},{}])", R"([{"value07":2},{},{}])",
                            R"([{"value07":2},{},{"returnvalue":"x"}])"};
    // -5 appears in no reply, so finding it afterwards proves the verdict was not written, not
    // even as a default 0, which would read as success.
    data.setserverreturnvalue(-5);
    for (const char* body : bodies) {
        waitFor(10);
        merge(100, body);
        EXPECT_EQ(data.getreloadonoff(), 999) << body;
        EXPECT_EQ(data.getnowloadingcnt(), 0) << body;
        EXPECT_EQ(data.getserverreturnvalue(), -5) << body;
        EXPECT_EQ(data.getsendenhance(0), 99) << body;
        EXPECT_EQ(data.getrealtempvalue3(), 7) << body;
    }
    for (const char* body : {R"([{"realcode0":6},{"mygearing0":1}])", R"([{"realcode0":6},{"mygearing0":1},{"result_dia":3}])"}) {
        waitFor(10);
        compose(body);
        EXPECT_EQ(data.getreloadonoff(), 999) << body;
        EXPECT_EQ(data.getserverreturnvalue(), -5) << body;
        EXPECT_EQ(data.getsendenhance(0), 99) << body;
        EXPECT_EQ(data.getmydiavalue(), 5000) << body;
        EXPECT_EQ(worn(), (std::vector<int>{11, 12, 13, 14, 15, 16})) << body;
    }
}

TEST_P(ComposeRefusal, MergeRefusalKeepsThePreviousRows) {
    merge(100, GetParam().body);
    EXPECT_EQ(data.getserverreturnvalue(), GetParam().verdict);
    EXPECT_EQ(data.getsendenhance(0), 99);
    EXPECT_EQ(data.getsendenhance(10), 99);
    EXPECT_EQ(data.getrealtempvalue3(), 7);
}

// ----- De-enhance ------------------------------------------------------------------------------

TEST_F(Enhance, DeEnhanceHandsOnTwoGearsAndTheNewWornCodes) {
    data.setgeardeptouchcnt(2);
    reply("deenhance2", replyFixture("deenhance2.json"));
    api->deenhancepostRequest(31, 2);
    deliver();
    // Here the verdict key is return and 1 means granted, while compose, merge and grade-up use
    // returnvalue with 0 for success. Mixing the two up would misread the verdict.
    EXPECT_EQ(data.getserverreturnvalue(), 1);
    EXPECT_EQ(data.getbobcard(0), 27);
    EXPECT_EQ(data.getbobcard(1), 29);
    EXPECT_EQ(worn(), (std::vector<int>{26, 0, 28, 13, 14, 30}));
    EXPECT_EQ(data.getsendenhance(0), 99);  // a de-enhance leaves the compose slots alone
}

TEST_F(Enhance, DeEnhanceRefusalKeepsTheWornCodesAndCards) {
    reply("deenhance2", R"([{"return":10000}])");
    api->deenhancepostRequest(31, 2);
    deliver();
    EXPECT_EQ(data.getserverreturnvalue(), 10000);
    EXPECT_EQ(worn(), (std::vector<int>{11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(data.getbobcard(0), 98);
    EXPECT_EQ(data.getbobcard(1), 97);
    EXPECT_EQ(data.getnowloadingcnt(), 1);
}

// On success a missing worn code counts as 0, so a reply without the mygearing keys clears all six
// slots. This is why a refusal must be recognised before the codes are taken.
TEST_F(Enhance, DeEnhanceSuccessWithoutWornCodesEmptiesThem) {
    reply("deenhance2", R"([{"return":1,"realcode0":3,"realcode1":4}])");
    api->deenhancepostRequest(31, 2);
    deliver();
    EXPECT_EQ(worn(), (std::vector<int>(6, 0)));
    EXPECT_EQ(data.getbobcard(1), 4);
}

// ----- +level raise and lowering, grade-up ------------------------------------------------------

TEST_F(Enhance, LevelRequestsReportTheirVerdict) {
    struct Case {
        const char* path;
        const char* body;
        std::function<void()> send;
        int verdict;
    };
    // Verdict 2 is a failed try but still a verdict, so it completes like 1. The bodies expecting
    // -1 have none: the key is missing, the array is empty, or the element is empty.
    const Case cases[] = {
        {"ganghwaplus3", R"([{"returnvalue":1,"gear_category":2,"gear_code":12,"gear_ganghwa":3}])",
         [&] { api->ganghwapluspostRequest(12, 2, 0, 0, 0); }, 1},
        {"ganghwaplus3", R"([{"returnvalue":2}])", [&] { api->ganghwapluspostRequest(12, 2, 0, 0, 0); }, 2},
        {"ganghwaminus2", R"([{"returnvalue":1}])", [&] { api->ganghwaminuspostRequest(12, 2, 3, 0); }, 1},
        // A reply without its verdict may follow a try the server spent on: it is sent again.
        {"ganghwaplus3", R"([{"gear_category":2,"gear_code":12,"gear_ganghwa":3}])",
         [&] { api->ganghwapluspostRequest(12, 2, 0, 0, 0); }, -1},
        {"ganghwaplus3", "[]", [&] { api->ganghwapluspostRequest(12, 2, 0, 0, 0); }, -1},
        {"ganghwaminus2", R"([{}])", [&] { api->ganghwaminuspostRequest(12, 2, 3, 0); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        http->clearRequests();
        answer(c.path, Reply::ok(c.body), 1);
        waitFor(59);
        // Set again for each case, or the verdict of the case before would still be there when a
        // reply brings none.
        data.setserverreturnvalue(-1);
        c.send();
        deliver();
        EXPECT_EQ(data.getserverreturnvalue(), c.verdict);
        EXPECT_EQ(data.getnowloadingcnt(), c.verdict == -1 ? 0 : 1);
        EXPECT_EQ(data.getreloadonoff(), c.verdict == -1 ? 999 : 0);
    }
}

TEST_F(Enhance, GradeUpTakesTheBalanceOnSuccess) {
    reply("gear_upgrade2", replyFixture("gear_upgrade2.json"));
    api->gearUpgradeRequest(7777);
    deliver();
    EXPECT_EQ(data.getserverreturnvalue(), 0);
    EXPECT_EQ(data.getmydiavalue(), 23450);
    EXPECT_EQ(data.getrechavegear(0, 0), 0);  // the new gear shows with the next gear list
}

// A refusal keeps the balance; so does a reply without a verdict, which fails the request (to be
// sent again, as the server may have spent the diamonds).
TEST_F(Enhance, GradeUpRefusalOrMissingVerdictKeepsTheBalance) {
    // Both non-empty bodies offer a balance of 1, which must not replace 5000. The refusal runs
    // right after a failure that left the reload flag at 999 and expects 0, so that flag must be
    // cleared between the two.
    const struct {
        const char* body;
        int verdict;
        int reload;
    } cases[] = {{R"([{"result_dia":1}])", -1, 999}, {R"([{"returnvalue":10000,"result_dia":1}])", 10000, 0},
                 {"[]", -1, 999}};
    for (const auto& c : cases) {
        http->clearRequests();
        answer("gear_upgrade2", Reply::ok(c.body), 1);
        waitFor(103);
        data.setserverreturnvalue(-1);
        api->gearUpgradeRequest(7777);
        deliver();
        EXPECT_EQ(data.getserverreturnvalue(), c.verdict) << c.body;
        EXPECT_EQ(data.getreloadonoff(), c.reload) << c.body;
        EXPECT_EQ(data.getmydiavalue(), 5000) << c.body;
    }
}

// ----- Announcements ------------------------------------------------------------------------------

class Announcements : public Enhance {
protected:
    // Announcements are expected in language 8, whose texts sit under kr in the table. Item names
    // are keyed by (category - 1) * 35 + code: category 2 code 26 gives 61, category 3 code 31
    // gives 101, category 4 code 35 gives 140.
    void SetUp() override {
        Enhance::SetUp();
        GameManager* manager = GameManager::getInstance();
        manager->language = 8;
        const auto text = [&](const char* key, const char* korean) { manager->textTable[key]["kr"] = korean; };
        text("globalstr1714", "[%d] %s graded up %s");
        text("globalstr1715", "[%d] %s composed %s");
        text("globalstr1716", "[%d] %s raised %s to +%d");
        text("itemname61", "Ember Mail");
        text("itemname68", "Star Mail");
        text("itemname140", "Dawn Wing");
        text("itemname101", "Moon Blade");
        engine::SettingsStore::getInstance().setString("savsetmyidchar", "Hana");
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& info : GameManager::getInstance()->chatAnnouncements) out.push_back(info.text);
        return out;
    }
};

struct AnnouncementCase {
    const char* name;
    int language;
    const char* path;
    const char* body;
    std::vector<std::string> texts;
};

class AnnouncementRule : public Announcements, public ::testing::WithParamInterface<AnnouncementCase> {};

TEST_P(AnnouncementRule, QueuesRareResultsOnly) {
    const AnnouncementCase& c = GetParam();
    GameManager::getInstance()->language = c.language;
    reply(c.path, c.body);
    const std::string path = c.path;
    // The path decides which request is sent; anything but the first two falls through to the
    // grade-up, so a case for another page needs its own branch.
    if (path == "enhance3") {
        data.setgeardeptouchcnt(4);
        api->enhancepostRequest(4, 0, 0, 0, 0, 4, 6);
    } else if (path == "ganghwaplus3") {
        api->ganghwapluspostRequest(1, 4, 0, 0, 0);
    } else {
        api->gearUpgradeRequest(1);
    }
    deliver();
    EXPECT_EQ(texts(), c.texts);
}

// Several cases sit on both sides of a limit: a compose of 34 and 35 in category 4 announces 35
// alone, code 26 is announced at +5 but not at +4, and a grade-up announces 33 but not 32. Equal
// results in slots 0 and 3 give two announcements, so duplicates stay. Raise verdicts 100 and 2
// come with level 9, which would be announced if the level were read without the verdict.
INSTANTIATE_TEST_SUITE_P(
    Results, AnnouncementRule,
    ::testing::Values(
        AnnouncementCase{"ComposeOfTheTopAuxiliary", 8, "enhance3",
                         R"([{"realcode0":34,"realcode1":35},{},{"category":4,"returnvalue":0,"result_dia":4000}])",
                         {"[3] Hana composed Dawn Wing"}},
        AnnouncementCase{"ComposeInAnotherLanguage", 1, "enhance3",
                         R"([{"realcode0":35},{},{"category":4,"returnvalue":0,"result_dia":4000}])", {}},
        AnnouncementCase{"ComposeRefused", 8, "enhance3", R"([{"realcode0":35},{},{"category":4,"returnvalue":100}])",
                         {}},
        AnnouncementCase{"ComposeOfTwoInTheOrderOfTheirSlots", 8, "enhance3",
                         R"([{"realcode0":31,"realcode3":31},{},{"category":3,"returnvalue":0,"result_dia":4000}])",
                         {"[3] Hana composed Moon Blade", "[3] Hana composed Moon Blade"}},
        AnnouncementCase{"RaiseOfStarSixBelowFive", 8, "ganghwaplus3",
                         R"([{"returnvalue":1,"gear_category":2,"gear_code":26,"gear_ganghwa":4}])", {}},
        AnnouncementCase{"RaiseOfStarSixToFive", 8, "ganghwaplus3",
                         R"([{"returnvalue":1,"gear_category":2,"gear_code":26,"gear_ganghwa":5}])",
                         {"[3] Hana raised Ember Mail to +5"}},
        AnnouncementCase{"RaiseWithoutGearReadsNothing", 8, "ganghwaplus3",
                         R"([{"returnvalue":100,"gear_category":2,"gear_code":26,"gear_ganghwa":9}])", {}},
        AnnouncementCase{"RaiseFailed", 8, "ganghwaplus3",
                         R"([{"returnvalue":2,"gear_category":2,"gear_code":26,"gear_ganghwa":9}])", {}},
        AnnouncementCase{"GradeUpToTheTopOfSeven", 8, "gear_upgrade2",
                         R"([{"returnvalue":0,"result_dia":4000,"new_gear_category":2,"new_gear_code":33}])",
                         {"[3] Hana graded up Star Mail"}},
        AnnouncementCase{"GradeUpToAnOrdinaryCode", 8, "gear_upgrade2",
                         R"([{"returnvalue":0,"result_dia":4000,"new_gear_category":2,"new_gear_code":32}])", {}}),
    [](const ::testing::TestParamInfo<AnnouncementCase>& info) { return std::string(info.param.name); });

TEST_F(Announcements, ColourFollowsTheRequest) {
    reply("gear_upgrade2", R"([{"returnvalue":0,"result_dia":4000,"new_gear_category":2,"new_gear_code":33}])");
    api->gearUpgradeRequest(1);
    deliver();
    // ASSERT ends the test here when the queue is empty, since back() on an empty container is
    // undefined.
    ASSERT_EQ(GameManager::getInstance()->chatAnnouncements.size(), 1u);
    const GameManager::sChattingInfo& info = GameManager::getInstance()->chatAnnouncements.back();
    EXPECT_EQ(info.r, 242);
    EXPECT_EQ(info.g, 150);
    EXPECT_EQ(info.b, 97);
}

// A translated text is no format: placeholders it should not have stay as written.
TEST_F(Announcements, TextWithForeignPlaceholdersIsFilledSafely) {
    // Replaces the template from SetUp before the request is sent. It asks for more values than
    // the three that exist, and has %n, which in a printf format would write to memory.
    GameManager::getInstance()->textTable["globalstr1714"]["kr"] = "%s %n %x %d %s %s %s %5d %%";
    reply("gear_upgrade2", R"([{"returnvalue":0,"result_dia":4000,"new_gear_category":2,"new_gear_code":33}])");
    api->gearUpgradeRequest(1);
    deliver();
    ASSERT_EQ(texts().size(), 1u);
    // Plain %s and %d take the next value whatever its type: the first %s gets 3, %d gets Hana,
    // the next %s gets Star Mail. Then the values are used up, so the remaining two %s stay; %n,
    // %x and %5d are copied as they are, and %% becomes %.
    EXPECT_EQ(texts()[0], "3 %n %x Hana Star Mail %s %s %5d %");
    EXPECT_TRUE(log.contains("text placeholders do not match"));
}

}  // namespace
