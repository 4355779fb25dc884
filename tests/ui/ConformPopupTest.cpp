// The numbered confirmation dialog: each kind opened the way its opener opens it, the request
// its confirm starts, and the answers it handles itself, with the server scripted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "DialogTestFixture.h"
#include "core/CristalManager.h"
#include "engine/director/Director.h"
#include "gear/GearScene.h"
#include "net/ReloadPopup.h"
#include "net/ServerAddresses.h"
#include "net/ServerLoadingPopup.h"
#include "net/ServerWait.h"
#include "testing/TemporaryDirectory.h"
#include "ui/AlarmPopup.h"
#include "ui/ConformKind.h"
#include "ui/ConformPopup.h"

using Reply = engine::testkit::ScriptedReply;
using engine::Vec2;

namespace {

// Gives the full address, for example the base plus "/skillup.php". Scripted answers and request
// counts both go through it, so they match on the same string.
std::string page(const std::string& path) { return ServerAddresses::gameServerBase() + "/" + path + ".php"; }

// Gives each test its own crystal prices and readable texts, and resets the shared managers and
// the save, which live longer than a single test. The tap helpers, banner list and request counts
// below are what the tests read the dialog's effects from.
class ConformTest : public DialogTestFixture {
protected:
    void SetUp() override {
        DialogTestFixture::SetUp();
        // Crystal rows of their own.
        std::filesystem::create_directories(m_tables.file("Button"));
        // In each row nAb is the crystal kind, nStep the step and nSep the price of separating it.
        // Two rows share step 3 with different prices, 77 and 55, so a lookup that went by the
        // step alone would show.
        std::ofstream(m_tables.file("Button/__CristalList.json")) << R"({"CristalList": [{"Cristal": [
            {"nAb": 1, "nStep": 24, "nSep": 1234567}, {"nAb": 2, "nStep": 7, "nSep": 999},
            {"nAb": 5, "nStep": 3, "nSep": 77}, {"nAb": 4, "nStep": 3, "nSep": 55}]}]})";
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setSearchPaths({"res", m_tables.path()});
        // File lookups are cached, so an entry found before the search paths changed could still
        // lead to another table.
        files.purgeCachedEntries();
        GameManager* manager = GameManager::getInstance();
        // The rows above are written as plain JSON, so deciphering has to be off before
        // createList() reads them. TearDown switches it on again.
        manager->cipheredTables = 0;
        CristalManager::getInstance()->createList();
        useTexts();
        manager->levelPassPressState = 0;
        manager->cristalAllGanwhaList.clear();
        manager->cristalAllGeruyList.clear();
        ServerWait::clear();
        save.setalarmcnt(0);
        save.setalarmnew(0);
        save.setalarmremove(0);
        save.setconformcnt2(0);
    }
    void TearDown() override {
        ServerWait::clear();
        // The rows came from this test's folder and must not stay in the shared manager for later
        // tests. The base fixture is torn down last, as it was set up first.
        CristalManager::getInstance()->erase();
        GameManager::getInstance()->cipheredTables = 1;
        DialogTestFixture::TearDown();
    }

    // Every key reads as itself, a few formats excepted.
    static void useTexts() {
        // Each text reads as its own key, so an expected string tells directly which key the
        // dialog used. The whole table is replaced, which also undoes any format changed by an
        // earlier test.
        Json::Value table(Json::objectValue);
        for (int n = 1; n <= 2200; ++n) table["globalstr" + std::to_string(n)]["en"] = "globalstr" + std::to_string(n);
        table["globalstr1815"]["en"] = "costs %s";
        table["globalstr2086"]["en"] = "claim %d levels %d rewards";
        GameManager::getInstance()->textTable = table;
    }

    // Opened as the crystal popup, the +level screen and the others open it: on a layer that
    // stands at the wide-screen offset.
    ConformPopup* openKind(int kind, int tag = -1) {
        ConformPopup* popup = ConformPopup::open(layer, kind, tag);
        h().step();
        return popup;
    }
    // h() is not const, hence the cast. The result is the first dialog found, or nullptr once it
    // has closed, which the tests use as the sign of closing.
    ConformPopup* dialog() const { return const_cast<ConformTest*>(this)->h().find<ConformPopup>(); }
    float offset() const { return static_cast<float>(GameManager::getInstance()->winWidthOffset); }
    // A fixed point on the right button: 770 is 448 from the panel's left edge at 322, and 176 is
    // 66 above its lower edge at 110. The point has to change if the layout does. The frame after
    // the tap lets the dialog act on it.
    void confirm() {
        h().touch(770.f + offset(), 176.f);
        h().step();
    }
    void decline() {
        h().touch(510.f + offset(), 176.f);
        h().step();
    }
    // Collects the label texts of all banners. Comparing the list with a single text therefore
    // also proves that no second banner is up, and an empty list that none is.
    std::vector<std::string> banners() {
        std::vector<std::string> out;
        for (AlarmPopup* banner : h().findAllOf<AlarmPopup>()) {
            for (engine::Label* label : h().findAllOf<engine::Label>(banner)) out.push_back(label->getString());
        }
        return out;
    }
    void answer(const std::string& path, const std::string& body, int times = 1) {
        http->on(engine::HttpMethod::POST, page(path), Reply::ok(body), times);
    }
    // Counts since the last clearRequests(), so a test that loops over cases has to clear between
    // them.
    std::size_t sent(const std::string& path) const { return http->requestsTo(page(path)).size(); }
    // The cast gives nullptr for a scene of another type as well as for no scene, so both read as
    // false.
    bool gearScreenRuns() const {
        return dynamic_cast<GearScene*>(engine::Director::getInstance()->getRunningScene()) != nullptr;
    }

