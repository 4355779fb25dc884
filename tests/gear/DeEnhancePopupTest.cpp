/*
 * Walks through the two confirmations that lead to a split: the first refuses certain items or
 * opens the final one, and the final one sends the request. openFirst builds the equipment screen
 * and the first popup, and last() finds the second, which sits on top as its child. The tests then
 * check that worn slots, result cards and the running scene change only after a successful
 * verdict, and that each way of closing removes one popup. Replies are queued before the tap that
 * sends the request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GanghwaTestFixture.h"
#include "gear/DeEnhancePopup.h"
#include "gear/GearPopupKit.h"
#include "gear/LastDeEnhancePopup.h"

namespace gear_test {
namespace {

// The de-enhance confirmations over the equipment screen, as a detail popup opens them, with
// six worn codes to watch.
class DeEnhance : public GanghwaTest {
public:
    static constexpr float kConfirmX = 640.f, kConfirmY = 186.f;
    static constexpr float kRightX = 770.f, kLeftX = 510.f, kButtonsY = 186.f;

    // Lists the one gear, opens the screen, then stores category and code before the popup is
    // created, as its text and its refusals depend on both. Returns null when the screen does not
    // open, so callers assert on the result.
    DeEnhancePopup* openFirst(int category, int code) {
        loadList(gearReply({{51, code, 0, 1}}), category);
        if (!open(category)) return nullptr;
        save.setgeardeptouchcnt(category);
        save.setgeartouchcnt(code);
        DeEnhancePopup* popup = DeEnhancePopup::create();
        GearPopupKit::addAtOrigin(gear, popup, 99999);
        h().step();
        return popup;
    }
    // Searches anew at each call, so null means that the final confirmation is not open. Don't
    // keep an old pointer across a close.
    LastDeEnhancePopup* last() const { return h().find<LastDeEnhancePopup>(); }
    // Six different codes, so a slot left unchanged can be told from one the server rewrote.
    void wearSix() {
        const int worn[6] = {1, 7, 13, 19, 24, 33};
        for (int s = 1; s <= 6; ++s) wearOn(save, s, worn[s - 1]);
    }
    std::vector<int> worn() const {
        return {save.getwhatitemgearing1(), save.getwhatitemgearing2(), save.getwhatitemgearing3(),
                save.getwhatitemgearing4(), save.getwhatitemgearing5(), save.getwhatitemgearing6()};
    }
};

// At most one of banner and kind is set. A null banner with kind 0 means the item is accepted and
// the final confirmation opens.
struct FirstCase {
    int category;
    int code;
    const char* banner;  // a free text
    int kind;            // or a numbered message
};

class FirstConfirmation : public DeEnhance, public ::testing::WithParamInterface<FirstCase> {};

// The refusal depends on category and code together: code 33 is refused in category 4 while 31
// passes, and code 28 is refused there while 26 passes.
TEST_P(FirstConfirmation, RefusesTheItemsThatMayNotBeSplit) {
    const FirstCase& c = GetParam();
    DeEnhancePopup* popup = openFirst(c.category, c.code);
    ASSERT_NE(popup, nullptr);
    tap(kConfirmX, kConfirmY);
    const bool opens = !c.banner && c.kind == 0;
    if (c.banner) {
        EXPECT_EQ(banners(c.banner), 1u);
    }
    if (c.kind) {
        EXPECT_EQ(shown(c.kind), 1u);
    }
    ASSERT_EQ(last() != nullptr, opens);
    if (opens) {
        // Being a child ties the final popup to the first, which therefore has to stay open
        // beneath it.
        EXPECT_EQ(last()->getParent(), popup);
        EXPECT_EQ(last()->getLocalZOrder(), 99999);
    }
    // Even an accepted item sends nothing yet; the request belongs to the final confirmation.
    EXPECT_EQ(sent("deenhance2"), 0u);
    EXPECT_EQ(h().find<DeEnhancePopup>(), popup) << "the first confirmation stays beneath";
}

INSTANTIATE_TEST_SUITE_P(
    Items, FirstConfirmation,
    ::testing::Values(FirstCase{1, 33, "globalstr1270", 0}, FirstCase{4, 33, "globalstr1272", 0},
                      FirstCase{2, 31, "globalstr1271", 0}, FirstCase{3, 26, nullptr, 129},
                      FirstCase{4, 28, nullptr, 130}, FirstCase{4, 26, nullptr, 0}, FirstCase{4, 31, nullptr, 0},
                      FirstCase{2, 28, nullptr, 0}, FirstCase{5, 35, nullptr, 0}),
    [](const ::testing::TestParamInfo<FirstCase>& info) {
        // Category and code together keep the generated names unique, which gtest requires within
        // a suite.
        return "Category" + std::to_string(info.param.category) + "Code" + std::to_string(info.param.code);
    });

struct ReplyCase {
    const char* name;
    std::string reply;
    int message;  // 0: the reveal
    // A reply without its verdict may follow a split the server made: it is sent again, and the
    // server's answer to that (the split) is taken.
    bool resent = false;
};

// Fields mygearing0 to mygearing5 fill slots 1 to 6, and the 0 in mygearing4 empties slot 5. The
// two realcode values become the cards of the reveal.
const std::string kSplit = R"([{"return":1,"realcode0":23,"realcode1":25},)"
                           R"({"mygearing0":2,"mygearing1":8,"mygearing2":14,"mygearing3":20,"mygearing4":0,"mygearing5":34}])";

class FinalConfirmation : public DeEnhance, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(FinalConfirmation, OnlyTheServersSuccessReachesTheRevealAndTheSlots) {
    const ReplyCase& c = GetParam();
    wearSix();
    // Cleared so that 23 and 25 can only come from the reply, and so that a failed split can be
    // seen to leave both at 0.
    save.setbobcard(0, 0);
    save.setbobcard(1, 0);
    ASSERT_NE(openFirst(2, 28), nullptr);
    tap(kConfirmX, kConfirmY);
    ASSERT_NE(last(), nullptr);
    answer("deenhance2", Reply::ok(c.reply), 1);
    // Replies are used in order: the first attempt gets the reply without a verdict, the second
    // gets the split.
    if (c.resent) answer("deenhance2", Reply::ok(kSplit), 1);
    tap(kRightX, kButtonsY);
    ASSERT_TRUE(finishWaits());
    h().step(3);
    EXPECT_EQ(sent("deenhance2"), c.resent ? 2u : 1u);
    EXPECT_NE(lastBody("deenhance2").find("weaponcode=28&category=2"), std::string::npos) << lastBody("deenhance2");
    // The loading counters and the reload flag must be back at 0 after success and failure alike.
    EXPECT_EQ(save.getfullloadingcnt(), 0);
    EXPECT_EQ(save.getnowloadingcnt(), 0);
    EXPECT_EQ(save.getreloadonoff(), 0);
    const bool split = c.message == 0;
    const std::vector<int> given = {2, 8, 14, 20, 0, 34};
    const std::vector<int> before = {1, 7, 13, 19, 24, 33};
    // Slots change all together or not at all. In the split case slot 1 goes from 1 to 2 and slot
    // 5 from 24 to 0.
    EXPECT_EQ(worn(), split ? given : before);
    EXPECT_EQ(save.getbobcard(0), split ? 23 : 0);
    EXPECT_EQ(save.getbobcard(1), split ? 25 : 0);
    EXPECT_EQ(running(), split ? "DeEnhanceCardScene" : "GearScene");
    // After a failure both popups are still open, so the player can try again or step back.
    if (!split) {
        EXPECT_EQ(shown(c.message), 1u);
        EXPECT_NE(last(), nullptr);
        EXPECT_NE(h().find<DeEnhancePopup>(), nullptr);
    }
}

// ZeroIsNoSplit carries card codes and a slot value beside its verdict of 0, which shows that the
// verdict is checked before any of them is used.
INSTANTIATE_TEST_SUITE_P(
    Replies, FinalConfirmation,
    ::testing::Values(
        ReplyCase{"Split", kSplit, 0},
        ReplyCase{"Refused", R"([{"return":10000}])", 191},
        ReplyCase{"ZeroIsNoSplit", R"([{"return":0,"realcode0":23,"realcode1":25},{"mygearing0":2}])", 70},
        ReplyCase{"AnotherVerdict", R"([{"return":2}])", 70},
        ReplyCase{"NoVerdictIsSentAgain", R"([{}])", 0, true}, ReplyCase{"EmptyIsSentAgain", "[]", 0, true}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

TEST_F(DeEnhance, ARefusalLetsThePlayerSendAgainAndTheBackKeyWaitsForTheRequest) {
    ASSERT_NE(openFirst(2, 28), nullptr);
    tap(kConfirmX, kConfirmY);
    // The delay keeps the request running long enough for the back key to be pressed in the middle
    // of it.
    answer("deenhance2", Reply::ok(R"([{"return":10000}])").after(30), 1);
    tap(kRightX, kButtonsY);
    h().step(2);
    h().backKey();
    h().step();
    EXPECT_NE(last(), nullptr) << "the back key does nothing while the request runs";
    ASSERT_TRUE(finishWaits());
    EXPECT_EQ(shown(191), 1u);
    h().step(150);  // the message's time
    answer("deenhance2", Reply::ok(R"([{"return":10000}])"), 1);
    tap(kRightX, kButtonsY);
    ASSERT_TRUE(finishWaits());
    EXPECT_EQ(sent("deenhance2"), 2u) << "a fresh request";
    h().step(4);
    h().backKey();
    EXPECT_EQ(last(), nullptr);
    EXPECT_NE(h().find<DeEnhancePopup>(), nullptr) << "one key, one popup";
}

// The area that accepts a press reaches higher than the one that accepts the release. At y 250 the
// cover appears but lifting there does nothing, while at y 186 the button closes the popup.
TEST_F(DeEnhance, TheFinalLeftButtonActsOnlyBelowItsPressTop) {
    ASSERT_NE(openFirst(1, 27), nullptr);
    tap(kConfirmX, kConfirmY);
    LastDeEnhancePopup* popup = last();
    ASSERT_NE(popup, nullptr);
    press(kLeftX, 250.f);
    EXPECT_TRUE(h().isShown(popup->buttons.cover()));
    EXPECT_EQ(popup->buttons.cover()->getPosition(), engine::Vec2(419.f, 148.f));
    lift(kLeftX, 250.f);
    EXPECT_EQ(last(), popup);
    tap(kLeftX, kButtonsY);
    EXPECT_EQ(last(), nullptr);
    EXPECT_NE(h().find<DeEnhancePopup>(), nullptr);
    EXPECT_EQ(sent("deenhance2"), 0u);
}

TEST_F(DeEnhance, TheFirstConfirmationsCloseAndBackKey) {
    openWindow(1520.f);
    DeEnhancePopup* popup = openFirst(2, 33);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->titlelabel->getString(), "globalstr1132");
    EXPECT_EQ(popup->bodylabel->getString(), "globalstr1668") << "1666 and category 2 for seven stars";
    // Window x 1020 on a 1520-wide window is design x 900, on the close button.
    save.setmainvaluenew(0);
    // The wide window has a margin of 120 on each side, so this touch hits the button only if that
    // offset is taken off.
    h().touch(1020.f, 600.f);
    h().step();
    EXPECT_EQ(h().find<DeEnhancePopup>(), nullptr);
    EXPECT_EQ(save.getmainvaluenew(), 0) << "the close button sets nothing";

    // The equipment screen and the stored category and code are still in place, so a new popup is
    // enough here.
    popup = DeEnhancePopup::create();
    GearPopupKit::addAtOrigin(gear, popup, 99999);
    h().step(4);
    h().backKey();
    EXPECT_EQ(h().find<DeEnhancePopup>(), nullptr);
    // The back key leaves 99 behind where the close button left the value alone, so the two ways
    // out are not interchangeable.
    EXPECT_EQ(save.getmainvaluenew(), 99);
}

}  // namespace
}  // namespace gear_test
