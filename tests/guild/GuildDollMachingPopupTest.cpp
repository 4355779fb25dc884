/*
 * Checks the popup that sets the player's guild against its opponent, using GameManager fields
 * filled before each test. Opening the popup also corrects those fields, so the tests compare the
 * drawn nodes and the stored values alike. The popup can be made at once or in steps spread over
 * frames, and the stepped form stays hidden until its last part is in place. Closing it opens the
 * versus popup on the hub, provided GameManager has a live guild scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "guild/GuildDollMachingPopup.h"
#include "guild/GuildDollVsPopup.h"
#include "guild/WorldWarFixture.h"
#include "ui/RQMenuItem.h"

namespace worldwar_test {
namespace {

class GuildDollMachingPopupTest : public WorldWarTest {
protected:
    // Gives both guilds values that need no correction. A test overrides just what it is about,
    // and does so before opening, since the popup reads the fields and writes corrections back as
    // it opens.
    void SetUp() override {
        WorldWarTest::SetUp();
        GameManager* m = gm();
        m->selectedName = "Iron Oaks";
        m->worldGuildRank = 12;
        m->worldGuildMark = 4;
        m->worldGuildOpponentName = "Ash Vale";
        m->worldGuildOpponentRank = 40;
        m->worldGuildOpponentMark = 9;
        m->worldGuildOpponentServer = 12;
    }
    // Searched for anew on each call, so it turns null once the popup has closed.
    GuildDollMachingPopup* popup() const { return h().find<GuildDollMachingPopup>(); }
    std::vector<std::string> markPictures() const {
        std::vector<std::string> out;
        for (engine::Sprite* sprite : h().findAllOf<engine::Sprite>(popup())) {
            // A sprite without a texture counts as an empty path and is passed over. The prefix
            // test then drops the popup's other pictures, and the order found is kept, which the
            // tests compare as my mark first and the opponent's second.
            const std::string path = sprite->getTexture() ? sprite->getTexture()->getPath() : "";
            if (path.rfind("GuildScene/mark/", 0) == 0) out.push_back(path);
        }
        return out;
    }
    // Takes the first menu item found under the popup, so an item added ahead of the close button
    // would be picked in its place.
    RQMenuItem* closeButton() const { return h().find<RQMenuItem>(popup()); }
};

TEST_F(GuildDollMachingPopupTest, RanksMarksServersAndNamesOfBothGuilds) {
    struct Case {
        int myRank, theirRank;
        int myMark, theirMark;
        std::string theirName;
        const char* myRankText;
        const char* theirRankText;
        int myMarkAfter, theirMarkAfter;
        const char* theirNameAfter;
    };
    // The first row sits on the limits: rank 9999998 is still printed while 9999999 gives the
    // fixed text globalstr684, marks 0 and 31 both fall back to 1, and an empty name becomes
    // GUEST. The second row shows that marks 1 and 30 are kept and that a far larger rank gets the
    // same fixed text.
    const Case cases[] = {
        {9999998, 9999999, 0, 31, "", "Rank 9999998", "globalstr684", 1, 1, "GUEST"},
        {1, 12000000, 30, 1, "Ash Vale", "Rank 1", "globalstr684", 30, 1, "Ash Vale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.myRankText);
        gm()->worldGuildRank = c.myRank;
        gm()->worldGuildOpponentRank = c.theirRank;
        gm()->worldGuildMark = c.myMark;
        gm()->worldGuildOpponentMark = c.theirMark;
        gm()->worldGuildOpponentName = c.theirName;
        GuildDollMachingPopup* shown = open<GuildDollMachingPopup>();
        EXPECT_NE(labelReading(c.myRankText, shown), nullptr);
        EXPECT_NE(labelReading(c.theirRankText, shown), nullptr);
        EXPECT_EQ(markPictures(), (std::vector<std::string>{"GuildScene/mark/mark" + std::to_string(c.myMarkAfter) + ".png",
                                                            "GuildScene/mark/mark" + std::to_string(c.theirMarkAfter) +
                                                                ".png"}));
        // The corrections must reach GameManager and not just the drawing, so that later readers
        // of these fields see what the popup showed.
        EXPECT_EQ(gm()->worldGuildMark, c.myMarkAfter);
        EXPECT_EQ(gm()->worldGuildOpponentMark, c.theirMarkAfter);
        EXPECT_EQ(gm()->worldGuildOpponentName, c.theirNameAfter);
        engine::Label* mine = labelReading("Iron Oaks", shown);
        engine::Label* theirs = labelReading(c.theirNameAfter, shown);
        ASSERT_NE(mine, nullptr);
        ASSERT_NE(theirs, nullptr);
        EXPECT_EQ(mine->getTextColor(), engine::Color4B(0, 255, 0, 255));
        EXPECT_EQ(theirs->getTextColor(), engine::Color4B(255, 0, 0, 255));
        // Server 7 is the player's own. It comes from the base fixture, as SetUp here sets the
        // opponent's server 12 alone.
        EXPECT_NE(labelReading("Server 7", shown), nullptr);
        EXPECT_NE(labelReading("Server 12", shown), nullptr);
        // Removed so that popup() and the picture search meet a single popup in the next case.
        dismiss(shown);
    }
}

TEST_F(GuildDollMachingPopupTest, MadeInStepsItWritesBackAsItOpensAndShowsWholeOnTheSecondFrame) {
    gm()->worldGuildMark = 0;
    gm()->worldGuildOpponentMark = 31;
    gm()->worldGuildOpponentName = "";
    GuildDollMachingPopup* shown = GuildDollMachingPopup::openInStepsOn(hub);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getParent(), hub);
    // Written back before any frame, as a popup made at once does.
    EXPECT_EQ(gm()->worldGuildMark, 1);
    EXPECT_EQ(gm()->worldGuildOpponentMark, 1);
    EXPECT_EQ(gm()->worldGuildOpponentName, "GUEST");
    struct Frame {
        bool shown;
        bool marks;  // the upper half: ranks and marks
        bool names;  // the lower half: servers, names, the close button
    };
    // Row 0 is checked before any step. The first step adds the upper half while the popup is
    // still hidden; the second adds the lower half, and with it isVisible and isBuilt turn true
    // together.
    const Frame frames[] = {{false, false, false}, {false, true, false}, {true, true, true}};
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        if (i > 0) h().step();
        EXPECT_EQ(shown->isVisible(), frames[i].shown);
        EXPECT_EQ(shown->isBuilt(), frames[i].shown);
        // This counts nodes in the tree, drawn or not, which is why two marks are found in frame 1
        // although the popup is not visible yet.
        EXPECT_EQ(markPictures().size(), frames[i].marks ? 2u : 0u);
        EXPECT_EQ(labelReading("GUEST", shown) != nullptr, frames[i].names);
        EXPECT_EQ(closeButton() != nullptr, frames[i].names);
    }
    EXPECT_EQ(markPictures(), (std::vector<std::string>{"GuildScene/mark/mark1.png", "GuildScene/mark/mark1.png"}));
    EXPECT_NE(labelReading("Server 12", shown), nullptr);
    dismiss(shown);
}

TEST_F(GuildDollMachingPopupTest, TheCloseButtonPlaysTwoSoundsAndOpensTheVersusScreenOnTheHub) {
    open<GuildDollMachingPopup>();
    // A tap beside the button reaches nothing.
    h().touch(100.f, 100.f);
    h().step();
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(played("Sound/normalbutton.mp3"), 0u);
    tap(closeButton());
    EXPECT_EQ(popup(), nullptr);
    // One tap on the button counts two plays, where closing by the back key counts one.
    EXPECT_EQ(played("Sound/normalbutton.mp3"), 2u);
    auto* versus = h().find<GuildDollVsPopup>();
    ASSERT_NE(versus, nullptr);
    EXPECT_EQ(versus->getParent(), hub);
    EXPECT_EQ(versus->getLocalZOrder(), 99999);
    // Closing leaves the back-key guard at 3, and that key closes this popup only when the guard
    // is 0.
    EXPECT_EQ(savedata.getbackbuttoncnt(), 3);
    EXPECT_EQ(savedata.getalarmcnt(), 9999);
}

TEST_F(GuildDollMachingPopupTest, TheBackKeyClosesOnlyAtGuardZeroAndWithoutAHubOpensNothing) {
    open<GuildDollMachingPopup>();
    expectBackKeyOnlyAtGuardZero<GuildDollMachingPopup>();
    EXPECT_EQ(played("Sound/normalbutton.mp3"), 1u);
    EXPECT_NE(h().find<GuildDollVsPopup>(), nullptr);
    // Clears the versus popup opened by the first close; left in place, it would spoil the null
    // check at the end.
    dismiss(h().find<GuildDollVsPopup>());

    // Without a live scene the close has nowhere to open the versus popup, so it just closes. The
    // hub node still exists and is passed to open explicitly as the parent.
    gm()->liveGuildScene = nullptr;
    open<GuildDollMachingPopup>(hub);
    // The guard is brought to zero by hand, since the key would be ignored otherwise.
    savedata.setbackbuttoncnt(0);
    h().backKey();
    h().step();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(h().find<GuildDollVsPopup>(), nullptr);
}

TEST_F(GuildDollMachingPopupTest, BuildingTheViewAgainReplacesTheBackground) {
    GuildDollMachingPopup* shown = open<GuildDollMachingPopup>();
    engine::Node* first = shown->getChildByTag(GuildDollMachingPopup::kBackgroundTag);
    ASSERT_NE(first, nullptr);
    shown->createUI();
    h().step();
    // Counts every child with the tag, because a lookup by tag gives one node and would not reveal
    // a leftover background beside the new one.
    int backgrounds = 0;
    for (engine::Node* child : shown->getChildren())
        if (child->getTag() == GuildDollMachingPopup::kBackgroundTag) ++backgrounds;
    EXPECT_EQ(backgrounds, 1);
}

}  // namespace
}  // namespace worldwar_test