private:
    // Lives as long as the fixture object, so the table files are still there during TearDown.
    engine::testkit::TemporaryDirectory m_tables;
};

// ----- The kinds -------------------------------------------------------------------------------

struct KindCase {
    const char* name;
    int kind;
    // Writes the save values that the kind reads while it is built; empty for kinds that need
    // none.
    std::function<void(SaveData&)> inputs;
    const char* title;
    const char* body;
    const char* extra;  // nullptr: no extra line
    engine::Color4B extraColour;
    float extraY;
};

// Every row runs at both window widths, which makes 36 tests from 18 rows.
class Kinds : public ConformTest, public ::testing::WithParamInterface<std::tuple<KindCase, float>> {};

TEST_P(Kinds, ShowTheirTitleBodyAndExtraLine) {
    const KindCase& c = std::get<0>(GetParam());
    open(std::get<1>(GetParam()));
    // Filled again after open(), so the expected strings hold whatever opening the window left in
    // the table.
    useTexts();
    GameManager* manager = GameManager::getInstance();
    // The free pass, kind 9, shows the normal values, 30 levels and 3 rewards. Kind 10 shows the
    // special level, 45, but adds both reward counts: 3 + 4 = 7.
    manager->levelPassTotalNormalLv = 30;
    manager->levelPassTotalSpecialLv = 45;
    manager->levelPassTotalNormalCnt = 3;
    manager->levelPassTotalSpecialCnt = 4;
    // Has to run before the popup opens, because the texts are made from the save at that moment.
    if (c.inputs) c.inputs(save);
    ConformPopup* popup = openKind(c.kind);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getPosition(), Vec2(0.f, 0.f));
    EXPECT_EQ(popup->getKind(), c.kind);
    EXPECT_EQ(popup->getTitleLabel()->getString(), c.title);
    EXPECT_EQ(popup->getBodyLabel()->getString(), c.body);
    // A title of "1" marks a number without a kind of its own. Its labels get neither text nor
    // place and stay at the origin.
    const bool known = std::string(c.title) != "1";
    EXPECT_EQ(popup->getTitleLabel()->getPosition(), known ? Vec2(640.f, 562.f) : Vec2(0.f, 0.f));
    EXPECT_EQ(popup->getBodyLabel()->getPosition(), known ? Vec2(640.f, 380.f) : Vec2(0.f, 0.f));
    EXPECT_EQ(popup->getTitleLabel()->getDimensions(), engine::Size(570.f, 250.f));
    if (c.extra) {
        ASSERT_NE(popup->getExtraLabel(), nullptr);
        EXPECT_EQ(popup->getExtraLabel()->getString(), c.extra);
        EXPECT_EQ(popup->getExtraLabel()->getTextColor(), c.extraColour);
        EXPECT_EQ(popup->getExtraLabel()->getPosition(), Vec2(640.f, c.extraY));
    } else {
        EXPECT_EQ(popup->getExtraLabel(), nullptr);
    }
    // The buttons are those of the two-button dialog, where the window puts them.
    EXPECT_EQ(popup->getPanel()->getPosition(), Vec2(322.f, 110.f));
}

