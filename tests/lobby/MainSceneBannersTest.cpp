// The message kinds other screens leave for the town: the banner the tick shows over everything,
// the kinds it leaves to the screens that set them, and the notices it raises itself.
#include "LobbyTestFixture.h"
#include "ui/AlarmKind.h"

namespace {

// The tests share one pattern: open the town, let two frames pass, write a value to the save, step
// again, then read back both sides. One side is the banner found under the town, the other is the
// saved value, which tells whether the tick took it or left it in place.
class TownBanners : public LobbyTestFixture {
public:
    AlarmPopup* banner() const { return h().find<AlarmPopup>(town); }
    bool topBarShows(const std::string& text) const {
        for (engine::Label* label : h().findAllOf<engine::Label>(barButton(1))) {
            if (label->getString() == text) return true;
        }
        return false;
    }
};

TEST_F(TownBanners, APendingKindIsShownOnTopOnceAndTheScreensOwnKindsAreLeftAlone) {
    struct Case {
        int kind;
        bool shown;
    };
    const Case cases[] = {{70, true},   {191, true},  {121, true},  {12, false}, {81, false},  {97, false},
                          {98, false},  {99, false},  {107, false}, {108, false}, {9999, false}, {0, false}};
    // Each kind gets a town of its own. A kind that is not shown is still in the save when the
    // next round opens its town, so the assert before setalarmcnt also checks that such a leftover
    // raises no banner there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        openTown();
        h().step(2);
        ASSERT_EQ(banner(), nullptr);
        save.setalarmcnt(c.kind);
        h().step(2);
        AlarmPopup* shown = banner();
        EXPECT_EQ(shown != nullptr, c.shown);
        if (c.shown) {
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->getLocalZOrder(), 999999);
            EXPECT_TRUE(showsBanner(AlarmKind::keyOf(c.kind)));
            EXPECT_EQ(save.getalarmcnt(), 0) << "shown once";
            // Three more frames would bring a second banner if the kind were still pending, so the
            // count has to stay at one.
            h().step(3);
            EXPECT_EQ(h().findAllOf<AlarmPopup>(town).size(), 1u);
        } else {
            EXPECT_EQ(save.getalarmcnt(), c.kind) << "the screen that set it shows it";
        }
    }
}

TEST_F(TownBanners, AnOpenConfirmationAsksForNotice103OnceWithItsOwnText) {
    // 1 and 5 are the two ends of the range that raises the notice; 0 and 6 lie just outside it
    // and must raise none.
    for (int confirmation : {0, 1, 5, 6}) {
        SCOPED_TRACE(confirmation);
        openTown();
        h().step(2);
        save.setconformcnt2(confirmation);
        const std::string key = AlarmKind::keyOf(103);
        h().step(2);
        const bool due = confirmation >= 1 && confirmation <= 5;
        EXPECT_EQ(banner() != nullptr, due);
        if (due) {
            EXPECT_TRUE(showsBanner(key));
            EXPECT_EQ(save.getconformcnt2(), 0) << "the notice takes the confirmation";
            h().step(3);
            EXPECT_EQ(h().findAllOf<AlarmPopup>(town).size(), 1u);
        }
        save.setconformcnt2(0);
    }
}

TEST_F(TownBanners, TheNicknameChosenInTheTutorialIsShownAndAnnounced) {
    openTown();
    h().step(2);
    store().setString("savsetmyidchar", "Newcomer");
    save.setmyvippoint(0);
    // The name, the points and this value are all written before a frame runs, so the tick meets
    // them together. The 2 is what the tick acts on: it is back at 0 afterwards, which keeps the
    // announcement from being repeated.
    save.setrealtempvalue19(2);
    h().step(2);
    EXPECT_TRUE(topBarShows("Newcomer"));
    EXPECT_FALSE(topBarShows("Hero"));
    EXPECT_TRUE(showsBanner(AlarmKind::keyOf(79)));
    EXPECT_EQ(save.getrealtempvalue19(), 0);
    EXPECT_EQ(save.getmyvippoint(), 0) << "only a paid rename earns the points";
    EXPECT_FALSE(opened("DiaPopup"));
}

}  // namespace
