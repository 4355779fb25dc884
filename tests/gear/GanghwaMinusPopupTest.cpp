/*
 * Drives the popup that lowers a gear's +level, opened from the +level screen, with taps and
 * scripted server replies. The Lowering fixture seeds the save with locks, six worn levels and a
 * diamond balance, opens the popup, and queues the reply to the lowering together with the list
 * reload that a success needs. The tests then compare the refund text, the scene stack and node
 * count after repeated successes, what each verdict does to the save, and where a press or a
 * release on cancel counts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GanghwaTestFixture.h"
#include "engine/base/Ref.h"
#include "gear/GanghwaLockList.h"
#include "gear/GanghwaMinusPopup.h"

namespace gear_test {
namespace {

// The lowering confirmation opened from the +level screen's lowering button, every lock open.
class Lowering : public GanghwaTest {
public:
    // The base SetUp runs first and the save is seeded on top of it. The six worn levels start at
    // 4, so a slot that a success clears stands out as the one 0, and the refund can be read off a
    // starting balance of 100.
    void SetUp() override {
        GanghwaTest::SetUp();
        for (const GanghwaLockList::Item& item : GanghwaLockList::items()) save.setganghwaLockvalue(item.category, item.code, 1);
        for (int s = 0; s < 6; ++s) save.setserverganghwa(s, 4);
        save.setmydiavalue(100);
    }
    // Stores recgearingcnt before the screen opens, so the screen and the popup both run with it.
    // The result is nullptr when the screen did not open or the tap brought up no popup, so
    // callers assert on it before use.
    GanghwaMinusPopup* openLowering(int category, int code, int level, int wearing = 0) {
        save.setrecgearingcnt(wearing);
        if (!openScreen(category, code, level)) return nullptr;
        tap(kLowerX, kLowerButtonsY);
        return h().find<GanghwaMinusPopup>();
    }
    // Queues both replies before the dialog is confirmed, because a success goes straight on to
    // reload the gear list. After a refusal the gear2 reply is left unused.
    void answerLowering(int verdict) {
        answer("ganghwaminus2", Reply::ok(R"([{"returnvalue":)" + std::to_string(verdict) + "}]"), 1);
        answer("gear2", Reply::ok(gearReply({{77, 30, 0, 1}})), 1);
    }
    std::vector<int> wornLevels() const {
        std::vector<int> out;
        for (int s = 0; s < 6; ++s) out.push_back(save.getserverganghwa(s));
        return out;
    }
};

// The refund is the level times a rate set by the star, which is (code - 1) / 5 + 1. Code 33 is
// star 7 at 5,000 a level, so +9 gives 45,000; code 18 is star 4 at 300, so +3 gives 900.
TEST_F(Lowering, TheRefundIsTheStarsDiamondsPerLevel) {
    struct Case {
        int code;
        int level;
        const char* shown;
    };
    for (const Case c : {Case{33, 9, "refund 45,000"}, Case{1, 1, "refund 10"}, Case{18, 3, "refund 900"}}) {
        SCOPED_TRACE(c.shown);
        GanghwaMinusPopup* popup = openLowering(2, c.code, c.level);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->refundlabel->getString(), c.shown);
        EXPECT_EQ(popup->getLocalZOrder(), 99999);
        backToTown();
    }
}

// A lowering ends on a new equipment screen in the place of the one the +level screen was opened
// over: however many round trips, the stack stays two deep and no node is left behind.
TEST_F(Lowering, RoundTripsLeaveTheStackAndTheNodesAsTheyWere) {
    open(2);
    engine::Director* director = engine::Director::getInstance();
    ASSERT_EQ(director->getSceneCount(), 2u);
    std::int64_t afterFirst = 0;
    for (int trip = 1; trip <= 4; ++trip) {
        SCOPED_TRACE(trip);
        ASSERT_NE(openLowering(2, 33, 4), nullptr);
        EXPECT_EQ(director->getSceneCount(), 3u);
        answerLowering(1);
        confirmDialog();
        ASSERT_TRUE(h().stepUntil([&] { return running() == "GearScene" && save.getwhatserverloading() == 0; }, 240));
        h().step(5);
        EXPECT_EQ(director->getSceneCount(), 2u) << "the new screen stands where the old one stood";
        EXPECT_EQ(shown(113), 1u);
        // The nodes of the screens that went are freed a few a frame.
        h().step(120);
        const std::int64_t live = engine::Ref::liveCount();
        // The first trip sets the baseline, so what is created once and then kept does not fail
        // the test. A later trip may end below that number but not above it.
        if (trip == 1) afterFirst = live;
        EXPECT_LE(live, afterFirst) << "nothing of the earlier trips is kept";
        save.setalarmcnt(0);
        // This trip's banner is taken down so that the next trip can again expect exactly one
        // message 113.
        for (AlarmPopup* banner : h().findAllOf<AlarmPopup>()) banner->removeFromParent();
        h().step();
    }
    director->popScene();
    h().step(2);
    EXPECT_EQ(running(), "TownStandIn");
}

// One server verdict and the state it must leave behind: worn holds the levels of slots 0 to 5 and
// diamonds the balance that started at 100. leaves tells whether a new equipment screen takes over
// or the popup stays.
struct AnswerCase {
    const char* name;
    int verdict;
    int category;
    int wearing;  // recgearingcnt
    std::vector<int> worn;
    int diamonds;
    int message;
    bool leaves;
};

class LoweringAnswers : public Lowering, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(LoweringAnswers, OnlyTheServersSuccessPaysAndClearsTheWornLevel) {
    const AnswerCase& c = GetParam();
    GanghwaMinusPopup* popup = openLowering(c.category, 33, 4, c.wearing);
    ASSERT_NE(popup, nullptr);
    answerLowering(c.verdict);
    confirmDialog();
    // A lowering that leaves waits for the equipment screen, made over a few frames after the list.
    h().stepUntil([this, &c] {
        // A refusal changes no scene, so there the wait is for the request to go out and the
        // loading flag to fall.
        return c.leaves ? running() == "GearScene" : sent("ganghwaminus2") == 1 && save.getwhatserverloading() == 0;
    }, 240);
    h().step(5);
    ASSERT_EQ(sent("ganghwaminus2"), 1u);
    EXPECT_NE(lastBody("ganghwaminus2").find("gear_index=77&weaponcode=33&category=" + std::to_string(c.category) +
                                             "&ganghwacnt=4&ganghwaonoff=" + std::to_string(c.wearing)),
              std::string::npos)
        << lastBody("ganghwaminus2");
    EXPECT_EQ(save.getmydiavalue(), c.diamonds);
    EXPECT_EQ(wornLevels(), c.worn);
    EXPECT_EQ(running(), c.leaves ? "GearScene" : "GanghwaScene");
    EXPECT_EQ(listsSent(c.category), c.leaves ? 1 : 0);
    EXPECT_EQ(shown(c.message), 1u);
    if (!c.leaves) {
        EXPECT_NE(h().find<GanghwaMinusPopup>(), nullptr) << "open for another try";
    }
}

// Category 2 clears slot 1, category 4 clears slot 3 or 4 as wearing is 1 or 2, category 5 clears
// slot 5, and wearing 0 clears nothing. The paid balance is 100 + 4 x 5,000 = 20,100.
INSTANTIATE_TEST_SUITE_P(
    Answers, LoweringAnswers,
    ::testing::Values(
        // 5,000 diamonds a level of a seven-star gear, four levels.
        AnswerCase{"WornInItsSlot", 1, 2, 1, {4, 0, 4, 4, 4, 4}, 20100, 113, true},
        AnswerCase{"WornInTheFirstAuxiliarySlot", 1, 4, 1, {4, 4, 4, 0, 4, 4}, 20100, 113, true},
        AnswerCase{"WornInTheSecondAuxiliarySlot", 1, 4, 2, {4, 4, 4, 4, 0, 4}, 20100, 113, true},
        AnswerCase{"ARelicWorn", 1, 5, 1, {4, 4, 4, 4, 4, 0}, 20100, 113, true},
        AnswerCase{"NotWorn", 1, 2, 0, {4, 4, 4, 4, 4, 4}, 20100, 113, true},
        AnswerCase{"Refused", 10000, 2, 1, {4, 4, 4, 4, 4, 4}, 100, 191, false},
        AnswerCase{"AnyOtherAnswer", 3, 2, 1, {4, 4, 4, 4, 4, 4}, 100, 70, false}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// Cancel takes a press at y 263 but not at 264, while a release at 234 or 263 is already too high
// to close the popup. At y 176 both count, which is where the last tap closes it.
TEST_F(Lowering, TheCancelPressReachesHigherThanItsRelease) {
    GanghwaMinusPopup* popup = openLowering(2, 33, 4);
    ASSERT_NE(popup, nullptr);
    for (const float y : {234.f, 263.f}) {
        press(510.f, y);
        EXPECT_EQ(popup->buttontouchcnt, GanghwaMinusPopup::CANCEL) << y;
        EXPECT_TRUE(h().isShown(popup->buttons.cover()));
        EXPECT_EQ(popup->buttons.cover()->getPosition(), engine::Vec2(419.f, 138.f));
        lift(510.f, y);
        EXPECT_EQ(h().find<GanghwaMinusPopup>(), popup) << "a release at " << y << " closes nothing";
    }
    press(510.f, 264.f);
    EXPECT_EQ(popup->buttontouchcnt, GanghwaMinusPopup::NONE);
    lift(510.f, 264.f);
    // A press on cancel slid onto confirm sends nothing.
    press(510.f, 176.f);
    move(770.f, 176.f);
    lift(770.f, 176.f);
    EXPECT_EQ(sent("ganghwaminus2"), 0u);
    // The back key closes without the message reset; cancel resets it.
    save.setalarmcnt(5);
    h().backKey();
    EXPECT_EQ(h().find<GanghwaMinusPopup>(), nullptr);
    EXPECT_EQ(save.getalarmcnt(), 5);
    h().step(4);
    tap(kLowerX, kLowerButtonsY);
    ASSERT_NE(h().find<GanghwaMinusPopup>(), nullptr);
    tap(510.f, 176.f);
    EXPECT_EQ(h().find<GanghwaMinusPopup>(), nullptr);
    EXPECT_EQ(save.getalarmcnt(), 9999);
    EXPECT_EQ(running(), "GanghwaScene");
}

}  // namespace
}  // namespace gear_test