const engine::Color4B kGreen(30, 255, 30, 255);
const engine::Color4B kRed(255, 0, 0, 255);
const engine::Color4B kWhite(255, 255, 255, 255);

// Selects a crystal for the separate dialog. Category 6 reads the rows of kind 1, 7 those of kind
// 2, 9 those of kind 4 and 10 those of kind 5; 11 falls back to kind 5. So category 6 at step 24
// finds 1234567 and shows "costs 1,234,567".
auto crystal(int category, int step) {
    return [category, step](SaveData& s) {
        s.setgeardeptouchcnt(category);
        s.setgeartouchcnt(step);
    };
}
// Kind 7 chooses between its two pairs of texts by this value: 1 for the arena, 2 for the arena
// without skills.
auto rank(int kind) {
    return [kind](SaveData& s) { s.setwhatrankcnt(kind); };
}

// Kinds 4 and 8 share their texts although they start different requests. The last two rows, 0 and
// 12, lie just outside the known numbers 1 to 11.
INSTANTIATE_TEST_SUITE_P(
    Table, Kinds,
    ::testing::Combine(
        ::testing::Values(
            KindCase{"SkillTierOne", 1, nullptr, "globalstr465", "globalstr466", nullptr, kWhite, 0.f},
            KindCase{"GearPlus", 2, nullptr, "globalstr467", "globalstr468", nullptr, kWhite, 0.f},
            KindCase{"SkillTierTwo", 3, nullptr, "globalstr1691", "globalstr1692", nullptr, kWhite, 0.f},
            KindCase{"CristalPlus", 4, nullptr, "globalstr467", "globalstr1763", nullptr, kWhite, 0.f},
            KindCase{"SeparateWithCommas", 5, crystal(6, 24), "globalstr1813", "globalstr1814", "costs 1,234,567", kGreen,
                     310.f},
            KindCase{"SeparateBelowAThousand", 5, crystal(7, 7), "globalstr1813", "globalstr1814", "costs 999", kGreen,
                     310.f},
            KindCase{"SeparateOfKindFive", 5, crystal(10, 3), "globalstr1813", "globalstr1814", "costs 77", kGreen, 310.f},
            KindCase{"SeparateOfAnotherCategoryPricesKindFive", 5, crystal(11, 3), "globalstr1813", "globalstr1814",
                     "costs 77", kGreen, 310.f},
            KindCase{"SeparateOfKindFour", 5, crystal(9, 3), "globalstr1813", "globalstr1814", "costs 55", kGreen, 310.f},
            KindCase{"GuildVersus", 6, nullptr, "globalstr1871", "globalstr1872", nullptr, kWhite, 0.f},
            KindCase{"ArenaRevenge", 7, rank(1), "globalstr1978", "globalstr1979", nullptr, kWhite, 0.f},
            KindCase{"ArenaWithoutSkillsRevenge", 7, rank(2), "globalstr1977", "globalstr1980", nullptr, kWhite, 0.f},
            KindCase{"AllCristalsPlus", 8, nullptr, "globalstr467", "globalstr1763", nullptr, kWhite, 0.f},
            KindCase{"LevelPassFree", 9, nullptr, "globalstr2085", "claim 30 levels 3 rewards", "globalstr2087", kWhite,
                     260.f},
            KindCase{"LevelPassAll", 10, nullptr, "globalstr2085", "claim 45 levels 7 rewards", "globalstr2088", kRed,
                     260.f},
            KindCase{"DollBattle", 11, nullptr, "globalstr2118", "globalstr2119", nullptr, kWhite, 0.f},
            KindCase{"NoKind", 0, nullptr, "1", "1", nullptr, kWhite, 0.f},
            KindCase{"KindTwelve", 12, nullptr, "1", "1", nullptr, kWhite, 0.f}),
        ::testing::Values(1280.f, 1520.f)),
    [](const ::testing::TestParamInfo<std::tuple<KindCase, float>>& info) {
        // The width has to be part of the name, since both runs of a row would otherwise be called
        // the same and gtest demands unique names.
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) > 1300.f ? "Wide" : "");
    });

