// The suspension notice: its texts for every sanction count, and that its only way out closes
// the app.
#include <gtest/gtest.h>

#include "BootTestFixture.h"
#include "boot/HackuserPopup.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"

namespace {

using boot_test::BootTest;

// One stored count and the exact title and body it must produce.
struct CountCase {
    int count;
    const char* title;
    const char* body;
};

class SuspensionTexts : public BootTest, public ::testing::WithParamInterface<CountCase> {};

// The popup takes no arguments: the count is read from the data, so it is set before the popup is
// created.
TEST_P(SuspensionTexts, NameTheSanctionOfEveryCount) {
    const CountCase& c = GetParam();
    h().run(engine::Scene::create());
    data.setrechackusercnt(c.count);
    auto* notice = HackuserPopup::create();
    h().scene()->addChild(notice, 99999);
    h().step(1);
    EXPECT_EQ(notice->getTitleLabel()->getString(), c.title);
    EXPECT_EQ(notice->getBodyLabel()->getString(), c.body);
    EXPECT_FALSE(notice->getTitleLabel()->getString().empty());
    EXPECT_FALSE(notice->getBodyLabel()->getString().empty());
}

// 1000, 9998 and 9999 have texts of their own; the other counts tried put their number into the
// sentence about days. The cases on both sides of 1000, and 9997 next to 9998, show that these are
// single values and not the start of ranges: 1001 goes back to days.
INSTANTIATE_TEST_SUITE_P(Counts, SuspensionTexts,
                         ::testing::Values(CountCase{1, "text 693", "정책을 위반하여 접속이 1일 차단됩니다."},
                                           CountCase{3, "text 693", "정책을 위반하여 접속이 3일 차단됩니다."},
                                           CountCase{999, "text 693", "정책을 위반하여 접속이 999일 차단됩니다."},
                                           CountCase{1000, "text 694", "text 694"},
                                           // Between the named counts the days are shown too.
                                           CountCase{1001, "text 693", "정책을 위반하여 접속이 1001일 차단됩니다."},
                                           CountCase{5000, "text 693", "정책을 위반하여 접속이 5000일 차단됩니다."},
                                           CountCase{9997, "text 693", "정책을 위반하여 접속이 9997일 차단됩니다."},
                                           CountCase{9998, "text 695", "text 1553"},
                                           CountCase{9999, "text 695", "text 696"}),
                         [](const auto& info) { return "count_" + std::to_string(info.param.count); });

// Needs no engine or fixture, as the check is a static function of the count. 0 and 10000 lie just
// outside the range, 1 and 9999 are its ends.
TEST(SuspensionRange, OnlyCountsOneTo9999OpenTheNotice) {
    for (int count : {0, -1, 10000, 20001, 20002}) EXPECT_FALSE(HackuserPopup::isSuspended(count)) << count;
    for (int count : {1, 1000, 9999}) EXPECT_TRUE(HackuserPopup::isSuspended(count)) << count;
}

// Opens the notice for a count of 3 over an empty scene, so each test starts with it already on
// screen for one frame.
class SuspensionNotice : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        h().run(engine::Scene::create());
        data.setrechackusercnt(3);
        notice = HackuserPopup::create();
        h().scene()->addChild(notice, 99999);
        h().step(1);
    }
    HackuserPopup* notice = nullptr;
};

// With the guard at 3 the first press is ignored. Four frames later it has run out, and the same
// key ends the app.
TEST_F(SuspensionNotice, TheBackKeyWaitsForItsGuardThenClosesTheApp) {
    data.setbackbuttoncnt(3);
    h().backKey();
    h().step(1);
    EXPECT_FALSE(h().director().isEnded());
    h().step(3);
    h().backKey();
    h().step(1);
    EXPECT_TRUE(h().director().isEnded());
}

// The listener belongs to the scene, below the notice, and would claim any touch that reached it.
// Its count staying at 0 therefore shows that the notice swallows the touch, and a touch away from
// the button must not close the app either.
TEST_F(SuspensionNotice, OkClosesTheAppAndNothingBeneathCanBeTouched) {
    int touchedBeneath = 0;
    auto* beneath = engine::EventListenerTouchOneByOne::create();
    beneath->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++touchedBeneath;
        return true;
    };
    h().scene()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(beneath, h().scene());
    h().touch(100.f, 100.f);
    EXPECT_EQ(touchedBeneath, 0);
    EXPECT_FALSE(h().director().isEnded());
    // The OK button at the bottom centre of the notice.
    h().touch(640.f, 360.f - 250.f + 28.f + 20.f);
    h().step(1);
    EXPECT_TRUE(h().director().isEnded());
}

}  // namespace
