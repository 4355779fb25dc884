// The reward popup of a claimed post: the icon and line of each reward kind, the tickets it
// adds with their refill time, and its OK button and back key.
#include <string>

#include "PostPopupFixture.h"
#include "support/TreeDescription.h"
#include "shop/BosangPopup.h"

namespace {

// Drives the popup through two saved values, the reward kind and its amount, which the popup reads
// while it is being made. What a reward granted is then checked on the save, and what it shows on
// the scene.
class RewardReceived : public PostPopupFixture {
public:
    // Both values must be on the save before create(), since the reward is read and granted there.
    // The zero anchor and position put the popup's own coordinates on the scene's, so the tests
    // can touch fixed points.
    BosangPopup* show(int kind, int value) {
        // A test may call this in a loop, so a window already open is kept and the save values set
        // so far stay with it.
        if (!hasWindow()) openWindow();
        save.setrealtempvalue17(kind);
        save.setbosangvalue(value);
        BosangPopup* popup = BosangPopup::create();
        popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
        popup->setPosition(engine::Vec2(0.f, 0.f));
        h().scene()->addChild(popup, 99999);
        h().step();
        return popup;
    }
    // Searches the scene afresh, so it gives null once the popup has closed, where a kept pointer
    // would dangle.
    BosangPopup* shown() const { return h().find<BosangPopup>(); }
};

TEST_F(RewardReceived, EachKindShowsItsIconAndLine) {
    struct Case {
        int kind;
        int value;
        const char* icon;  // "" for none
        float scale;
        engine::Vec2 at;
        const char* line;
        int mainValue;
    };
    // Pictures from the Item folder are drawn at 0.7 and stand 10 further left and 4 lower than
    // the plain ones; kind 15 has a place of its own.
    const engine::Vec2 plain(288.f, 184.f);
    const engine::Vec2 item(278.f, 180.f);
    // The amounts cover the digit grouping on both sides of a thousand, a zero inside a group
    // (1,005) and a negative. For kind 12 the name's number is 70 above the value: 35 gives
    // itemname105 and 5 gives itemname75.
    const Case cases[] = {
        {1, 1000000, "Popup/postdia.png", 1.f, plain, "1,000,000", 3},
        {1, 999, "Popup/postdia.png", 1.f, plain, "999", 3},
        {1, 1005, "Popup/postdia.png", 1.f, plain, "1,005", 3},
        {1, -5, "Popup/postdia.png", 1.f, plain, "-5", 3},
        {5, 4, "Item/9/3-4.png", 0.7f, item, "wind 4", 0},
        {12, 35, "Item/3/5-7.png", 0.7f, item, "itemname105", 0},
        {12, 5, "Item/3/5-1.png", 0.7f, item, "itemname75", 0},
        {14, 32, "Item/8/2-7.png", 0.7f, item, "itemname172", 0},
        {15, 2500, "GuildScene/world/guildPointIconIcon.png", 1.f, {298.f, 194.f}, "2,500", 0},
        {9, 1200, "", 1.f, plain, "1,200", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " / " + std::to_string(c.value));
        // Kind 1 leaves 3 here, so without the reset the kind 5 row would find 3 where it expects
        // 0.
        save.setmainvaluenew(0);
        BosangPopup* popup = show(c.kind, c.value);
        EXPECT_EQ(picture(popup->getIcon()), c.icon);
        EXPECT_FLOAT_EQ(popup->getIcon()->getScaleX(), c.scale);
        EXPECT_EQ(popup->getIcon()->getPosition(), c.at);
        EXPECT_EQ(popup->getIcon()->getAnchorPoint(), engine::Vec2(0.f, 0.f));
        EXPECT_EQ(popup->getAmountLabel()->getString(), c.line);
        EXPECT_EQ(popup->getTitleLabel()->getString(), "globalstr453");
        EXPECT_EQ(save.getmainvaluenew(), c.mainValue);
        // None of these kinds is the ticket reward, so the count stays at 10 through the whole
        // table.
        EXPECT_EQ(save.getmyticketvalue(), 10);
        popup->removeFromParent();
    }
    // Ten rows, one sound for each popup made.
    EXPECT_EQ(played("Sound/warning2.mp3"), 10u);
}

TEST_F(RewardReceived, TicketsAreAddedWithTheirRefillTimeOnceWhilstThePopupIsBuilt) {
    BosangPopup* popup = show(2, 3);
    EXPECT_EQ(picture(popup->getIcon()), "Popup/postticket.png");
    EXPECT_EQ(popup->getAmountLabel()->getString(), "3");
    EXPECT_EQ(save.getmyticketvalue(), 13);
    // Three tickets move the start time back by 1800, which is 600 for each ticket.
    EXPECT_EQ(save.getticketstarttime(), 100000 - 1800);
    EXPECT_EQ(save.getmainvaluenew(), 1);
    // Thirty more frames would expose a grant repeated by an update.
    h().step(30);
    EXPECT_EQ(save.getmyticketvalue(), 13);
}

// As the mailbox opens it: what the post gave is read and granted in the reply's frame, the popup
// is built over the two frames after and added on the third, the same as one made at once.
TEST_F(RewardReceived, MadeOverFramesItGrantsAtOnceAndShowsWhatThePopupMadeAtOnceShows) {
    const struct {
        int kind;
        int value;
    } cases[] = {{2, 15}, {1, 1500}, {12, 35}, {15, 2500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " / " + std::to_string(c.value));
        save.setmainvaluenew(0);
        save.setmyticketvalue(10, true);
        save.setticketstarttime(100000);
        // The popup made at once is the reference: its tree is written out as text and compared
        // later with the one built over frames.
        const std::string expected = TreeDescription::of(show(c.kind, c.value));
        const int mainNew = save.getmainvaluenew();
        const int tickets = save.getmyticketvalue();
        const int refill = save.getticketstarttime();
        // shown() searches by type, so a reference popup left here would be taken for the new one.
        shown()->removeFromParent();
        h().step();

        // The second run starts from the same numbers, so equal totals mean equal grants. For kind
        // 2 with 15, both runs go from 10 to 25; without the reset the second would reach 40.
        save.setmainvaluenew(0);
        save.setmyticketvalue(10, true);
        save.setticketstarttime(100000);
        int shows = 0;
        // The callback has to add the popup to the scene itself. It counts into a local by
        // reference, which holds because the frames that call it are stepped before the local goes
        // out of scope.
        BosangPopup::openOverFrames([this, &shows](BosangPopup* made) {
            ++shows;
            made->setAnchorPoint(engine::Vec2(0.f, 0.f));
            made->setPosition(engine::Vec2(0.f, 0.f));
            h().scene()->addChild(made, 99999);
        });
        EXPECT_EQ(save.getmainvaluenew(), mainNew) << "granted in the opener's frame";
        EXPECT_EQ(save.getmyticketvalue(), tickets);
        EXPECT_EQ(save.getticketstarttime(), refill);
        // Clears the inputs before the popup is built. If building read them again, the tree would
        // no longer match the expected one.
        save.setrealtempvalue17(0);
        save.setbosangvalue(0);
        h().step(2);
        EXPECT_EQ(shown(), nullptr);
        h().step();
        ASSERT_NE(shown(), nullptr);
        EXPECT_EQ(shows, 1);
        const std::string overFrames = TreeDescription::of(shown());
        EXPECT_EQ(overFrames, expected) << "from what was read in the opener's frame";
        EXPECT_EQ(save.getmyticketvalue(), tickets) << "granted once";
        shown()->removeFromParent();
        h().step();
    }
}

TEST_F(RewardReceived, ALongNameShrinksToTwoHundredPoints) {
    // Sixty wide letters cannot fit in 200 at size 18, so the label has to reduce its font size.
    GameManager::getInstance()->textTable["itemname1"]["en"] = std::string(60, 'W');
    BosangPopup* popup = show(10, 1);
    EXPECT_LE(popup->getAmountLabel()->getContentSize().width, 200.f);
    EXPECT_LT(popup->getAmountLabel()->getTTFConfig().fontSize, 18.f);
}

TEST_F(RewardReceived, OkClosesOnAReleaseInsideAndTheBackKeyOnceItsGuardIsDown) {
    show(1, 10);
    // The corner touched further down, (734, 267), lies 94 right of this point and 50 above it.
    const engine::Vec2 ok(640.f, 217.f);
    h().touchDown(ok.x, ok.y);
    EXPECT_TRUE(shown()->getOkCover()->isVisible());
    // The cover follows the finger while it is held: off when it leaves the button, on again when
    // it returns.
    h().touchMove(ok.x, 400.f);
    EXPECT_FALSE(shown()->getOkCover()->isVisible());
    h().touchMove(ok.x, ok.y);
    EXPECT_TRUE(shown()->getOkCover()->isVisible());
    h().touchMove(ok.x, 400.f);
    h().touchUp(ok.x, 400.f);
    ASSERT_NE(shown(), nullptr);
    EXPECT_FALSE(shown()->getOkCover()->isVisible());
    // The rectangle's edges belong to it.
    h().touch(734.f, 267.f);
    EXPECT_EQ(shown(), nullptr);

    show(1, 10);
    // A guard of 2 swallows the first key press; two frames later the key closes the popup, which
    // sets the guard to 3.
    save.setbackbuttoncnt(2);
    h().backKey();
    EXPECT_NE(shown(), nullptr);
    h().step(2);
    h().backKey();
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(save.getbackbuttoncnt(), 3);
}

TEST_F(RewardReceived, OverTheMailboxItKeepsTouchesAndTheBackKeyFromIt) {
    posts({{10, 0, 3600, 1}});
    PostPopup* mailbox = open();
    BosangPopup* popup = BosangPopup::create();
    mailbox->addChild(popup, 99999);
    h().step();
    tapSlot(98);
    EXPECT_EQ(sent("postboxget2"), 0u);
    h().backKey();
    EXPECT_EQ(shown(), nullptr);
    // The local pointer hides the fixture's method of the same name, hence this->.
    EXPECT_NE(this->mailbox(), nullptr) << "the same key release leaves the mailbox open";
}

}  // namespace
