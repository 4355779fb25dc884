// The diamond shop as a player meets it: the cards by real touches, the purchase hand-off, the
// opening reasons, the side notice, the back key and the redraw after a purchase.
#include "ShopScreensFixture.h"
#include "engine/scene/Sprite.h"

namespace {

class DiamondShop : public ShopScreensFixture {};

// The middle of card i's rectangle on the 1280-wide design.
engine::Vec2 cardPoint(int card) {
    // Cards 1 to 4 fill the upper row and 5 to 8 the lower, each 210 apart. Card 7 falls in column
    // (7 - 1) % 4 = 2, so x is 325 + 420 = 745 and y is 60.
    const float x = 325.f + 210.f * static_cast<float>((card - 1) % 4);
    return engine::Vec2(x, card <= 4 ? 343.f : 60.f);
}

TEST_F(DiamondShop, ACardTapHandsItsProductToThePurchasePopup) {
    struct Case {
        float width;
        int card;
        int flag;
        int popups;     // purchase popups opened
        int kind;       // message shown, 0 none
        int handedTwo;  // popuptouchcnt2 afterwards
    };
    // Cards 3 and 7 open with flag 0 or 1 and pass that flag on. Card 1 opens only with flag 0:
    // flag 1 brings message 31 and flag 2 does nothing. Card 8 opens with flag 0 and is refused
    // with message 34 at flag 30.
    const Case cases[] = {
        {1280.f, 3, 1, 1, 0, 1},  {1520.f, 3, 0, 1, 0, 0},  {1280.f, 7, 1, 1, 0, 1},  {1280.f, 1, 0, 1, 0, 77},
        {1280.f, 1, 1, 0, 31, 77}, {1280.f, 1, 2, 0, 0, 77}, {1280.f, 8, 0, 1, 0, 77}, {1520.f, 8, 30, 0, 34, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " wide, card " << c.card << " flag " << c.flag);
        save.setdiabuyonoff(c.card, c.flag);
        // 77 is a marker that no flag here uses. If it is still there after the tap, the card
        // handed over no bought-before value, as expected of cards 1 and 8.
        save.setpopuptouchcnt2(77);
        save.setpopuptouchcnt(0);  // the shop page (a video card's hand-off 1 would ask for the VIP page)
        DiaPopup* diamonds = openShop(c.width);
        const engine::Vec2 at = cardPoint(c.card);
        tapDesign(at.x, at.y);
        EXPECT_EQ(purchasePopups(), c.popups);
        if (c.popups == 1) {
            DiaOkPopup* popup = h().find<DiaOkPopup>();
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->getParent(), diamonds);
            EXPECT_EQ(popup->getTag(), -1) << "a card's popup has no tag";
            EXPECT_EQ(popup->getLocalZOrder(), 99999);
            EXPECT_EQ(save.getpopuptouchcnt(), c.card);
        }
        EXPECT_EQ(save.getpopuptouchcnt2(), c.handedTwo);
        EXPECT_EQ(showsKind(31), c.kind == 31);
        // The refusals' banners stand on the shop, and each took its message.
        int banners = 0;
        // Adds one for each banner whose parent is the shop; a banner standing elsewhere is not
        // counted.
        for (AlarmPopup* banner : h().findAllOf<AlarmPopup>()) banners += banner->getParent() == diamonds;
        EXPECT_EQ(banners, c.kind != 0 ? 1 : 0);
        if (c.kind != 0) {
            EXPECT_EQ(save.getalarmcnt(), 0);
        }
        // Put back so that this card's flag does not carry over into the cases for other cards.
        save.setdiabuyonoff(c.card, 0);
    }
}

TEST_F(DiamondShop, APressThatMovesToAnotherCardOpensNothing) {
    DiaPopup* diamonds = openShop();
    h().touchDown(cardPoint(3).x, cardPoint(3).y);
    EXPECT_TRUE(diamonds->getPressCover()->isVisible());
    // The cover's position is not the touch point: card 3 is pressed at (745, 343).
    EXPECT_EQ(diamonds->getPressCover()->getPosition(), engine::Vec2(655.f, 318.f));
    h().touchMove(cardPoint(4).x, cardPoint(4).y);
    // The cover disappears as soon as the finger leaves the card, before the release. The release
    // over card 4 then opens neither card, because the press began on another one.
    EXPECT_FALSE(diamonds->getPressCover()->isVisible());
    h().touchUp(cardPoint(4).x, cardPoint(4).y);
    h().step();
    EXPECT_EQ(purchasePopups(), 0);
    // A touch that starts outside every rectangle does nothing either.
    tapDesign(640.f, 200.f);
    EXPECT_EQ(purchasePopups(), 0);
    EXPECT_NE(shop(), nullptr);
}