// Values are filled in by order, whatever letter the placeholder has. With 30 and 3, "%s of %s %n
// %d%%" becomes "30 of 3 %n %d%": placeholders without a value stay as written and %% becomes one
// sign. A plain printf call would take the numbers for pointers here.
TEST_F(ConformTest, ATranslationWithOtherPlaceholdersCannotCrashTheBody) {
    Json::Value& table = GameManager::getInstance()->textTable.edit();
    table["globalstr2086"]["en"] = "%s of %s %n %d%%";
    table["globalstr1815"]["en"] = "%d %d %s";
    GameManager::getInstance()->levelPassTotalNormalLv = 30;
    GameManager::getInstance()->levelPassTotalNormalCnt = 3;
    ConformPopup* pass = openKind(LEVEL_PASS_NORMAL);
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->getBodyLabel()->getString(), "30 of 3 %n %d%");
    pass->removeFromParent();
    // Called at once on the save, this selects the crystal priced 999, which fills the first
    // placeholder only.
    crystal(7, 7)(save);
    ConformPopup* separate = openKind(SEPARATE_CRISTAL);
    ASSERT_NE(separate, nullptr);
    EXPECT_EQ(separate->getExtraLabel()->getString(), "999 %d %s");
}

// ----- Confirm --------------------------------------------------------------------------------------

TEST_F(ConformTest, EachKindsConfirmStartsItsRequestAndKindFiveHandsItOver) {
    // Pairs of kind and request number. Both skill tiers share 57 and both level passes 142, so
    // the server has to tell them apart by other values. Kind 5 is missing because it starts no
    // runner; it is checked after the loop.
    const std::pair<int, int> codes[] = {{1, 57}, {2, 59}, {3, 57}, {4, 110}, {6, 5},   {7, 129},
                                         {8, 148}, {9, 142}, {10, 142}, {11, 162}};
    // The answers take their time: what the confirm started is what is looked at.
    http->setUnmatchedReply(Reply::ok(R"([{"return":1}])").after(6000));
    // An unusual number, so that finding it in sendvalue3 proves that the chosen guild was passed
    // on.
    GameManager::getInstance()->guildSelectIndex = 4321;
    for (const auto& [kind, code] : codes) {
        SCOPED_TRACE(kind);
        ConformPopup* popup = openKind(kind);
        ASSERT_NE(popup, nullptr);
        confirm();
        EXPECT_EQ(save.getwhatserverloading(), code);
        EXPECT_EQ(save.getfullloadingcnt(), 1);
        EXPECT_NE(h().find<ServerLoadingPopup>(popup), nullptr) << "the runner lies on the dialog";
        EXPECT_EQ(dialog(), popup) << "the dialog stays under its runner";
        if (kind == GUILD_VERSUS) {
            EXPECT_EQ(save.getsendvalue1(), 7);
            EXPECT_EQ(save.getsendvalue2(), 0);
            EXPECT_EQ(save.getsendvalue3(), 4321);
        }
        // The runner is a child of the dialog and goes with it. The request values live in the
        // save and have to be cleared separately, or the next kind would start with a request
        // still named.
        popup->removeFromParent();
        ServerWait::clear();
        h().step();
    }
    // Kind 5 writes request 114 without a runner and closes.
    http->clearRequests();
    // Any value other than 0 would do; it shows that the confirm itself resets the flag.
    save.setreloadonoff(5);
    openKind(SEPARATE_CRISTAL);
    confirm();
    // The dialog only writes down the number 114 and closes. Sending is left to whoever opened it,
    // so no request and no runner may appear here.
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(save.getwhatserverloading(), 114);
    EXPECT_EQ(save.getreloadonoff(), 0);
    EXPECT_EQ(save.getnowloadingcnt(), 0);
    EXPECT_EQ(h().find<ServerLoadingPopup>(), nullptr);
    EXPECT_TRUE(http->requests().empty());
    // Without a kind nothing is started and the dialog stays; the left button closes it.
    ServerWait::clear();
    openKind(0);
    confirm();
    EXPECT_NE(dialog(), nullptr);
    EXPECT_EQ(save.getwhatserverloading(), 0);
    decline();
    EXPECT_EQ(dialog(), nullptr);
}

// The guard levelPassPressState is 1 while a level pass dialog is open. The left button sets it
// back to 0, but the back key closes the dialog and leaves the guard at 1, which an opener has to
// reckon with.
TEST_F(ConformTest, DeclineFreesTheLevelPassGuardAndTheBackKeyDoesNot) {
    GameManager* manager = GameManager::getInstance();
    manager->levelPassPressState = 1;
    openKind(LEVEL_PASS_ALL, ConformPopup::kLevelPassTag);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getTag(), 12333);
    h().backKey();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(manager->levelPassPressState, 1);
    // A handled back key starts the count at 3, the number of frames for which further presses are
    // ignored.
    EXPECT_EQ(save.getbackbuttoncnt(), 3);
    h().step(3);
    openKind(LEVEL_PASS_ALL);
    decline();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(manager->levelPassPressState, 0);
}

