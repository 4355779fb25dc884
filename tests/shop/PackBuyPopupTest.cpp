// The package popup and the ticket shop's month-ticket offer: the sold marks from the pack-sold
// flags, refusals and purchases, a pack bought while the popup is up, a stale pending mark, the
// month-ticket band and its messages, the switch between the two shops through the town, and
// the wide window.
#include "ShopScreensFixture.h"
#include "engine/scene/Sprite.h"
#include "shop/PackBuyPopup.h"
#include "shop/ticketbuyPopup.h"
#include "ui/LabelTTFScroll.h"

namespace {

// Checks the package popup, and the month-ticket offer it shares with the ticket shop, by driving
// real popups with touches and frames. A test writes the save's flags first, opens the popup, taps
// a point given in the 1280-wide design, and then reads back what the popup shows and what it
// wrote to the save. The save and the game manager carry the state between popup, purchase and
// town, so SetUp puts the values used here back to zero before each test. Many effects come only
// with the next frame, which is why taps and writes are often followed by a step.
class Packages : public ShopScreensFixture {
public:
    void SetUp() override {
        ShopScreensFixture::SetUp();
        save.setserverpackonoff(0);
        save.setmonthticketcnt(0);
        save.setticketpackcnt(0);
        // The manager is a singleton, so a mark left pending by one test would otherwise still be
        // there in the next.
        GameManager::getInstance()->packBoughtPending = 0;
    }
    PackBuyPopup* openPacks(float width = 1280.f) {
        // A window is opened on each call, so a test can call this in a loop or change the width
        // and get a popup made from the current save.
        openWindow(width);
        PackBuyPopup* popup = PackBuyPopup::openOn(h().scene());
        h().step();
        return popup;
    }
    PackBuyPopup* packs() const { return h().find<PackBuyPopup>(); }
    // The middle of pack 9's, 10's or 11's price, and of the month ticket's.
    void tapPack(int pack) { tapDesign(596.f + 201.f * static_cast<float>(pack - 9), 192.f); }
    void tapMonthTicket() { tapDesign(303.f, 262.f); }
    // Needs an open package popup, since the result of packs() is used without a null check.
    bool marked(int pack) const { return packs()->getSoldOutCover(pack)->isVisible(); }
    // Gives an empty string when the band has no caption or the caption has no label, so a
    // comparison fails cleanly instead of crashing.
    static std::string caption(const MonthTicketBand& band) {
        return band.getCaption() && band.getCaption()->getLabel() ? band.getCaption()->getLabel()->getString() : "";
    }
};

TEST_F(Packages, TheSoldMarksFollowTheSixteenFlagValues) {
    for (int thousands : {0, 1}) {
        for (int nine : {0, 1}) {
            for (int ten : {0, 1}) {
                for (int eleven : {0, 1}) {
                    // One decimal digit per flag: 1011 has thousands 1, nine 0, ten 1 and eleven
                    // 1, so packs 10 and 11 are marked and pack 9 is not. The thousands digit runs
                    // through both values to show that it moves none of the three marks.
                    const int flags = 1000 * thousands + 100 * nine + 10 * ten + eleven;
                    SCOPED_TRACE(flags);
                    save.setserverpackonoff(flags);
                    openPacks();
                    EXPECT_EQ(marked(9), nine == 1);
                    EXPECT_EQ(marked(10), ten == 1);
                    EXPECT_EQ(marked(11), eleven == 1);
                }
            }
        }
    }
    // Any other value changes no mark: all three stay as made, and no pack is refused.
    save.setserverpackonoff(2);
    openPacks();
    EXPECT_TRUE(marked(9) && marked(10) && marked(11));
    // Pack 10 shows its sold mark here and still opens the purchase popup, so a refusal goes by
    // the flag value and not by the visible mark.
    tapPack(10);
    EXPECT_EQ(save.getpopuptouchcnt(), 10);
    EXPECT_EQ(purchasePopups(), 1);
}

TEST_F(Packages, ASoldPackIsRefusedAndAnotherOpensThePurchasePopup) {
    // 1110 marks packs 9 and 10 as sold and leaves 11 for sale.
    save.setserverpackonoff(1110);
    openPacks(1520.f);
    tapPack(9);
    tapPack(10);
    EXPECT_EQ(purchasePopups(), 0);
    int refusals = 0;
    // Banners are counted by tag, so another message on the screen would not count. Two refused
    // taps in a row must leave 1, not 2.
    for (AlarmPopup* banner : h().findAllOf<AlarmPopup>()) refusals += banner->getTag() == PackBuyPopup::kSoldOutTag;
    EXPECT_EQ(refusals, 1) << "one sold-out message at a time";
    // 55 is an arbitrary marker: had the popup written the second value as well, it would no
    // longer read 55 after the tap.
    save.setpopuptouchcnt2(55);
    tapPack(11);
    ASSERT_EQ(purchasePopups(), 1);
    DiaOkPopup* popup = h().find<DiaOkPopup>();
    EXPECT_EQ(save.getpopuptouchcnt(), 11);
    EXPECT_EQ(save.getpopuptouchcnt2(), 55) << "only the product is handed over";
    EXPECT_EQ(popup->getParent(), packs());
    // Half of the extra width: (1520 - 1280) / 2 = 120.
    EXPECT_EQ(popup->getPosition(), engine::Vec2(120.f, 0.f));
}

TEST_F(Packages, APackBoughtWhileUpIsMarkedOnTheNextFrame) {
    struct Case {
        int flags;
        int product;
        int after;
    };
    // Buying adds the pack's own digit: 101 with product 10 gives 111, and 1011 with product 9
    // gives 1111. Product 12 is the month ticket and has no digit, so 1 stays 1. 7 is none of the
    // sixteen flag values and is left as it is, yet the pending mark is cleared in every case.
    for (const Case c : {Case{101, 10, 111}, Case{0, 9, 100}, Case{1011, 9, 1111}, Case{1, 12, 1}, Case{7, 9, 7}}) {
        SCOPED_TRACE(testing::Message() << c.flags << " + " << c.product);
        save.setserverpackonoff(c.flags);
        openPacks();
        // The product and the pending mark must be set after the popup is open, because opening
        // clears a mark that was already there.
        save.setpopuptouchcnt(c.product);
        GameManager::getInstance()->packBoughtPending = 1;
        h().step();
        EXPECT_EQ(GameManager::getInstance()->packBoughtPending, 0);
        EXPECT_EQ(save.getserverpackonoff(), c.after);
        if (c.after == 111) {
            EXPECT_TRUE(marked(9) && marked(10) && marked(11));
        }
    }
}

TEST_F(Packages, AStalePendingMarkIsClearedAtOpening) {
    // A pack granted through the town's roads while no package popup was open.
    GameManager::getInstance()->packBoughtPending = 1;
    // Had the stale mark been applied, product 9 would have turned the flags from 10 into 110.
    save.setpopuptouchcnt(9);
    save.setserverpackonoff(10);
    openPacks();
    // Two more frames give the popup's tick the chance to act on the mark, so a late change would
    // be seen too.
    h().step(2);
    EXPECT_EQ(GameManager::getInstance()->packBoughtPending, 0);
    EXPECT_EQ(save.getserverpackonoff(), 10);
    EXPECT_FALSE(marked(9));
    EXPECT_TRUE(marked(10));
}

TEST_F(Packages, TheMonthTicketOpensOnlyWhileNoneRuns) {
    struct Case {
        bool ticketShop;
        int days;
    };
    // Both shops have the month ticket at the same design point, so one tap serves all four cases.
    // With 0 days left it opens the purchase of product 12; with 5 or 3 days left it shows message
    // 104 and opens nothing.
    for (const Case c : {Case{false, 0}, Case{false, 5}, Case{true, 0}, Case{true, 3}}) {
        SCOPED_TRACE(testing::Message() << (c.ticketShop ? "ticket shop" : "packages") << ", days " << c.days);
        save.setmonthticketcnt(c.days);
        openWindow(1520.f);
        engine::Node* shop = nullptr;
        if (c.ticketShop) {
            shop = ticketbuyPopup::openOn(h().scene());
        } else {
            shop = PackBuyPopup::openOn(h().scene());
        }
        h().step();
        tapMonthTicket();
        EXPECT_EQ(purchasePopups(), c.days == 0 ? 1 : 0);
        EXPECT_EQ(showsKind(104), c.days != 0);
        if (c.days == 0) {
            DiaOkPopup* popup = h().find<DiaOkPopup>();
            EXPECT_EQ(save.getpopuptouchcnt(), 12);
            EXPECT_EQ(popup->getParent(), shop);
            // The corner is compared in world space, so the check holds whatever position the
            // parent shop has itself.
            EXPECT_EQ(popup->convertToWorldSpace(engine::Vec2(0.f, 0.f)), engine::Vec2(120.f, 0.f));
        }
    }
}

TEST_F(Packages, AGrantedMonthTicketTurnsTheBandAndShowsItsMessageOnce) {
    struct Case {
        bool ticketShop;
        const char* before;
        const char* after;
    };
    // Each shop has its own pair of captions, while the band's pictures are the same in both.
    for (const Case c : {Case{true, "globalstr1092", "globalstr1093"}, Case{false, "globalstr803", "globalstr804"}}) {
        SCOPED_TRACE(c.ticketShop ? "ticket shop" : "packages");
        openWindow();
        const MonthTicketBand* band = nullptr;
        if (c.ticketShop) {
            band = &ticketbuyPopup::openOn(h().scene())->getBand();
        } else {
            band = &PackBuyPopup::openOn(h().scene())->getBand();
        }
        h().step();
        EXPECT_TRUE(shows(band->getBand(), "Popup/diaddi0.png"));
        EXPECT_EQ(caption(*band), c.before);
        // What the purchase popup leaves after the grant.
        save.setmonthticketcnt(30);
        // This flag asks the open shop to redraw its band. The shop must put it back to 0 once it
        // has done so, which is checked below.
        save.setdiapopuprefrash(1);
        save.setalarmcnt(105);
        h().step();
        EXPECT_TRUE(shows(band->getBand(), "Popup/diaddi1.png"));
        EXPECT_EQ(caption(*band), c.after);
        EXPECT_EQ(save.getdiapopuprefrash(), 0);
        // Five further frames would bring up a second banner if the message were not used up by
        // the first.
        h().step(5);
        int shown = 0;
        for (AlarmPopup* banner : h().findAllOf<AlarmPopup>()) {
            for (engine::Label* label : h().findAllOf<engine::Label>(banner)) shown += label->getString() == AlarmKind::keyOf(105);
        }
        EXPECT_EQ(shown, 1);
        // The next round expects a band with no ticket running, so the days go back to 0 before
        // the other shop opens.
        save.setmonthticketcnt(0);
    }
}

TEST_F(Packages, TheTwoShopsSwitchThroughTheTown) {
    openTown();
    tap(button("package"));
    h().step();
    ASSERT_NE(packs(), nullptr);
    EXPECT_EQ(packs()->getLocalZOrder(), 100000);
    h().touch(561.f, 585.f);  // the switch: the popup goes at once, the town opens the other next frame
    EXPECT_EQ(packs(), nullptr);
    EXPECT_EQ(h().find<ticketbuyPopup>(), nullptr);
    // The closing popup leaves its request here for the town: 2 asks for the ticket shop and 1 for
    // the packages. It reads 0 again once the town has opened the ticket shop.
    EXPECT_EQ(save.getticketpackcnt(), 2);
    h().step();
    ticketbuyPopup* tickets = h().find<ticketbuyPopup>();
    ASSERT_NE(tickets, nullptr);
    EXPECT_EQ(tickets->getParent(), town);
    EXPECT_EQ(tickets->getLocalZOrder(), 100000);
    EXPECT_EQ(save.getticketpackcnt(), 0);
    h().touch(561.f, 585.f);  // the ticket shop's pack button stands in the same place
    EXPECT_EQ(h().find<ticketbuyPopup>(), nullptr);
    EXPECT_EQ(save.getticketpackcnt(), 1);
    h().step();
    ASSERT_NE(packs(), nullptr);
    EXPECT_EQ(packs()->getParent(), town);
    // The close button only closes.
    tapDesign(1109.f, 630.f);
    // Had the close button left a request for the other shop, the town would have opened it within
    // these frames.
    h().step(2);
    EXPECT_EQ(packs(), nullptr);
    EXPECT_EQ(h().find<ticketbuyPopup>(), nullptr);
}

TEST_F(Packages, OnAWideWindowEveryNodeAndRectangleMovesByTheOffset) {
    // What the popup puts at its top level, made on both windows.
    std::vector<engine::Vec2> narrow;
    PackBuyPopup* popup = openPacks(1280.f);
    // The positions are copied, because the next openPacks replaces this popup and its children.
    for (engine::Node* child : popup->getChildren()) narrow.push_back(child->getPosition());
    popup = openPacks(1520.f);
    std::size_t i = 0;
    for (engine::Node* child : popup->getChildren()) {
        ASSERT_LT(i, narrow.size());
        // The press cover is moved to whichever button is pressed, so it has no fixed place to
        // compare. The index still advances to keep the two lists in step.
        if (child == popup->getPressCover()) {
            ++i;
            continue;
        }
        // The black cover is centred on the window, which grew by 240.
        EXPECT_EQ(child->getPositionX(), narrow[i].x + 120.f) << i;
        EXPECT_EQ(child->getPositionY(), narrow[i].y) << i;
        ++i;
    }
    // Each button: pressed at its design point plus the offset, its cover moved too.
    struct Case {
        float x, y;
        float coverX, coverY;
    };
    for (const Case c : {Case{1109.f, 630.f, 1068.f, 567.f}, Case{561.f, 585.f, 493.f, 562.f},
                         Case{596.f, 192.f, 507.f, 161.f}, Case{797.f, 192.f, 708.f, 161.f},
                         Case{998.f, 192.f, 909.f, 161.f}, Case{303.f, 262.f, 215.f, 217.f}}) {
        SCOPED_TRACE(c.x);
        // The close button, for example, is pressed at 1109 + 120 = 1229, and its cover must then
        // stand at 1068 + 120 = 1188.
        h().touchDown(c.x + 120.f, c.y);
        EXPECT_TRUE(popup->getPressCover()->isVisible());
        EXPECT_EQ(popup->getPressCover()->getPosition(), engine::Vec2(c.coverX + 120.f, c.coverY));
        // The finger leaves the button before it is lifted, so nothing is triggered. Otherwise the
        // first case would close the popup the later ones need.
        h().touchMove(c.x, c.y + 400.f);
        h().touchUp(c.x, c.y + 400.f);
        h().step();
        EXPECT_NE(packs(), nullptr);
    }
}

TEST_F(Packages, TheBackKeyClosesOnceTheGuardIsDown) {
    openPacks();
    save.setbackbuttoncnt(2);
    h().backKey();
    EXPECT_NE(packs(), nullptr);
    // Two frames are enough to run down the guard of 2 that held off the first key press.
    h().step(2);
    h().backKey();
    EXPECT_EQ(packs(), nullptr);
    // Closing by the key raises the guard again, so a press that follows at once is held off as
    // well.
    EXPECT_EQ(save.getbackbuttoncnt(), 3);
}

}  // namespace
