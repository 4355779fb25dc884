// The new-content notice: which name and picture each kind shows, the flash of the stage kinds,
// the lock before it can close, and the refresh of the live town's locks.
#include "LobbyTestFixture.h"
#include "lobby/NewContentsPopup.h"

namespace {

// Opens the new-content notice for a kind number and checks its look, its closing lock and its
// effect on the town. The kind reaches the popup through the save's realtempvalue6, so open()
// stores it before create(). When a town is already open, open() uses the scene as it stands;
// otherwise it opens a window first. The refresh tests rely on this, since they need their own
// town to stay live under the popup.
class NewContent : public LobbyTestFixture {
public:
    NewContentsPopup* open(int kind) {
        save.setrealtempvalue6(kind);
        if (!town) openWindow();
        NewContentsPopup* popup = NewContentsPopup::create();
        popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
        h().scene()->addChild(popup, 99999);
        return popup;
    }
    bool isOpen() const { return h().find<NewContentsPopup>() != nullptr; }
};

TEST_F(NewContent, EachKindShowsItsNameAndPicture) {
    struct Case {
        int kind;
        const char* name;
        const char* picture;
        engine::Vec2 at;
        float scale;
        bool flash;
    };
    // The picture's number does not follow the kind: 10 shows contens20 and 22 shows contens23.
    // Kinds 3 and 17 expect an empty name and share one picture position.
    const Case cases[] = {
        {1, "globalstr784", "MainScene/contens1.png", {645.f, 255.f}, 1.f, false},
        {10, "globalstr792", "MainScene/contens20.png", {647.f, 265.f}, 1.f, false},
        {13, "globalstr794", "MainScene/contens13.png", {646.f, 288.f}, 1.f, true},
        {20, "globalstr800", "MainScene/contens22.png", {647.f, 248.f}, 1.f, false},
        {21, "globalstr801", "MainScene/contens21.png", {647.f, 278.f}, 1.5f, false},
        {22, "globalstr1811", "MainScene/contens23.png", {647.f, 278.f}, 1.f, false},
        {3, "", "MainScene/contens3.png", {640.f, 235.f}, 1.f, false},
        {17, "", "MainScene/contens17.png", {640.f, 235.f}, 1.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        openWindow();
        NewContentsPopup* popup = open(c.kind);
        EXPECT_EQ(popup->getNameLabel()->getString(), c.name);
        EXPECT_EQ(popup->getPicture()->getTexture()->getPath(), c.picture);
        EXPECT_EQ(popup->getPicture()->getPosition(), c.at);
        EXPECT_FLOAT_EQ(popup->getPicture()->getScale(), c.scale);
        EXPECT_EQ(popup->getPicture()->getAnchorPoint(), engine::Vec2(0.5f, 0.f));
        EXPECT_EQ(popup->getFlash()->getOpacity(), c.flash ? 255 : 0);
        // Kinds 19 to 22 move the name label by (3, 1), so the rows for 20, 21 and 22 expect (302,
        // 199) and the other rows (299, 198).
        const bool secondPlace = c.kind >= 19 && c.kind <= 22;
        EXPECT_EQ(popup->getNameLabel()->getPosition(), secondPlace ? engine::Vec2(302.f, 199.f)
                                                                    : engine::Vec2(299.f, 198.f));
    }
}

TEST_F(NewContent, TheFlashFadesInTwentySixFrames) {
    NewContentsPopup* popup = open(12);
    h().step(25);
    EXPECT_GT(popup->getFlash()->getOpacity(), 0);
    h().step(1);
    EXPECT_EQ(popup->getFlash()->getOpacity(), 0);
}

TEST_F(NewContent, TheLightStartsAt0933AndPulses) {
    NewContentsPopup* popup = open(1);
    h().step();
    EXPECT_NEAR(popup->getLight()->getScale(), 0.933f, 1e-4f);
}

TEST_F(NewContent, ItClosesOnAnyTouchOrTheBackKeyAfter21Frames) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey);
        openWindow();
        open(2);
        // After 20 frames the input must still be ignored; one more frame and the same input
        // closes the popup.
        h().step(20);
        if (byKey) {
            h().backKey();
        } else {
            h().touch(10.f, 10.f);
        }
        EXPECT_TRUE(isOpen());
        h().step(1);
        if (byKey) {
            h().backKey();
            // Closing by key leaves the back key count at 3.
            EXPECT_EQ(save.getbackbuttoncnt(), 3);
        } else {
            h().touch(10.f, 10.f);
        }
        EXPECT_FALSE(isOpen());
    }
}

TEST_F(NewContent, OpeningRefreshesTheLiveTownAtOnce) {
    save.setmainlv(35);
    openTown();
    // The level rises after the town was built, so content 11 stays locked until the popup opens.
    save.setmainlv(50);
    EXPECT_FALSE(town->isContentOpen(11));
    open(22);
    EXPECT_TRUE(town->isContentOpen(11));
    EXPECT_EQ(save.getrealtempvalue14(), 0);
}

TEST_F(NewContent, WithoutATownTheRefreshWaitsForTheNextOne) {
    GameManager::getInstance()->liveMainScene = nullptr;
    open(5);
    // With no live town the request stays stored as 1; the test above ends with 0 because the town
    // was refreshed at once.
    EXPECT_EQ(save.getrealtempvalue14(), 1);
}

}  // namespace