// ----- The answers it handles ------------------------------------------------------------------

TEST_F(ConformTest, ASkillGradeUpgradeSetsTheNewTierAndClosesOrStaysWithItsMessage) {
    // Success means that the verdict is the next tier: 2 for kind 1 and 3 for kind 3. Anything
    // else, the 1 that equals the present tier included, changes nothing. The prices are 500,000
    // and 5,000,000, and the gold is not held at zero: 1,000,000 - 5,000,000 gives -4,000,000.
    const struct {
        int kind;
        int before;  // the tier
        int verdict;
        bool upgraded;
        double goldAfter;
    } cases[] = {{1, 1, 2, true, 500000.0}, {3, 2, 3, true, -4000000.0}, {1, 1, 0, false, 1000000.0},
                 {1, 1, 1, false, 1000000.0}, {3, 2, 10000, false, 1000000.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.verdict);
        // Selects skill 3. Its level and runes are stored under 3, but its tier under 2, one
        // lower, as the next lines show.
        save.setrealtempvalue2(3);
        save.setserverskillupcnt(2, c.before);
        save.setskilllv(3, 6);
        // All six runes start switched on, so the reset that comes with a new tier can be seen.
        for (int rune = 0; rune < 6; ++rune) save.setskilllunonoff(3, rune, 1);
        save.setmygoldvalue(1000000.0);
        save.setconformcnt2(0);
        answer("skillup", "[{\"return\":" + std::to_string(c.verdict) + "}]");
        ConformPopup* popup = openKind(c.kind);
        confirm();
        // The request number goes back to 0 when the answer has been handled, so this waits for
        // the end of the request and not for a fixed number of frames.
        ASSERT_TRUE(h().stepUntil([this] { return save.getwhatserverloading() == 0; }, 240));
        h().step();
        EXPECT_DOUBLE_EQ(save.getmygoldvalue(), c.goldAfter);
        if (c.upgraded) {
            EXPECT_EQ(dialog(), nullptr);
            // The value 99 tells the screen beneath that the upgrade went through; after a failure
            // it stays 0.
            EXPECT_EQ(save.getconformcnt2(), 99);
            // A new tier starts again at level 1 with its runes off, so the level of 6 is given
            // up.
            EXPECT_EQ(save.getskilllv(3), 1);
            EXPECT_EQ(save.getserverskillupcnt(2), c.verdict);
            for (int rune = 0; rune < 6; ++rune) EXPECT_EQ(save.getskilllunonoff(3, rune), 0);
            EXPECT_EQ(save.getmainvaluenew(), 2);
        } else {
            ASSERT_EQ(dialog(), popup);
            EXPECT_EQ(save.getconformcnt2(), 0);
            EXPECT_EQ(save.getserverskillupcnt(2), c.before);
            EXPECT_EQ(save.getskilllv(3), 6);
            ASSERT_NE(popup->getChildByTag(ConformPopup::kFailureMessageTag), nullptr);
            EXPECT_EQ(banners(), std::vector<std::string>{"globalstr71"});
            // The next confirm takes the message away before it asks again.
            ASSERT_TRUE(h().stepUntil([this] { return h().find<ServerLoadingPopup>() == nullptr; }, 60));
            // The answer is held back so that the state during the request can be checked. An
            // immediate failure would put the message up again before the next lines look for it.
            http->on(engine::HttpMethod::POST, page("skillup"), Reply::ok(R"([{"return":0}])").after(60), 1);
            confirm();
            EXPECT_EQ(popup->getChildByTag(ConformPopup::kFailureMessageTag), nullptr);
            EXPECT_EQ(save.getalarmnew(), 0);
            ASSERT_TRUE(h().stepUntil([this] { return save.getwhatserverloading() == 0; }, 240));
            // A failed upgrade leaves the dialog open, so the test has to remove it before the
            // next case.
            popup->removeFromParent();
        }
        h().step();
        save.setalarmnew(0);
        save.setalarmremove(0);
    }
}