TEST_F(DiamondShop, TheVipPageTakesNoCardTouches) {
    // A value of 1 here makes the shop open on the VIP page, page mode 1.
    save.setpopuptouchcnt(1);
    DiaPopup* diamonds = openShop();
    EXPECT_EQ(diamonds->getPageMode(), 1);
    tapDesign(cardPoint(2).x, cardPoint(2).y);
    EXPECT_EQ(purchasePopups(), 0);
    // The page switch goes back to the cards, which then open.
    tapDesign(250.f, 650.f);
    // The same point at (250, 650) switches in both directions. Back on the cards, the arrows are
    // hidden.
    EXPECT_EQ(diamonds->getPageMode(), 0);
    EXPECT_FALSE(diamonds->getLeftArrow()->isVisible());
    EXPECT_FALSE(diamonds->getRightArrow()->isVisible());
    tapDesign(cardPoint(2).x, cardPoint(2).y);
    EXPECT_EQ(purchasePopups(), 1);
}

TEST_F(DiamondShop, ShowDiaOkPopupOpensOneAtATime) {
    DiaPopup* diamonds = openShop();
    save.setdiabuyonoff(5, 1);
    diamonds->showDiaOkPopup(5);
    DiaOkPopup* first = diamonds->getOkPopup();
    ASSERT_NE(first, nullptr);
    // Opened through this method the popup carries the shop's tag, whereas one opened by a card
    // tap has -1.
    EXPECT_EQ(first->getTag(), DiaOkPopup::kShopTag);
    // Cleared so that the checks after the second call prove it wrote the hand-off values again,
    // although it kept the popup already open.
    save.setpopuptouchcnt(0);
    save.setpopuptouchcnt2(0);
    diamonds->showDiaOkPopup(5);
    EXPECT_EQ(save.getpopuptouchcnt(), 5);
    EXPECT_EQ(save.getpopuptouchcnt2(), 1);
    EXPECT_EQ(purchasePopups(), 1);
    EXPECT_EQ(diamonds->getOkPopup(), first);
    EXPECT_TRUE(h().logContains("!!!!iapTag setpopuptouchcnt54"));
    // Once the popup is gone the shop no longer names it.
    first->removeFromParent();
    // The removed popup must not be returned any more, or a caller would hold a pointer to a node
    // that is gone.
    EXPECT_EQ(diamonds->getOkPopup(), nullptr);
}

TEST_F(DiamondShop, TheOpeningReasonChoosesMessageAndPage) {
    struct Case {
        int reason;
        int touchCnt;
        int points;
        int kind;  // 0: none
        int level;
    };
    // 5,000 points are VIP 2; 17,000 are VIP 4.
    const Case cases[] = {{1, 0, 17000, 30, 4}, {2, 0, 17000, 87, 1}, {2, 1, 17000, 0, 1}, {0, 1, 5000, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "reason " << c.reason << " popuptouchcnt " << c.touchCnt);
        save.setrealtempvalue5(c.reason);
        save.setpopuptouchcnt(c.touchCnt);
        save.setmyvippoint(c.points);
        openWindow();
        DiaPopup* diamonds = DiaPopup::openOn(h().scene());
        ASSERT_NE(diamonds, nullptr);
        // Opening uses up the reason, so a later opening does not repeat it.
        EXPECT_EQ(save.getrealtempvalue5(), 0);
        EXPECT_EQ(diamonds->getPageMode(), 1);
        EXPECT_EQ(diamonds->getShownVipLevel(), c.level);
        h().step();
        for (int kind : {30, 87}) EXPECT_EQ(showsKind(kind), kind == c.kind) << kind;
        EXPECT_EQ(text(diamonds->getCentreLevelLabel()), "level " + std::to_string(c.level));
        // Sets the same value that closing by the back key leaves, so no message from this case
        // waits for the next.
        save.setalarmcnt(9999);
    }
}

TEST_F(DiamondShop, ReasonTwoIsSpentOnceLeavingAndEnteringShowsThePlayersLevel) {
    save.setrealtempvalue5(2);
    save.setmyvippoint(25000);  // VIP 5
    DiaPopup* diamonds = openShop();
    EXPECT_EQ(diamonds->getShownVipLevel(), 1);
    // The first tap leaves for the cards and the second returns. The forced level 1 is not kept
    // across that: the page now shows level 5, from the 25,000 points.
    tapDesign(250.f, 650.f);
    tapDesign(250.f, 650.f);
    EXPECT_EQ(diamonds->getPageMode(), 1);
    EXPECT_EQ(diamonds->getShownVipLevel(), 5);
}

TEST_F(DiamondShop, TheSideNoticeIsMadeOnlyForAnAccountThatNeverPaid) {
    // Zero and negative totals both count as never having paid; 1 is the smallest total that drops
    // the notice.
    for (int cash : {0, -3, 1, 40}) {
        SCOPED_TRACE(cash);
        GameManager::getInstance()->totalCash = cash;
        DiaPopup* diamonds = openShop(1520.f);
        EXPECT_EQ(diamonds->getSideNotice() != nullptr, cash <= 0);
        if (cash <= 0) {
            // At x 1294 the notice lies beyond the 1280-wide design, in the extra room of the
            // wider screen.
            EXPECT_EQ(diamonds->getSideNotice()->getPosition(), engine::Vec2(1294.f, 360.f));
        }
    }
}

