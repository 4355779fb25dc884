/*
 * Checks the popup that draws one buff's donation progress as a bar with a marker and a percentage
 * for each step. The icon's tag goes into guildReplyValue before the popup is created, and tag
 * minus 101 picks both the buff in the table and its saved donation. From those come the fill
 * width, the marker positions, the label colours and the amount still needed. The remaining tests
 * cover tables that give nothing to draw, and how closing works with the back key's guard.
 */
#include <set>
#include <string>
#include <vector>

#include "GuildEconomyFixture.h"
#include "engine/scene/Sprite.h"
#include "guild/GuildBufProgressPopup.h"
#include "support/UnreadableTexts.h"

namespace guild_test {
namespace {

// White marks a percentage whose step is reached, grey one still ahead.
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGrey(130, 130, 130);

class GuildBufProgressPopupTest : public GuildEconomyTest {
protected:
    // The popup as the buff screen opens it for an icon's tag.
    GuildBufProgressPopup* open(int tag) {
        gm()->guildReplyValue = tag;
        GuildBufProgressPopup* popup = GuildBufProgressPopup::create();
        if (!popup) return nullptr;
        popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
        popup->setPosition(0.f, 0.f);
        hub->addChild(popup, 99999);
        h().step();
        return popup;
    }
    static float fillWidth(GuildBufProgressPopup* popup) { return popup->fill()->getContentSize().width; }
    std::string title(GuildBufProgressPopup* popup) const {
        return childNamed<engine::Label>(popup, "title")->getString();
    }
};

TEST_F(GuildBufProgressPopupTest, TheBarMarkersAndLabelsFollowTheDonation) {
    struct Case {
        double donated;
        float fill;
        std::vector<bool> reached;
        const char* needed;
    };
    // The last threshold, 6,000,000, spans the 600-point bar: 4,500,000 fills 4.5 / 6 x 600 = 450,
    // and more than the top stays at 600. The needed amount runs to the next threshold, so
    // 4,500,000 lacks 1,500,000. A donation of exactly 3,000,000 has reached that step and already
    // counts towards the next one.
    const Case cases[] = {
        {4500000, 450.f, {true, true, false}, "Needed : 1,500,000"},
        {6000000, 600.f, {true, true, true}, "Needed : 0"},
        {9000000, 600.f, {true, true, true}, "Needed : 0"},
        {0, 0.f, {false, false, false}, "Needed : 1,000,000"},
        {3000000, 300.f, {true, true, false}, "Needed : 3,000,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.donated);
        save.setMyGuildDonationValue(1, c.donated);
        GuildBufProgressPopup* popup = open(102);
        ASSERT_NE(popup, nullptr);
        // The expected fills and marker positions hold only for a bar this wide, so the pass stops
        // here if it differs.
        ASSERT_EQ(popup->fullWidth(), 600);
        EXPECT_FLOAT_EQ(fillWidth(popup), c.fill);
        ASSERT_EQ(popup->markers().size(), 3u);
        const float markerX[] = {100.f, 300.f, 600.f};
        const char* labels[] = {"2%", "4%", "6%"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(popup->markers()[i]->getPositionX(), markerX[i]);
            EXPECT_EQ(popup->labels()[i]->getString(), labels[i]);
            EXPECT_EQ(popup->labels()[i]->getColor(), c.reached[i] ? kWhite : kGrey) << i;
        }
        EXPECT_EQ(popup->neededLabel()->getString(), c.needed);
        drop(popup);
    }
}

// Two steps 18 points apart on the 600-point bar (at 5 and 23), nearer than a percentage is wide,
// as the game's first buff has its first two 22 apart on its 546-point one: each percentage reads
// apart from the others, and those with room keep their place under their markers.
TEST_F(GuildBufProgressPopupTest, PercentagesOfStepsCloseTogetherReadApart) {
    std::vector<Buff> buffs = threeBuffs();
    // With 1,200,000 as the full width, 10,000 lands at 5 and 46,000 at 23, while 200,000 lands at
    // 100 and has room.
    buffs[0].levels = {{10000, 1}, {46000, 2}, {200000, 3}, {1200000, 4}};
    writeTable(table(buffs));
    save.setMyGuildDonationValue(0, 60000);
    GuildBufProgressPopup* popup = open(101);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->labels().size(), 4u);
    // A percentage is the step's number times its value: the fourth step gives 4 x 4 = 16, not the
    // sum 1 + 2 + 3 + 4.
    const char* shown[] = {"1%", "4%", "9%", "16%"};
    std::set<const engine::Label*> percentages;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(popup->labels()[i]->getString(), shown[i]);
        percentages.insert(popup->labels()[i]);
    }
    // Comparing with an empty list makes a failure print the texts that cannot be read.
    EXPECT_EQ(unreadableTexts(h(), percentages), std::vector<std::string>());
    // The second stands a line under the first; the third and the last on the first line.
    EXPECT_FLOAT_EQ(popup->labels()[1]->getPositionY(),
                    popup->labels()[0]->getPositionY() - popup->labels()[1]->getContentSize().height);
    EXPECT_FLOAT_EQ(popup->labels()[2]->getPositionY(), popup->labels()[0]->getPositionY());
    EXPECT_FLOAT_EQ(popup->labels()[3]->getPositionY(), popup->labels()[0]->getPositionY());
    drop(popup);
}

TEST_F(GuildBufProgressPopupTest, TheIconsTagNamesTheBuff) {
    const std::pair<int, const char*> cases[] = {{101, "Life Bonus"}, {102, "Defence Bonus"}, {103, "Attack Bonus"}};
    for (const auto& [tag, name] : cases) {
        GuildBufProgressPopup* popup = open(tag);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->shownBuff(), tag - 101);
        EXPECT_EQ(title(popup), name);
        drop(popup);
    }
    // Unlike a tag past the end of the list, which still opens an empty popup, a tag below the
    // first gives no popup at all.
    EXPECT_EQ(open(100), nullptr) << "a tag below 101 opens nothing";
}