// A +level of a category-2 gear of code 13 (30,000 gold) at +4, worn, with the bag-2 materials 3,
// none and 35.
class GearPlus : public ConformTest {
protected:
    void SetUp() override {
        ConformTest::SetUp();
        prepare();
    }
    // Kept apart from SetUp() so that a test with several cases can restore gold, bag and level
    // before each.
    void prepare() {
        save.setgeardeptouchcnt(2);
        save.setgeartouchcnt(13);
        save.setrecgearingcnt(1);
        // Worn levels have an index of their own: category 2 is stored under 1.
        save.setserverganghwa(1, 4);
        // The three material slots count from 1, with 0 for an empty slot: 3 takes from bag entry
        // 2 and 35 from entry 34. All 35 entries start at 5, so a material taken from the wrong
        // place shows.
        save.setrecganghwabagjeryu(0, 3);
        save.setrecganghwabagjeryu(1, 0);
        save.setrecganghwabagjeryu(2, 35);
        for (int m = 0; m < 35; ++m) save.setbagvalue_2(m, 5);
        save.setmygoldvalue(100000.0);
        save.setgearbackbuttononoff(0);
    }
    // The +level is confirmed and answered; true when the dialog went on to the gear list.
    bool confirmAnswered(int verdict) {
        // Both answers are set up in advance, but gear2 is asked for only if the dialog goes on to
        // the gear list. That request is therefore what the return value is read from.
        answer("ganghwaplus3", "[{\"returnvalue\":" + std::to_string(verdict) + ",\"gear_category\":2,\"gear_code\":13}]");
        answer("gear2", R"([{"gearindex0":7,"gearlist0":13},{"new0":1},{"count":1},{"ganghwalist0":5},{},{"num":1},{}])");
        openKind(GEAR_PLUS, ConformPopup::kGanghwaTag);
        confirm();
        // Needs exactly one ganghwaplus3 request, so the requests must be cleared between cases;
        // otherwise the count would be 2 and the wait would run to its limit. The three frames
        // after it leave time for the gear2 request.
        h().stepUntil([this] { return save.getwhatserverloading() == 0 && sent("ganghwaplus3") == 1; }, 240);
        h().step(3);
        return sent("gear2") == 1;
    }
};

TEST_F(GearPlus, ARaiseLiftsTheWornLevelSpendsItsMaterialsAndGoldAndOpensAFreshScreen) {
    ASSERT_TRUE(confirmAnswered(1));
    ASSERT_TRUE(h().stepUntil([this] { return gearScreenRuns(); }, 240));
    EXPECT_EQ(save.getserverganghwa(1), 5);
    EXPECT_EQ(save.getbagvalue_2(2), 4);
    EXPECT_EQ(save.getbagvalue_2(34), 4);
    // These are the neighbours of the two entries used, 2 and 34, so an index that is one off
    // would be caught. Entry 0 also shows that the empty slot is not read as the first material.
    for (int m : {0, 1, 3, 33}) EXPECT_EQ(save.getbagvalue_2(m), 5) << "a slot holding 0 lowers nothing";
    // 100,000 less the 30,000 that the attempt costs.
    EXPECT_DOUBLE_EQ(save.getmygoldvalue(), 70000.0);
    h().step();
    EXPECT_EQ(banners(), std::vector<std::string>{"globalstr119"}) << "kind 114, shown by the new equipment screen";
    EXPECT_EQ(save.getgearbackbuttononoff(), 1);
    EXPECT_NE(http->requestsTo(page("gear2")).back().body.find("category=2"), std::string::npos);
    EXPECT_EQ(dynamic_cast<GearScene*>(engine::Director::getInstance()->getRunningScene())->shownCategory, 2);
}

