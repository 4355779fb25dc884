// How the explorer weighs a control: the fewer taps the more, and among controls tapped as often,
// the one that led to what was not reached before, to a screen with untried controls, or that
// sends a page still to be met in one of its ways.
#include <gtest/gtest.h>

#include <string>

#include "explore/ExploreSteering.h"
#include "explore/PageWays.h"

namespace {

TEST(ExploreSteering, AControlWeighsMoreForWhatItLedToBefore) {
    const PageWays ways;
    ExploreSteering steering;
    // Three controls tapped once each: one led to two new screens, one to a screen with untried
    // controls, one to nothing new on a screen tried through.
    steering.tapped("A");
    steering.noteReached("GachaBoxScene");
    steering.noteReached("GachaBoxScene/GachaBuyOkPopup");
    steering.arrived("GachaBoxScene", 0);
    steering.tapped("B");
    steering.arrived("GuildScene", 8);
    steering.tapped("C");
    steering.noteReached("MainScene > GearScene");  // a way between screens counts for less
    steering.arrived("MainScene", 0);
    const double a = steering.weight("A", 1, ways);
    const double b = steering.weight("B", 1, ways);
    const double c = steering.weight("C", 1, ways);
    EXPECT_GT(a, c);
    EXPECT_GT(b, c);
    EXPECT_DOUBLE_EQ(c, 0.25 * (1 + 2 * 0.2));
    // Untried, a control weighs more than one that led to nothing new; tapped often, less than
    // that, whatever it led to.
    EXPECT_GT(steering.weight("never", 0, ways), c);
    EXPECT_LT(steering.weight("A", 9, ways), steering.weight("C", 1, ways));
    // The screen it leads to tried through since: its promise is gone.
    steering.arrived("GuildScene", 0);
    EXPECT_DOUBLE_EQ(steering.weight("B", 1, ways), 0.25);
}

TEST(ExploreSteering, AControlThatSendsAPageStillToBeMetInAWayWeighsMoreUntilItIs) {
    PageWays ways;
    ExploreSteering steering;
    steering.tapped("feed");
    steering.noteSent("goldmake_levelup");
    steering.noteSent("gear2");  // no spending page: not remembered for the way
    steering.arrived("EnhanceScene", 0);
    steering.tapped("list");
    steering.noteSent("gear2");
    steering.arrived("GearScene", 0);
    EXPECT_TRUE(steering.sendsLacking("feed", ways, PageWays::Way::PressedOver));
    EXPECT_FALSE(steering.sendsLacking("list", ways, PageWays::Way::PressedOver));
    EXPECT_GT(steering.weight("feed", 1, ways), steering.weight("list", 1, ways));
    // Met in both ways: no more than any other.
    ways.noteSent("goldmake_levelup", "k", true);
    ways.noteSent("goldmake_levelup", "k", false);
    ways.noteBack();
    ways.noteHandedOver("goldmake_levelup", "k", true);
    EXPECT_FALSE(steering.sendsLacking("feed", ways, PageWays::Way::PressedOver));
    EXPECT_FALSE(steering.sendsLacking("feed", ways, PageWays::Way::AnsweredAfterFailing));
    EXPECT_DOUBLE_EQ(steering.weight("feed", 1, ways), steering.weight("list", 1, ways));
}

}  // namespace