TEST_F(GuildBufProgressPopupTest, TablesItCannotDrawGiveAnEmptyBarAndZeroes) {
    struct Case {
        const char* what;
        std::vector<Buff> buffs;
        int tag;
    };
    std::vector<Buff> noLevels = threeBuffs();
    noLevels[0].levels.clear();
    std::vector<Buff> zeroTop = threeBuffs();
    // The last threshold divides the donation to give the fill, so 0 there must lead to an empty
    // bar and not to a division.
    zeroTop[0].levels = {{0, 2}, {0, 3}};
    const Case cases[] = {
        {"no buffs", {}, 101},
        {"a buff without levels", noLevels, 101},
        {"a last threshold of 0", zeroTop, 101},
        {"a tag past the list", threeBuffs(), 104},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeTable(table(c.buffs));
        // A donation above zero on the first buff shows that its empty bar comes from the table
        // and not from a lack of donations.
        save.setMyGuildDonationValue(0, 5000);
        GuildBufProgressPopup* popup = open(c.tag);
        ASSERT_NE(popup, nullptr);
        EXPECT_FLOAT_EQ(fillWidth(popup), 0.f);
        EXPECT_TRUE(popup->markers().empty());
        EXPECT_EQ(popup->neededLabel()->getString(), "Needed : 0");
        drop(popup);
    }
}

TEST_F(GuildBufProgressPopupTest, OkTheCornerAndTheBackKeyClose) {
    GuildBufProgressPopup* popup = open(101);
    ASSERT_NE(popup, nullptr);
    tap(childNamed<engine::ui::Button>(popup, "okButton"));
    h().step();
    EXPECT_EQ(h().find<GuildBufProgressPopup>(), nullptr);
    EXPECT_EQ(save.getalarmcnt(), 9999);

    popup = open(101);
    // Set after open(), so that nothing done while opening can replace the guard value under test.
    save.setbackbuttoncnt(1);
    h().backKey();
    EXPECT_NE(h().find<GuildBufProgressPopup>(), nullptr) << "the guard still runs";
    h().step(2);
    h().backKey();
    h().step();
    EXPECT_EQ(h().find<GuildBufProgressPopup>(), nullptr);
    // Closing by the back key sets the guard anew, so a following press is held off again.
    EXPECT_EQ(save.getbackbuttoncnt(), 3);
}

}  // namespace
}  // namespace guild_test