// Verdicts 2 and 7 count as failed attempts that still cost gold and materials, while 100 is a
// refusal that costs nothing. All three leave the level at 4 and still go on to a fresh equipment
// screen.
TEST_F(GearPlus, AFailedAttemptStillSpendsAndARefusalSpendsNothing) {
    const struct {
        int verdict;
        bool spends;
        const char* message;  // the kind left for the new equipment screen: 115 or 70
    } cases[] = {{2, true, "globalstr120"}, {100, false, "globalstr71"}, {7, true, "globalstr120"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.verdict);
        prepare();
        // Without this the requests of the previous case would still count in confirmAnswered().
        http->clearRequests();
        ASSERT_TRUE(confirmAnswered(c.verdict));
        ASSERT_TRUE(h().stepUntil([this] { return gearScreenRuns(); }, 240));
        EXPECT_EQ(save.getserverganghwa(1), 4) << "not raised";
        EXPECT_EQ(save.getbagvalue_2(2), c.spends ? 4 : 5);
        EXPECT_EQ(save.getbagvalue_2(34), c.spends ? 4 : 5);
        EXPECT_DOUBLE_EQ(save.getmygoldvalue(), c.spends ? 70000.0 : 100000.0);
        h().step();
        EXPECT_EQ(banners(), std::vector<std::string>{c.message});
        // Back on a plain scene for the next case.
        engine::Director::getInstance()->replaceScene(scene = engine::Scene::create());
        // The old layer left with the replaced scene, and the dialogs of the next case are opened
        // on this member. It needs the offset again because the tap helpers add it.
        layer = engine::Layer::create();
        layer->setPosition(Vec2(offset(), 0.f));
        scene->addChild(layer);
        h().step();
        save.setalarmnew(0);
        save.setalarmremove(0);
    }
}

// Verdicts 0 and 10000 stop before the gear list: the dialog stays open, no gold or material is
// spent, and the player can try again or leave.
TEST_F(GearPlus, NoAnswerOrNoBalanceLeavesEverythingAndTheDialogOpen) {
    const std::pair<int, const char*> cases[] = {{0, "globalstr71"}, {10000, "globalstr1972"}};
    for (const auto& [verdict, text] : cases) {
        SCOPED_TRACE(verdict);
        http->clearRequests();
        EXPECT_FALSE(confirmAnswered(verdict));
        ConformPopup* popup = dialog();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(banners(), std::vector<std::string>{text});
        // Only the message for verdict 0 carries the failure tag, by which the dialog can find it
        // again. The one for missing balance, 10000, is an ordinary banner.
        EXPECT_EQ(popup->getChildByTag(ConformPopup::kFailureMessageTag) != nullptr, verdict == 0);
        EXPECT_EQ(save.getserverganghwa(1), 4);
        EXPECT_EQ(save.getbagvalue_2(2), 5);
        EXPECT_DOUBLE_EQ(save.getmygoldvalue(), 100000.0);
        popup->removeFromParent();
        h().step();
        save.setalarmnew(0);
        save.setalarmremove(0);
    }
}

// Category 4 has two worn places, stored under 3 and 4, and recgearingcnt tells which one is
// meant. The value 2 raises index 4 from 2 to 3 and must leave index 3 at 1.
TEST_F(GearPlus, TheSecondAuxiliarySlotsLevelRisesForTheSecondWornEntry) {
    save.setgeardeptouchcnt(4);
    save.setrecgearingcnt(2);
    save.setserverganghwa(3, 1);
    save.setserverganghwa(4, 2);
    ASSERT_TRUE(confirmAnswered(1));
    EXPECT_EQ(save.getserverganghwa(3), 1);
    EXPECT_EQ(save.getserverganghwa(4), 3);
}

// One verdict and what follows from it. With `reloads` set, a message can only come from the new
// equipment screen through `alarm`; without it the dialog stays and shows `message` itself.
struct CristalCase {
    const char* name;
    int code;      // 110 one crystal, 148 all listed
    int verdict;
    bool reloads;
    bool raised;
    int alarm;              // left for the equipment screen
    const char* message;    // shown on the dialog, nullptr none
};

class CristalAnswers : public ConformTest, public ::testing::WithParamInterface<CristalCase> {};

