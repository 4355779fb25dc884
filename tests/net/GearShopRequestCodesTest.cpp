// The request codes of the gear and shop family: what each code sends, with which arguments,
// read from the shared values at the moment it fires.
#include <functional>

#include <gtest/gtest.h>

#include "GearShopTestSupport.h"
#include "RunnerTestScreen.h"
#include "core/CristalManager.h"
#include "core/DailyRewardManager.h"
#include "core/TableTestSupport.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "net/RequestClients.h"
#include "net/RequestDispatch.h"
#include "testing/Harness.h"

namespace {

using Setup = std::function<void(SaveData&, GameManager&)>;

// Fires request codes through RequestClients and compares what reaches the test's http object with
// a table of expected requests. A row's setup fills SaveData and GameManager first, since
// dispatch() is given nothing but the code and takes the arguments from there. The tests after the
// table cover the codes that hold back while another request is out, the log, and the runner,
// which sends a failed request again until a reply is taken.
struct CodeCase {
    const char* name;
    // Not a key of the table: one code can lead to different endpoints, as 10 and 27 do, and
    // several codes can share one, as the gear list's do.
    int code;
    // Runs before the dispatch. Values it leaves alone keep what the fixture gave them, which is
    // where the zeros in several bodies come from.
    Setup setup;
    engine::HttpMethod method;
    const char* address;  // after the base address
    // A lone "&" stands for the common prefix with nothing behind it, while an empty text stands
    // for no body at all, as in the GET row.
    const char* body;     // the whole body; parameters after the common prefix when it starts with '&'
};

class RequestCodes : public GearShopTest, public ::testing::WithParamInterface<CodeCase> {
protected:
    void SetUp() override {
        // The base fixture is set up first because the crystal table is added on top of its state.
        GearShopTest::SetUp();
        // The crystal table of the core fixtures prices the crystal requests.
        table_test::useResources(table_test::fixtureRoot());
        // Comes after the resource root is chosen, since the list is built from the table found
        // there. The prices in the crystal rows depend on it.
        CristalManager::getInstance()->createList();
    }
};

TEST_P(RequestCodes, FireTheirRequestWithTheSharedValues) {
    const CodeCase& c = GetParam();
    c.setup(data, *GameManager::getInstance());
    RequestClients clients;
    // True tells that the code is known; what was sent is checked separately below.
    EXPECT_TRUE(clients.dispatch(c.code));

    // Stops the test here when nothing was sent, because back() on an empty list is undefined. It
    // also catches a code that sends twice.
    ASSERT_EQ(http->requests().size(), 1u);
    const engine::HttpExchange& request = http->requests().back();
    EXPECT_EQ(request.method, c.method);
    EXPECT_EQ(request.url, base() + c.address);
    const std::string body = c.body;
    // "&category=4" is compared as the common prefix followed by category=4. A body that starts
    // otherwise, such as server_dist=3&user_index=501, must match as a whole, which shows that no
    // login stamp was added.
    EXPECT_EQ(request.body, !body.empty() && body[0] == '&' ? withPrefix(body.substr(1)) : body);
}

const auto kNothing = [](SaveData&, GameManager&) {};
constexpr engine::HttpMethod POST = engine::HttpMethod::POST;
constexpr engine::HttpMethod GET = engine::HttpMethod::GET;

// Shared starting point of the crystal rows. A row that needs another value must set it after this
// call, or the call overwrites it.
void crystalSelection(SaveData& d, GameManager& m) {
    d.setgeardeptouchcnt(7);  // crystal kind 2
    d.setgeartouchcnt(7);     // step 7
    // The present level, which picks the price: 200 at +1 for this kind and step, 100 at +0.
    d.settempganghwacnt(1);
    // Sent as the middle part of the ganwha field, between the uid and the price: 5012_733_200.
    d.setrecweaponjeryu(733);
    m.selectedGearUid = 5012;
}

INSTANTIATE_TEST_SUITE_P(
    GearShop, RequestCodes,
    ::testing::Values(
        // Attendance: the small request object's own body, without the login stamp.
        CodeCase{"TodaysAttendance", 4, kNothing, POST, "/chulsuc.php", "server_dist=3&user_index=501"},
        // Gear list, enhancement values, equip, preset, book.
        CodeCase{"GearListOfTheSelectedCategory", 29, [](SaveData& d, GameManager&) { d.setgeardeptouchcnt(4); }, POST,
                 "/gear2.php", "&category=4"},
        CodeCase{"GearListAfterAnEquip", 32, [](SaveData& d, GameManager&) { d.setgeardeptouchcnt(2); }, POST,
                 "/gear2.php", "&category=2"},
        CodeCase{"GearListAfterAGradeUp", 151, [](SaveData& d, GameManager&) { d.setgeardeptouchcnt(5); }, POST,
                 "/gear2.php", "&category=5"},
        CodeCase{"GearListOfTheFirstCategory", 30, [](SaveData& d, GameManager&) { d.setgeardeptouchcnt(4); }, POST,
                 "/gear2.php", "&category=1"},
        CodeCase{"GearListOfTheFirstCategoryToo", 31, kNothing, POST, "/gear2.php", "&category=1"},
        CodeCase{"EnhancementValues", 33,
                 [](SaveData& d, GameManager&) {
                     // Category and star both go out as they are stored, so 2 and 6 stay 2 and 6.
                     // The row after this one sets no category and sends 0.
                     d.setgeardeptouchcnt(2);
                     d.setenhancestartouchcnt(6);
                 },
                 POST, "/enhancevalue.php", "&category=2&star=6"},
        CodeCase{"EnhancementValuesToo", 34, [](SaveData& d, GameManager&) { d.setenhancestartouchcnt(3); }, POST,
                 "/enhancevalue.php", "&category=0&star=3"},
        CodeCase{"Equip", 13,
                 [](SaveData& d, GameManager&) {
                     // The touched gear becomes weaponcode, the category stays the category, and
                     // the temporary level becomes ganghwacnt.
                     d.setgeartouchcnt(12);
                     d.setgeardeptouchcnt(1);
                     d.settempganghwacnt(3);
                 },
                 POST, "/ganghwagearing2.php", "&weaponcode=12&category=1&ganghwacnt=3"},
        CodeCase{"AuxiliaryEquipIntoTheSecondSlot", 14,
                 [](SaveData& d, GameManager&) {
                     d.setgeartouchcnt(12);
                     // The category does not appear in this body; the slot from realtempvalue3 is
                     // sent as bojocode instead. The level was not set, hence ganghwacnt=0.
                     d.setgeardeptouchcnt(4);
                     d.setrealtempvalue3(2);
                 },
                 POST, "/ganghwagearingbojo2.php", "&weaponcode=12&bojocode=2&ganghwacnt=0"},
        CodeCase{"PresetChoice", 146, [](SaveData&, GameManager& m) { m.worldGuildState = 2; }, POST,
                 "/presetsetting.php", "&code=2"},
        CodeCase{"BookEntrySeen", 25,
                 [](SaveData& d, GameManager&) {
                     // The names change on the way: the category is sent as code and the touched
                     // gear as value.
                     d.setgeardeptouchcnt(2);
                     d.setgeartouchcnt(35);
                 },
                 POST, "/booknewtouch.php", "&code=2&value=35"},
        CodeCase{"BagReadsWithoutStamp", 47, kNothing, POST, "/bag.php", "server_dist=3&user_index=501"},
        CodeCase{"BagSendsServerZeroAsItIs", 47, [](SaveData& d, GameManager&) { d.setrealphoneservercnt(0); }, POST,
                 "/bag.php", "server_dist=0&user_index=501"},
        CodeCase{"BookIsAGetWithTheFieldsInTheQuery", 999, [](SaveData& d, GameManager&) { d.setrealphoneservercnt(1); },
                 GET, "/booknewtouch.php?server_dist=1&user_index=501", ""},
        // Enhancement and grade-up.
        CodeCase{"Compose", 10,
                 [](SaveData& d, GameManager&) {
                     // Slot i is sent as weaponvalue(i + 1), and slots with nothing picked are
                     // sent as 0 instead of being left out.
                     const int picked[5] = {4, 0, 2, 0, 1};
                     for (int i = 0; i < 5; ++i) d.setrecenhanceweapon(i, picked[i]);
                     d.setgeardeptouchcnt(3);
                     // The star on the wire is one lower than the stored value, so 5 goes out as
                     // star=4.
                     d.setrealtempvalue4(5);
                 },
                 POST, "/enhance3.php",
                 "&weaponvalue1=4&weaponvalue2=0&weaponvalue3=2&weaponvalue4=0&weaponvalue5=1&category=3&star=4"},
        CodeCase{"MergeOfTheFirstBag", 10,
                 [](SaveData& d, GameManager&) {
                     d.setrecenhanceweapon(0, 3);
                     // 100 and 101 are no gear categories here: they turn code 10 from the compose
                     // into a merge, and are sent as category 6 and 7. Only the first slot of
                     // recenhanceweapon is used then, as item_cnt.
                     d.setgeardeptouchcnt(100);
                     // Sent one lower as area, so 2 becomes area=1; the next row turns 4 into
                     // area=3.
                     d.setrealtempvalue4(2);
                 },
                 POST, "/merge_stuff2.php", "&item_cnt=3&area=1&category=6"},
        CodeCase{"MergeOfTheSecondBag", 10,
                 [](SaveData& d, GameManager&) {
                     d.setrecenhanceweapon(0, 1);
                     d.setgeardeptouchcnt(101);
                     d.setrealtempvalue4(4);
                 },
                 POST, "/merge_stuff2.php", "&item_cnt=1&area=3&category=7"},
        CodeCase{"DeEnhance", 6,
                 [](SaveData& d, GameManager&) {
                     // Unlike the compose, the code goes out whole, with no star beside it:
                     // weaponcode=31 in category 2.
                     d.setgeartouchcnt(31);
                     d.setgeardeptouchcnt(2);
                 },
                 POST, "/deenhance2.php", "&weaponcode=31&category=2"},
        CodeCase{"LevelRaise", 59,
                 [](SaveData& d, GameManager& m) {
                     m.selectedGearUid = 9001;
                     // The level raise takes its source code from recweaponjeryu, whereas the
                     // level lowering takes its weaponcode from geartouchcnt.
                     d.setrecweaponjeryu(23);
                     d.settempganghwacnt(4);
                     // Slots 0 and 2 are filled and slot 1 is left, so that a shift between the
                     // three item fields would show: the body must read 1, 0, 2.
                     d.setrecganghwabagjeryu(0, 1);
                     d.setrecganghwabagjeryu(2, 2);
                 },
                 POST, "/ganghwaplus3.php", "&descindex=9001&srccode=23&ganghwacnt=4&whatitem1=1&whatitem2=0&whatitem3=2"},
        CodeCase{"LevelLowering", 58,
                 [](SaveData& d, GameManager& m) {
                     m.selectedGearUid = 9001;
                     d.setgeartouchcnt(22);
                     d.setgeardeptouchcnt(3);
                     d.settempganghwacnt(7);
                     // Whether the gear is worn travels as ganghwaonoff, next to the uid, code,
                     // category and level.
                     d.setrecgearingcnt(1);
                 },
                 POST, "/ganghwaminus2.php", "&gear_index=9001&weaponcode=22&category=3&ganghwacnt=7&ganghwaonoff=1"},
        CodeCase{"GradeUp", 103, [](SaveData&, GameManager& m) { m.selectedGearUid = 7777; }, POST,
                 "/gear_upgrade2.php", "&weaponindex=7777"},
        // Crystals, priced from the table: kind 2 step 7 costs 200 at +1, refines for 1000 and
        // separates for 50; kind 1 step 24 separates for 17; kind 4 has no row.
        CodeCase{"CrystalEnhancement", 110, crystalSelection, POST, "/cristalgangwha2.php", "&ganwha=5012_733_200"},
        CodeCase{"CrystalEnhancementOfAKindWithoutRow", 110,
                 [](SaveData& d, GameManager& m) {
                     crystalSelection(d, m);
                     // Set after crystalSelection(), which would put the 7 back. No price is found
                     // for this kind, and the request still goes out with a price of 0.
                     d.setgeardeptouchcnt(10);
                 },
                 POST, "/cristalgangwha2.php", "&ganwha=5012_733_0"},
        CodeCase{"CrystalRefine", 111, crystalSelection, POST, "/cristalsegong2.php", "&segong=5012_1000"},
        CodeCase{"CrystalSeparation", 114, crystalSelection, POST, "/cristalseperate2.php", "&selid=5012&price=50"},
        CodeCase{"CrystalStepCounts", 118, [](SaveData& d, GameManager&) { d.setgeartouchcnt(3); }, POST,
                 "/crisatalgetstep.php", "&step=3"},
        CodeCase{"CrystalMultiSeparation", 119,
                 [](SaveData& d, GameManager& m) {
                     d.setgeartouchcnt(24);
                     // Box k is written as number k + 6 with its count, so these become 6_2, 7_0,
                     // 8_0, 9_1 and 10_0, joined by commas that are encoded as %2C. The reward is
                     // 2 x 17 for the first box; the single crystal of the fourth adds 0, since
                     // its kind has no row, which makes 34.
                     const int counts[5] = {2, 0, 0, 1, 0};
                     for (int k = 0; k < 5; ++k) m.composeBoxCounts[k] = counts[k];
                 },
                 POST, "/cristalmultiseperate2.php", "&step=24&reward=34&seperate=6_2%2C7_0%2C8_0%2C9_1%2C10_0"},
        CodeCase{"CrystalMultiSeparationOfNothing", 119, [](SaveData& d, GameManager&) { d.setgeartouchcnt(24); }, POST,
                 "/cristalmultiseperate2.php", "&step=24&reward=0&seperate=6_0%2C7_0%2C8_0%2C9_0%2C10_0"},
        CodeCase{"CrystalBatchEnhancement", 148,
                 [](SaveData& d, GameManager& m) {
                     crystalSelection(d, m);
                     // Overrides the +1 of crystalSelection(). At +0 one enhancement costs 100, so
                     // the three crystals below make price=300.
                     d.settempganghwacnt(0);
                     // Targets and materials are two lists of the same length, each joined with
                     // underscores in its own order, so that 11 goes with 21, 12 with 22 and 13
                     // with 23.
                     m.cristalAllGanwhaList = {11, 12, 13};
                     m.cristalAllGeruyList = {21, 22, 23};
                 },
                 POST, "/cristalallgangwha.php", "&ganwha=11_12_13&geruy=21_22_23&price=300"},
        CodeCase{"CrystalBatchEnhancementOfNothing", 148, crystalSelection, POST, "/cristalallgangwha.php",
                 "&ganwha=&geruy=&price=0"},
        CodeCase{"CrystalBatchRefine", 149,
                 [](SaveData& d, GameManager& m) {
                     crystalSelection(d, m);
                     // Two crystals at 1000 each give price=2000. With an empty list the refine is
                     // still priced as one, while the batch enhancement of nothing costs 0.
                     m.cristalAllGanwhaList = {11, 12};
                 },
                 POST, "/cristalallsegong.php", "&segong=11_12&price=2000"},
        CodeCase{"CrystalBatchRefineOfNothingPricesOne", 149, crystalSelection, POST, "/cristalallsegong.php",
                 "&segong=&price=1000"},
        // Gacha and the lucky bag.
        CodeCase{"GachaTenDrawOfBoxThree", 11,
                 [](SaveData& d, GameManager&) {
                     // realtempvalue4 holds the box and realtempvalue3 the mode, where 2 asks for
                     // ten draws. The code sent is neither of them but stands for the pair: box 3
                     // with mode 2 is code 6.
                     d.setrealtempvalue4(3);
                     d.setrealtempvalue3(2);
                 },
                 POST, "/gacha2.php", "&code=6"},
        CodeCase{"GachaSingleDrawOfBoxSix", 11,
                 [](SaveData& d, GameManager&) {
                     // Box 6 with mode 1 is code 10, so a single draw does not have to have a
                     // lower code than a ten draw of another box.
                     d.setrealtempvalue4(6);
                     d.setrealtempvalue3(1);
                 },
                 POST, "/gacha2.php", "&code=10"},
        CodeCase{"GachaTenDrawOfBoxFive", 11,
                 [](SaveData& d, GameManager&) {
                     d.setrealtempvalue4(5);
                     d.setrealtempvalue3(2);
                 },
                 POST, "/gacha2.php", "&code=9"},
        CodeCase{"GachaBoxTwoWithModeZeroDrawsSingly", 11, [](SaveData& d, GameManager&) { d.setrealtempvalue4(2); },
                 POST, "/gacha2.php", "&code=1"},
        CodeCase{"GachaBoxTwoWithModeThreeDrawsSingly", 11,
                 [](SaveData& d, GameManager&) {
                     d.setrealtempvalue4(2);
                     // Box 2 takes any of the modes tried here, 0 and 3, as a single draw with
                     // code 1. Box 5 differs: with mode 0 it sends nothing.
                     d.setrealtempvalue3(3);
                 },
                 POST, "/gacha2.php", "&code=1"},
        CodeCase{"LuckyBagCarriesTheStamp", 2, kNothing, POST, "/boddary3.php", "server_dist=3&user_index=501&uniid=77"},
        CodeCase{"LuckyBagSendsServerOneAsItIs", 2, [](SaveData& d, GameManager&) { d.setrealphoneservercnt(1); }, POST,
                 "/boddary3.php", "server_dist=1&user_index=501&uniid=77"},
        // Purchases (the product codes and amounts are the server's to check).
        CodeCase{"StoreReceiptReport", 7,
                 [](SaveData& d, GameManager&) {
                     // The receipt comes from the settings store and not from the shared values,
                     // so it is read by key when code 7 fires.
                     engine::SettingsStore& store = engine::SettingsStore::getInstance();
                     store.setInt("KEY_IAP_INDEX", 9);
                     // The characters that have a meaning in a form body must be encoded. Left as
                     // it is, the & would end inapp1 and begin a new field.
                     store.setString("savandroidinapp1", "rcpt{1}&x");
                     // Covers the other encodings: the slash becomes %2F, the space a plus sign
                     // and the equals sign %3D.
                     store.setString("savandroidinapp2", "sig/2 =");
                     d.setplatformcnt(1);
                 },
                 POST, "/diashop.php",
                 "&code=9&inapp1=rcpt%7B1%7D%26x&inapp2=sig%2F2+%3D&platformcnt=1&purchaseToken="},
        CodeCase{"VideoDiamondsReport", 50,
                 [](SaveData& d, GameManager&) {
                     // For the video report the code comes from popuptouchcnt instead of the
                     // settings store, and both receipt fields carry the fixed text "a".
                     d.setpopuptouchcnt(1);
                     d.setplatformcnt(2);
                 },
                 POST, "/diashop.php", "&code=1&inapp1=a&inapp2=a&platformcnt=2&purchaseToken="},
        CodeCase{"VerifiedPurchaseGrant", 61,
                 [](SaveData& d, GameManager& m) {
                     d.setpopuptouchcnt(5);
                     d.setplatformcnt(1);
                     // A plus sign in a form body means a space, so the token's own plus has to
                     // leave as %2B; the slash leaves as %2F.
                     m.purchaseToken = "tok+en/1";
                 },
                 POST, "/diashoporvel3.php", "&code=5&inapp1=a&inapp2=a&platformcnt=1&purchaseToken=tok%2Ben%2F1"},
        CodeCase{"PromotionGrantSendsItsOwnToken", 61,
                 [](SaveData& d, GameManager& m) {
                     d.setpopuptouchcnt(14);
                     // A token is stored on purpose: for product 14 the body must carry
                     // "playpoint" and ignore it. Product 15 has a fixed text of its own in the
                     // same way.
                     m.purchaseToken = "tok";
                 },
                 POST, "/diashoporvel3.php", "&code=14&inapp1=a&inapp2=a&platformcnt=0&purchaseToken=playpoint"},
        CodeCase{"ReservedPackGrantSendsReserve", 61, [](SaveData& d, GameManager&) { d.setpopuptouchcnt(15); }, POST,
                 "/diashoporvel3.php", "&code=15&inapp1=a&inapp2=a&platformcnt=0&purchaseToken=reserve"},
        CodeCase{"PlatformMailDiamondsGoToCsdia", 63,
                 [](SaveData& d, GameManager&) {
                     d.setwhatserverloading(63);
                     // Here the value is an amount of diamonds, sent as cs_dia. In the ticket and
                     // coupon rows that follow, the same field is a product code for
                     // diashoporvel3.
                     d.setpopuptouchcnt(500);
                 },
                 POST, "/csdia.php", "&cs_dia=500"},
        CodeCase{"PlatformMailTickets", 64, [](SaveData& d, GameManager&) { d.setpopuptouchcnt(20010); }, POST,
                 "/diashoporvel3.php", "&code=20010&inapp1=a&inapp2=a&platformcnt=0&purchaseToken="},
        CodeCase{"Coupon", 67, [](SaveData& d, GameManager&) { d.setpopuptouchcnt(10300); }, POST, "/diashoporvel3.php",
                 "&code=10300&inapp1=a&inapp2=a&platformcnt=0&purchaseToken="},
        CodeCase{"DiamondSpend", 8, [](SaveData& d, GameManager&) { d.setwhatsendtouchcnt(4); }, POST, "/diause.php",
                 "&code=4"},
        // Video rewards.
        CodeCase{"DailyVideo", 62, [](SaveData& d, GameManager&) { d.setpopuptouchcnt(3); }, POST, "/adsgift.php",
                 "&code=3"},
        CodeCase{"GearVideoSendsNoCode", 102, [](SaveData& d, GameManager&) { d.setpopuptouchcnt(3); }, POST,
                 "/equip_ad2.php", "&"},
        // Mail.
        CodeCase{"Mailbox", 26, kNothing, POST, "/postbox.php", "&"},
        CodeCase{"MailboxAfterAClaim", 28, kNothing, POST, "/postbox.php", "&"},
        CodeCase{"OrdinaryClaim", 27,
                 [](SaveData& d, GameManager& m) {
                     d.setsendpostindex(8812);
                     // The kind alone chooses the endpoint. 1003 is the last value before the
                     // world kinds, which the next rows bound at 1004 and 1008, with 1009 ordinary
                     // again.
                     m.claimedPostKind = 1003;
                 },
                 POST, "/postboxget2.php", "&postindex=8812"},
        CodeCase{"WorldClaim", 27,
                 [](SaveData& d, GameManager& m) {
                     // The same index as in the ordinary claim, so the two rows differ in nothing
                     // but the kind and the address it leads to.
                     d.setsendpostindex(8812);
                     m.claimedPostKind = 1004;
                 },
                 POST, "/worldpostboxget.php", "&postindex=8812"},
        CodeCase{"LastWorldKindClaim", 27, [](SaveData&, GameManager& m) { m.claimedPostKind = 1008; }, POST,
                 "/worldpostboxget.php", "&postindex=0"},
        CodeCase{"KindAfterTheWorldKindsIsOrdinary", 27, [](SaveData&, GameManager& m) { m.claimedPostKind = 1009; },
                 POST, "/postboxget2.php", "&postindex=0"},
        // Daily rewards, packs, level pass.
        CodeCase{"DailyRewardState", 123, kNothing, POST, "/dailyrewardget.php", "&"},
        CodeCase{"DailyRewardCollectWithNoRewards", 124,
                 [](SaveData&, GameManager&) { DailyRewardManager::getInstance()->createList("1_0_0", "0_0", 5, false, 1, 28, 0); },
                 POST, "/dailyrewardset.php", "&normal=1_0_0&special=0_0&reward="},
        CodeCase{"PackMarks", 140, kNothing, POST, "/packagecheck.php", "&code=0"},
        CodeCase{"ReservedPackCheck", 141, [](SaveData& d, GameManager&) { d.setwhatrankcnt(23); }, POST,
                 "/packagecheck.php", "&code=23"},
        CodeCase{"LevelPassPaidRow", 142,
                 [](SaveData&, GameManager& m) {
                     // Tags from 1000000 up point into the paid rows, with the rest as the index:
                     // 1000002 is paid row 2. Small tags index the free rows directly, while
                     // 2000000 and 3000000 claim everything and send idx=0.
                     m.levelPassSelectTag = 1000002;
                     m.levelPassPaidRows[2].idx = 31;
                     m.levelPassPaidRows[2].special = 1;
                     // A different id at the same index of the free rows, so that reading the
                     // wrong table would send idx=99.
                     m.levelPassFreeRows[2].idx = 99;
                 },
                 POST, "/levelpassget.php", "&special=1&idx=31"},
        CodeCase{"LevelPassFreeRow", 142,
                 [](SaveData&, GameManager& m) {
                     m.levelPassSelectTag = 4;
                     m.levelPassFreeRows[4].idx = 12;
                 },
                 POST, "/levelpassget.php", "&special=0&idx=12"},
        CodeCase{"LevelPassAllFree", 142, [](SaveData&, GameManager& m) { m.levelPassSelectTag = 2000000; }, POST,
                 "/levelpassget.php", "&special=2&idx=0"},
        CodeCase{"LevelPassAll", 142, [](SaveData&, GameManager& m) { m.levelPassSelectTag = 3000000; }, POST,
                 "/levelpassget.php", "&special=3&idx=0"},
        CodeCase{"LevelPassUnknownTag", 142,
                 [](SaveData&, GameManager& m) {
                     // No row answers to tag 7, and the request still goes out, with special=0 and
                     // idx=0.
                     m.levelPassSelectTag = 7;
                     // Free row 0 gets an id so that a fallback to the first row would show as
                     // idx=5.
                     m.levelPassFreeRows[0].idx = 5;
                 },
                 POST, "/levelpassget.php", "&special=0&idx=0"},
        CodeCase{"LevelPassState", 143, kNothing, POST, "/levelpassmyinfo.php", "&"}),
    [](const ::testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

// ----- Branches that send nothing -------------------------------------------------------------

TEST_F(GearShopTest, PurchaseGrantWhileOneIsOutSendsNothingAndKeepsTheWait) {
    GameManager* manager = GameManager::getInstance();
    // Stands for a grant whose reply is not in yet; dispatch() checks this flag before it builds a
    // request.
    manager->storePurchaseSending = 1;
    waitFor(61);
    RequestClients clients;
    clients.dispatch(61);
    EXPECT_TRUE(http->requests().empty());
    // The wait for 61 stays in place, unlike the busy branch of the video rewards, which clears
    // it.
    EXPECT_EQ(data.getwhatserverloading(), 61);
    EXPECT_EQ(data.getfullloadingcnt(), 1);
    EXPECT_FALSE(log.contains("iapTag start"));
}

TEST_F(GearShopTest, PurchaseGrantRaisesItsFlagUntilTheReply) {
    answer("diashoporvel3", Reply::ok(R"([{"return":1}])"));
    RequestClients clients;
    clients.dispatch(61);
    // Raised by the dispatch itself, before any reply is delivered. This is what holds back the
    // second dispatch below.
    EXPECT_EQ(GameManager::getInstance()->storePurchaseSending, 1);
    EXPECT_TRUE(log.contains("iapTag SERVER_IAP_ORVEL start"));
    // A second grant while the first is out sends nothing.
    clients.dispatch(61);
    EXPECT_EQ(http->requests().size(), 1u);
    deliver();
    // The reply has to lower the flag again, or no later grant would be sent.
    EXPECT_EQ(GameManager::getInstance()->storePurchaseSending, 0);
}

TEST_F(GearShopTest, VideoRewardWhileOneIsOutClearsTheWaitAndSendsNothing) {
    // The daily video and the gear video share one busy flag, so either of them holds back both
    // codes.
    for (int code : {62, 102}) {
        GameManager::getInstance()->videoRequestBusy = 1;
        waitFor(code);
        RequestClients clients;
        clients.dispatch(code);
        EXPECT_TRUE(http->requests().empty()) << code;
        // The wait ends as if it had not begun: nothing is counted as finished, and reloadonoff
        // stays 0, so no failure is reported either.
        EXPECT_EQ(data.getwhatserverloading(), 0);
        EXPECT_EQ(data.getfullloadingcnt(), 0);
        EXPECT_EQ(data.getnowloadingcnt(), 0);
        EXPECT_EQ(data.getreloadonoff(), 0);
    }
}

TEST_F(GearShopTest, GachaBoxWithoutThatDrawEndsTheWaitAsAFailure) {
    data.setrealtempvalue4(5);
    // Mode 0 names no draw of box 5, so there is no code to send.
    data.setrealtempvalue3(0);
    waitFor(11);
    RequestClients clients;
    clients.dispatch(11);
    EXPECT_TRUE(http->requests().empty());
    // The failure is set during dispatch(), without a deliver(), since no reply will ever come to
    // end this wait.
    EXPECT_EQ(data.getreloadonoff(), 999);
}

TEST_F(GearShopTest, ReceiptTextsNeverReachTheLog) {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    // Three texts that occur nowhere else, so that a hit in the log can only come from the value
    // itself.
    store.setString("savandroidinapp1", "RECEIPT-3fa9");
    store.setString("savandroidinapp2", "SIGNATURE-77c1");
    GameManager::getInstance()->purchaseToken = "TOKEN-aa51";
    RequestClients clients;
    // Code 7 sends the two receipt texts and code 61 the token, so the pair covers all three.
    clients.dispatch(7);
    clients.dispatch(61);
    // Both requests must really have gone out; otherwise the log would lack the texts for the
    // simple reason that nothing was sent.
    ASSERT_EQ(http->requests().size(), 2u);
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("RECEIPT-3fa9"), std::string::npos) << line;
        EXPECT_EQ(line.find("SIGNATURE-77c1"), std::string::npos) << line;
        EXPECT_EQ(line.find("TOKEN-aa51"), std::string::npos) << line;
    }
    // Shows that the log did record the purchase, so the loop above had lines to search.
    EXPECT_TRUE(log.contains("android nnn"));
}

// ----- Through the runner, as a screen drives it ----------------------------------------------

class GearShopRunner : public GearShopTest {
protected:
    void SetUp() override {
        GearShopTest::SetUp();
        // Puts the test screen into the harness, so that requests start and repeat as the harness
        // steps and no test here calls deliver().
        screen = RunnerTestScreen::runOn(h);
    }

