// The guild's one-button notice: its text per type, closing by OK and by the back key, a finger
// lifted beside OK, and the reload road of a request that runs while it is open.
#include "GuildHubFixture.h"
#include "net/ReloadPopup.h"
#include "support/ReloadRetry.h"

namespace {

class GuildOKPopupTest : public GuildHubFixture {
public:
    GuildOKPopup* open(int type, const std::string& text = "") {
        if (!hasWindow()) openWindow();
        return GuildOKPopup::openOn(h().scene(), type, text, 10000);
    }
    engine::ui::Button* okButton(GuildOKPopup* popup) const {
        return dynamic_cast<engine::ui::Button*>(h().findByName("okButton", popup));
    }
    bool isOpen() const { return h().find<GuildOKPopup>() != nullptr; }
};

TEST_F(GuildOKPopupTest, EachTypeShowsItsTextUnlessTheOpenerGivesOne) {
    struct Case {
        int type;
        const char* text;
        const char* shown;
    };
    const Case cases[] = {{1, "", "globalstr660"},   {2, "", "globalstr661"},  {3, "", "globalstr662"},
                          {4, "", "globalstr663"},   {5, "", "globalstr664"},  {6, "", "globalstr665"},
                          {7, "", "globalstr666"},   {8, "", "globalstr1619"}, {5, "Not now", "Not now"},
                          {0, "Pack bought", "Pack bought"}, {0, "", ""},      {9, "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " text '" + c.text + "'");
        GuildOKPopup* popup = open(c.type, c.text);
        ASSERT_NE(popup, nullptr);
        h().step();
        EXPECT_EQ(popup->getBodyLabel()->getString(), c.shown);
        EXPECT_TRUE(h().showsText("globalstr528"));
        popup->removeFromParent();
    }
}

TEST_F(GuildOKPopupTest, OkClosesTheNoticeAndClearsTheMessageValues) {
    GuildOKPopup* popup = open(1);
    save.setalarmcnt(136);
    save.setalarmnew(1);
    save.setalarmremove(1);
    h().step();
    tap(okButton(popup));
    h().step();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(save.getalarmcnt(), 9999);
    EXPECT_EQ(save.getalarmnew(), 0);
    EXPECT_EQ(save.getalarmremove(), 0);
}

TEST_F(GuildOKPopupTest, AFingerLiftedBesideOkLeavesTheNoticeOpenAndOkWhite) {
    GuildOKPopup* popup = open(2);
    h().step();
    engine::ui::Button* ok = okButton(popup);
    const engine::Vec2 centre = worldCentre(ok);
    h().touchDown(centre.x, centre.y);
    EXPECT_EQ(ok->getColor(), engine::Color3B(130, 130, 130));
    h().touchMove(centre.x + 300.f, centre.y);
    EXPECT_EQ(ok->getColor(), engine::Color3B(255, 255, 255));
    h().touchUp(centre.x + 300.f, centre.y);
    h().step();
    EXPECT_TRUE(isOpen());
}

TEST_F(GuildOKPopupTest, TheBackKeyClosesOnlyOutsideTheGuard) {
    open(3);
    save.setbackbuttoncnt(2);
    h().backKey();
    EXPECT_TRUE(isOpen());
    // The notice's own tick counts the guard down: 2 -> 0 in two frames.
    h().step(2);
    EXPECT_EQ(save.getbackbuttoncnt(), 0);
    h().backKey();
    h().step();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(save.getalarmcnt(), 9999);
    // Set to 3 by the close, then lowered once by the frame's ticks (the notice is gone).
    EXPECT_LE(save.getbackbuttoncnt(), 3);
    EXPECT_GE(save.getbackbuttoncnt(), 2);
}

TEST_F(GuildOKPopupTest, ARequestThatGivesUpUnderTheNoticeIsSentAgainOnRetry) {
    openWindow();
    open(4);
    http->clearRules();
    answer("guildalarm", Reply::failure("down"));
    ServerWait::start(86, 1);
    h().scene()->addChild(ServerLoadingPopup::create(), 100000);
    ASSERT_TRUE(h().stepUntil([this] { return h().find<ReloadPopup>() != nullptr; }, 2000));
    // The failed request is kept: the retry fires it again.
    EXPECT_EQ(save.getwhatserverloading(), 86);
    EXPECT_NE(h().find<ReloadPopup>(h().find<GuildOKPopup>()), nullptr);
    http->clearRules();
    http->clearRequests();
    answer("guildalarm", Reply::ok(R"([{"return":1}])"));
    ASSERT_TRUE(tapReloadRetry(h()));
    ASSERT_TRUE(h().stepUntil([this] { return save.getnowloadingcnt() >= 1; }, 240));
    EXPECT_EQ(sent("guildalarm"), 1u);
    EXPECT_EQ(save.getwhatserverloading(), 86);
}

}  // namespace