TEST_F(DiamondShop, TheBackKeyClosesOnlyWhenNothingHoldsIt) {
    struct Case {
        int backCount;
        int purchaseBlock;
        bool loading;
        bool closes;
    };
    // Each of the last three cases sets just one of the holds, so each is shown to stop the key by
    // itself.
    for (const Case c : {Case{0, 0, false, true}, Case{2, 0, false, false}, Case{0, 1, false, false},
                         Case{0, 0, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.backCount << " " << c.purchaseBlock << " " << c.loading);
        // Starts at 1 so that the reset to 0 on closing can be seen.
        save.setpopuptouchcnt(1);
        openShop();
        save.setbackbuttoncnt(c.backCount);
        save.setbackbuttoninapponoff(c.purchaseBlock);
        GameManager::getInstance()->loadingOverlayShown = c.loading ? 1 : 0;
        h().backKey();
        EXPECT_EQ(shop() == nullptr, c.closes);
        if (c.closes) {
            // Closing raises the guard again, so the next back key is held off for a few frames.
            EXPECT_EQ(save.getbackbuttoncnt(), 3);
            EXPECT_EQ(save.getpopuptouchcnt(), 0);
            EXPECT_EQ(save.getalarmcnt(), 9999);
        }
        GameManager::getInstance()->loadingOverlayShown = 0;
        save.setbackbuttoninapponoff(0);
    }
    // The guard counts down with the frames, then the key works.
    openShop();
    save.setbackbuttoncnt(2);
    h().backKey();
    EXPECT_NE(shop(), nullptr);
    // Two frames bring the guard from 2 to 0; the same key press that was refused above then
    // closes the shop.
    h().step(2);
    h().backKey();
    EXPECT_EQ(shop(), nullptr);
}

TEST_F(DiamondShop, TheCloseButtonClosesOnBothPages) {
    for (int page : {0, 1}) {
        save.setpopuptouchcnt(page);
        openShop(1520.f);
        tapDesign(1066.f, 650.f);
        EXPECT_EQ(shop(), nullptr) << page;
    }
}

TEST_F(DiamondShop, AGrantedPurchaseRedrawsTheMarksAndShowsItsMessage) {
    DiaPopup* diamonds = openShop();
    EXPECT_EQ(diamonds->markText(4), "globalstr514");
    save.setdiabuyonoff(4, 1);
    // The redraw is requested through the save and picked up by the next frame, which clears the
    // request. The flag is set first so that the redraw finds it, turning the mark from 514 to
    // 515.
    save.setdiapopuprefrash(1);
    save.setalarmcnt(12);
    h().step();
    EXPECT_EQ(save.getdiapopuprefrash(), 0);
    EXPECT_EQ(diamonds->markText(4), "globalstr515");
    EXPECT_TRUE(showsKind(12));
    EXPECT_NE(diamonds->getChildByTag(DiaPopup::kBannerTag), nullptr);
    EXPECT_EQ(save.getalarmcnt(), 0) << "one banner per message";
}

TEST_F(DiamondShop, TheCardsShowTheirNamesPricesAndMarks) {
    GameManager::getInstance()->videoRewardsEnabled = 0;
    save.setdiabuyonoff(1, 1);
    save.setdiabuyonoff(3, 2);
    save.setdiabuyonoff(8, 30);
    DiaPopup* diamonds = openShop();
    // Card 1 has a text in place of a price. The others take theirs by card - 2, so card 2 shows
    // price0 and card 8 price6.
    EXPECT_EQ(text(diamonds->getPriceLabel(1)), "globalstr1387");
    EXPECT_EQ(text(diamonds->getPriceLabel(2)), "price0");
    EXPECT_EQ(text(diamonds->getPriceLabel(8)), "price6");
    EXPECT_EQ(diamonds->markText(1), "globalstr509") << "bought, no videos offered";
    EXPECT_EQ(diamonds->markText(2), "globalstr510");
    EXPECT_EQ(diamonds->markText(3), "1") << "a flag of 2 leaves the mark as it was";
    EXPECT_EQ(diamonds->markText(8), "globalstr523");
    EXPECT_TRUE(shows(diamonds->getBand(8), "Popup/diaddi1.png"));
    EXPECT_TRUE(shows(diamonds->getBand(2), "Popup/diaddi0.png"));
}

TEST_F(DiamondShop, AStorePriceIsShownAsTextNeverAsAFormat) {
    // Every price is answered with text full of format specifiers. If it were used as a format
    // string, %s and %n would reach for arguments that were never passed; shown as plain text, it
    // comes out unchanged.
    activity.answer("getPriceList", "(I)Ljava/lang/String;", host::JavaValue(std::string("%s%n 1,200 %d")));
    DiaPopup* diamonds = openShop();
    EXPECT_EQ(text(diamonds->getPriceLabel(5)), "%s%n 1,200 %d");
}

}  // namespace