    engine::testkit::Harness h;
    // A plain pointer to the screen that runOn() returns; the fixture does not delete it.
    RunnerTestScreen* screen = nullptr;
};

TEST_F(GearShopRunner, BagReadFailsOnceThenLandsInTheBags) {
    // The 1 limits this answer to a single request, so the second sending gets the stored reply
    // queued after it.
    answer("bag", Reply::withStatus(502), 1);
    answer("bag", Reply::ok(replyFixture("bag.json")));
    screen->start(47, 1);
    // Steps until the screen reports completion, with 400 as the upper bound, so a retry that
    // never comes fails the checks instead of hanging the test.
    h.stepUntil([&] { return screen->completions > 0; }, 400);
    // The failed first sending must not count as a completion, although two requests went out.
    EXPECT_EQ(screen->completions, 1);
    EXPECT_EQ(http->requests().size(), 2u);
    // One reply fills two separate stores, bagvalue and bagvalue_2, so a value of each is checked.
    EXPECT_EQ(data.getbagvalue(0), 12);
    EXPECT_EQ(data.getbagvalue_2(34), 3);
}

// A re-send is the same request as the first sending, so that a server can tell it for one:
// values that moved meanwhile do not change its body.
TEST_F(GearShopRunner, ReSendOfAGearListCarriesItsFirstBody) {
    data.setgeardeptouchcnt(2);
    answer("gear2", Reply::withStatus(500), 1);
    answer("gear2", Reply::ok(replyFixture("gear2.json")));
    screen->start(29, 1);
    // Lets the first sending go out with category 2 before the selection changes; a change made
    // earlier would reach the first body as well.
    h.step(2);
    data.setgeardeptouchcnt(3);  // the selection moved while the re-send waited
    h.stepUntil([&] { return screen->completions > 0; }, 400);
    ASSERT_EQ(http->requests().size(), 2u);
    EXPECT_EQ(http->requests()[0].body, withPrefix("category=2"));
    // Had the body been built anew from the shared values, this would read category=3.
    EXPECT_EQ(http->requests()[1].body, withPrefix("category=2"));
    EXPECT_GT(data.getrecgearcount(), 0);
}

}  // namespace