TEST_P(CristalAnswers, OnlyTheSuccessVerdictRaisesTheWornCristal) {
    const CristalCase& c = GetParam();
    save.setgeardeptouchcnt(8);
    save.setgeartouchcnt(7);
    save.setrecgearingcnt(1);
    // Category 8 keeps its level under index 8, since category 4 takes up two places before it.
    save.setserverganghwa(8, 2);
    // Filled beforehand so that the check at the end means something: the request for all crystals
    // empties both lists, whatever the verdict is.
    GameManager::getInstance()->cristalAllGanwhaList = {11, 12};
    GameManager::getInstance()->cristalAllGeruyList = {21};
    const bool all = c.code == 148;
    // A success comes with the gold left after it.
    const std::string gold = c.verdict == 1 ? R"(,"returngold":1000)" : "";
    // The two requests go to different pages but answer in the same form, so one test body serves
    // both.
    answer(all ? "cristalallgangwha" : "cristalgangwha2", "[{\"return\":" + std::to_string(c.verdict) + gold + "}]");
    answer("gear2", R"([{"gearindex0":7,"gearlist0":7},{"new0":1},{"count":1},{"ganghwalist0":3},{},{"num":1},{}])");
    openKind(all ? ALL_CRISTAL_PLUS : CRISTAL_PLUS);
    confirm();
    if (c.reloads) {
        ASSERT_TRUE(h().stepUntil([this] { return gearScreenRuns(); }, 300));
        EXPECT_EQ(dynamic_cast<GearScene*>(engine::Director::getInstance()->getRunningScene())->shownCategory, 8);
    } else {
        ASSERT_TRUE(h().stepUntil([this] { return save.getwhatserverloading() == 0; }, 240));
        h().step(2);
        EXPECT_NE(dialog(), nullptr);
        // A dialog that stays open must not have asked for the gear list.
        EXPECT_EQ(sent("gear2"), 0u);
    }
    // Only verdict 1 lifts the worn level from 2 to 3. A reload alone proves no success, as the
    // single crystal also reloads on 2, 5 and 100.
    EXPECT_EQ(save.getserverganghwa(8), c.raised ? 3 : 2);
    h().step();
    if (c.reloads) {
        // Kind 70 left for the new equipment screen, which shows it.
        EXPECT_EQ(banners(), c.alarm ? std::vector<std::string>{"globalstr71"} : std::vector<std::string>{});
    } else {
        EXPECT_EQ(banners(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
    if (all) {
        EXPECT_TRUE(GameManager::getInstance()->cristalAllGanwhaList.empty());
        EXPECT_TRUE(GameManager::getInstance()->cristalAllGeruyList.empty());
    }
}

// Verdict 0 is handled differently by the two requests: for a single crystal the dialog stays
// without a message, for all crystals it shows globalstr71. Verdict 10000 gives globalstr1972 in
// both.
INSTANTIATE_TEST_SUITE_P(
    Verdicts, CristalAnswers,
    ::testing::Values(CristalCase{"OneRaised", 110, 1, true, true, 0, nullptr},
                      CristalCase{"OneNoCristal", 110, 100, true, false, 70, nullptr},
                      CristalCase{"OneFailed", 110, 2, true, false, 70, nullptr},
                      CristalCase{"OneUnknownVerdict", 110, 5, true, false, 70, nullptr},
                      CristalCase{"OneUnanswered", 110, 0, false, false, 0, nullptr},
                      CristalCase{"OneNoBalance", 110, 10000, false, false, 0, "globalstr1972"},
                      CristalCase{"AllRaised", 148, 1, true, true, 0, nullptr},
                      CristalCase{"AllNoBalance", 148, 10000, false, false, 0, "globalstr1972"},
                      CristalCase{"AllRefused", 148, 0, false, false, 0, "globalstr71"}),
    [](const ::testing::TestParamInfo<CristalCase>& info) { return std::string(info.param.name); });

TEST_F(ConformTest, ARetryResendsTheSameCodeAndAGiveUpOpensTheReloadPopup) {
    // Every sending fails: the runner re-sends, then gives up.
    http->setUnmatchedReply(Reply::withStatus(500));
    // The crystal popup serves as the example; its request is number 110, which the retry has to
    // send again.
    ConformPopup* popup = openKind(CRISTAL_PLUS);
    confirm();
    ASSERT_TRUE(h().stepUntil([&] { return h().find<ReloadPopup>(popup) != nullptr; }, 900));
    // The value 997 stands in the save while the reload popup waits for the player's choice.
    EXPECT_EQ(save.getreloadonoff(), 997);
    EXPECT_EQ(h().find<ServerLoadingPopup>(popup), nullptr) << "the runner gave up";
    ReloadPopup* reload = h().find<ReloadPopup>(popup);
    ASSERT_NE(reload, nullptr);
    // The retry as the popup's right button makes it: the value first, then the popup goes.
    save.setreloadonoff(1);
    // The order matters: the dialog reads the player's choice once the popup has gone, so the 1
    // must already be in the save by then.
    reload->removeFromParent();
    h().step();
    // The dialog takes the choice back to 0 when it acts on it, so that one tap leads to one
    // retry. The new runner lies on the same dialog and carries the same number.
    EXPECT_EQ(save.getreloadonoff(), 0);
    EXPECT_EQ(save.getwhatserverloading(), 110);
    EXPECT_NE(h().find<ServerLoadingPopup>(popup), nullptr);
}

}  // namespace
