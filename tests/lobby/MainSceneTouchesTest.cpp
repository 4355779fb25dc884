// One finger over the town: each building opens its content behind its level and tutorial
// gates; presses tint, drags cancel, a second finger and a guard frame press nothing; a touch
// the system cancels lets the town follow the next one.
#include "LobbyTestFixture.h"
#include "battle/MirrorPopup.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/AlarmKind.h"

namespace {

// The tests share one course: set the save, open the town, clear the log so that only the tap's
// effects count, touch, then read the log, the requests and the banners.
class TownTouches : public LobbyTestFixture {
public:
    // Rows hold the message number; the banner shows the key made from it, so the number has to go
    // through keyOf before the comparison.
    bool showsKind(int kind) const { return showsBanner(AlarmKind::keyOf(kind)); }
};

// One tap with its expected result. A null screen or page and a kind of 0 switch that check off,
// and a row sets at most one of the three.
struct Building {
    int content;
    int level;
    int tutorial;
    // What the finger's lift opens: a screen of another area named in the log, a request to
    // the page, or a message.
    const char* screen;
    const char* page;
    int kind;
};

TEST_F(TownTouches, EachContentOpensItsScreenOnceUnlocked) {
    // Rows come mostly in pairs on both sides of a level gate: content 5 opens MirrorPopup at
    // level 17 and answers message 19 at level 16. Content 3 is also run through tutorial steps:
    // 3, 4 and 12 let it open, 6 and 11 refuse with message 65.
    const Building buildings[] = {
        {1, 2, 999, "ShopPopup", nullptr, 0},     {1, 1, 999, nullptr, nullptr, 15},
        {2, 1, 999, nullptr, nullptr, 0},  // the arena choice, checked below
        {3, 1, 999, "StageMapPopup", nullptr, 0}, {3, 1, 3, "StageMapPopup", nullptr, 0},
        {3, 1, 4, "StageMapPopup", nullptr, 0},   {3, 1, 12, "StageMapPopup", nullptr, 0},
        {3, 1, 6, nullptr, nullptr, 65},          {3, 1, 11, nullptr, nullptr, 65},
        {4, 1, 999, "GachaBoxScene", nullptr, 0},
        {4, 1, 7, "GachaBoxScene", nullptr, 0},   {4, 1, 9, nullptr, nullptr, 65},
        {5, 17, 999, "MirrorPopup", nullptr, 0},  {5, 16, 999, nullptr, nullptr, 19},
        {7, 21, 999, nullptr, "goldmake_enter", 0}, {7, 20, 999, nullptr, nullptr, 21},
        {8, 35, 999, nullptr, "drahellmyrank", 0}, {8, 34, 999, nullptr, nullptr, 22},
        {9, 8, 999, "CavePopup", nullptr, 0},     {9, 7, 999, nullptr, nullptr, 23},
        {10, 13, 999, nullptr, "drahellmyrank", 0}, {10, 12, 999, nullptr, nullptr, 24},
        {11, 50, 999, "IllusionPopup", nullptr, 0},
    };
    for (const Building& b : buildings) {
        SCOPED_TRACE(testing::Message() << "content " << b.content << " level " << b.level << " step " << b.tutorial);
        save.setmainlv(b.level);
        save.settutorialcnt(b.tutorial);
        // Contents 8 and 10 send the same page, and the check wants exactly one request, so the
        // requests of earlier rows must not be counted in.
        http->clearRequests();
        openTown();
        h().step();
        // Cleared after the town has opened and run a frame, so that nothing logged while opening
        // can pass for the tap's result.
        h().clearLog();
        tapContent(b.content);
        h().step();
        if (b.screen) { EXPECT_TRUE(opened(b.screen)); }
        if (b.page) {
            EXPECT_EQ(sent(b.page), 1u);
        }
        if (b.kind) { EXPECT_TRUE(showsKind(b.kind)); }
        if (b.content == 2) { EXPECT_NE(town->getChildByTag(MainScene::kArenaChoiceTag), nullptr); }
        // Reached by the refused rows and by the arena row, whose choice is a child of the town
        // and not another screen. The stage map gets a check of its own beside the log prefix.
        if (!b.screen && !b.page) {
            EXPECT_FALSE(h().logContains("MainScene -> "));
            EXPECT_FALSE(opened("StageMapPopup"));
        }
    }
}

TEST_F(TownTouches, TheMirrorBuildingOpensTheMirrorBattlesEntryOverTheTown) {
    // 17 is the lowest level at which content 5 opens; at 16 the table above expects a refusal.
    save.setmainlv(17);
    save.settodaycontentsuse(4, 3);
    openTown();
    h().step(2);
    h().clearLog();
    tapContent(5);
    h().step();
    // Searched by type below the town, which shows that the popup lies over the town and did not
    // replace it as the running scene.
    auto* popup = h().find<MirrorPopup>(town);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), town);
    EXPECT_EQ(popup->getLocalZOrder(), 99999);
    EXPECT_FLOAT_EQ(popup->getPosition().x, 0.f);
    EXPECT_EQ(save.getloadingbackgroundcnt(), 10);
    EXPECT_EQ(save.getalarmcnt(), 9999) << "the banners are reset for the popup";
    EXPECT_FALSE(h().logContains("MainScene -> "));
}

TEST_F(TownTouches, TheIllusionTrialTellsItsLevelWhileLocked) {
    // One level short of the 50 at which the table above opens content 11. This refusal is a free
    // text, so it is compared as text and not through a message number.
    save.setmainlv(49);
    openTown();
    tapContent(11);
    h().step();
    EXPECT_TRUE(showsBanner("level 50 needed"));
    EXPECT_FALSE(opened("IllusionPopup"));
}

TEST_F(TownTouches, TheWorldGatePlaceItselfOpensNothing) {
    // Level 90 is above each level gate in these tests, so the silence cannot come from a lock: no
    // screen, no request and not even a refusal banner.
    save.setmainlv(90);
    openTown();
    h().clearLog();
    tapContent(6);
    h().step(2);
    EXPECT_FALSE(h().logContains("MainScene -> "));
    EXPECT_EQ(town->getOwnRequest(), 0);
    EXPECT_TRUE(bannerTexts().empty());
}

// A building reached by a point of the town instead of a content number. A null pointer or a kind
// of 0 skips the matching check.
struct Special {
    const char* name;
    engine::Vec2 at;
    int level;
    int stage;
    const char* page;    // a request
    const char* screen;  // or a screen of another area
    int kind;            // or a numbered message
    const char* text;    // or a free text
};

TEST_F(TownTouches, TheSpecialBuildingsOpenBehindTheirGates) {
    // Each pair changes one value only, which shows the gate: the guild hall turns on level 15
    // against 14, the tower on stage 41 against 40 at the same level, the world gate on level 80
    // against 79.
    const Special specials[] = {
        {"guild hall open", {2150.f, 290.f}, 15, 10, "guildtoprankvalue", nullptr, 0, nullptr},
        {"guild hall locked", {2150.f, 290.f}, 14, 10, nullptr, nullptr, 131, nullptr},
        {"tower open", {2400.f, 330.f}, 10, 41, nullptr, "MuhanTopScene", 0, nullptr},
        {"tower locked", {2400.f, 330.f}, 10, 40, nullptr, nullptr, 161, nullptr},
        {"world gate open", {1012.f, 495.f}, 80, 10, "worldenter3", nullptr, 0, nullptr},
        {"world gate locked", {1012.f, 495.f}, 79, 10, nullptr, nullptr, 0, "level 80"},
    };
    for (const Special& s : specials) {
        SCOPED_TRACE(s.name);
        save.setmainlv(s.level);
        save.setnowstage(s.stage);
        // Opening the tower sets this flag to 1, and while it is set the town pushes no tower
        // scene, so it must not carry over from one row to the next.
        GameManager::getInstance()->towerSceneOpen = 0;
        http->clearRequests();
        openTown();
        h().clearLog();
        tapTown(s.at);
        h().step();
        if (s.page) { EXPECT_EQ(sent(s.page), 1u); }
        if (s.screen) { EXPECT_TRUE(opened(s.screen)); }
        if (s.kind) { EXPECT_TRUE(showsKind(s.kind)); }
        if (s.text) { EXPECT_TRUE(showsBanner(s.text)); }
        // The tower opens its scene without asking the server, and a locked building must not ask
        // either.
        if (!s.page) { EXPECT_EQ(town->getOwnRequest(), 0); }
        // The World town the open gate leads to is made over frames: it shows before the next row.
        h().stepUntil([this] { return !h().director().isBuildingOverFrames(); }, 10);
    }
}

TEST_F(TownTouches, TheTowerOpensOnceWhileItsSceneIsMarkedOpen) {
    save.setnowstage(41);
    openTown();
    tapTown({2400.f, 330.f});
    h().step();
    EXPECT_EQ(GameManager::getInstance()->towerSceneOpen, 1);
    EXPECT_TRUE(opened("MuhanTopScene"));
    // A tower scene still marked open (its flag outlives it here): the town pushes no second one.
    h().director().popScene();
    h().step(2);
    // Set by hand, so the refusal rests on the flag alone: the stage is still 41, which let the
    // first tap through.
    GameManager::getInstance()->towerSceneOpen = 1;
    tapTown({2400.f, 330.f});
    h().step();
    // A second tower scene would have taken the town's place as the running scene.
    EXPECT_EQ(h().scene(), town);
}

TEST_F(TownTouches, APressTintsTheBuildingAndALiftRestoresIt) {
    save.setmainlv(4);
    openTown();
    const engine::Vec2 at = bringIntoView(contentPoint(1));
    engine::Node* picture = nullptr;
    // The building's picture is known only by its texture, so the layer's children are searched
    // for it. Children that are not sprites, or have no texture, are passed over.
    for (engine::Node* node : town->getTownLayer()->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (sprite && sprite->getTexture() && sprite->getTexture()->getPath() == "MainScene/contens1.png") picture = node;
    }
    ASSERT_NE(picture, nullptr);
    // Full colour before the press is the baseline: without it, the 255 after the lift would not
    // show that a tint was taken back.
    EXPECT_EQ(picture->getColor().r, 255) << "unlocked at level 4";
    h().touchDown(at.x, at.y);
    EXPECT_EQ(picture->getColor().r, 130);
    h().touchUp(at.x, at.y);
    EXPECT_EQ(picture->getColor().r, 255);
}

TEST_F(TownTouches, ADragOfMoreThan30PointsCancelsAContentPressButExactly30DoesNot) {
    struct Case {
        float dy;
        bool opens;
    };
    // The limit is strict and counts in both directions: 30 still opens, while 31 and -45 cancel.
    for (const Case c : {Case{30.f, true}, Case{31.f, false}, Case{-45.f, false}}) {
        SCOPED_TRACE(c.dy);
        openTown();
        h().clearLog();
        // The town scrolls with the finger; the lift lands where it lands.
        const engine::Vec2 at = bringIntoView(contentPoint(3));
        h().touchDown(at.x, at.y);
        h().touchMove(at.x, at.y + c.dy);
        h().touchUp(at.x, at.y + c.dy);
        EXPECT_EQ(opened("StageMapPopup"), c.opens);
        // Holds in each case: the pressed content is forgotten after the lift, whether it opened
        // or was cancelled.
        EXPECT_EQ(town->getPressedContent(), 0);
    }
}

TEST_F(TownTouches, ALiftOutsideThePressedContentStillOpensIt) {
    openTown();
    const engine::Vec2 at = bringIntoView(contentPoint(3));
    h().touchDown(at.x, at.y);
    // The move stays under the limit: 20 on each axis is about 28.3 points in a straight line. The
    // lift then lands 200 points up, so the distance of the lift itself does not cancel.
    h().touchMove(at.x + 20.f, at.y + 20.f);
    h().touchUp(at.x + 20.f, at.y + 200.f);
    EXPECT_TRUE(opened("StageMapPopup"));
}

TEST_F(TownTouches, AMoveOfExactly30CancelsASpecialBuilding) {
    save.setmainlv(15);
    openTown();
    const engine::Vec2 at = bringIntoView({2150.f, 290.f});
    h().touchDown(at.x, at.y);
    // Here 30 already cancels, unlike a content, which still opens at 30. The finger returns to
    // its starting point before the lift, so only the move can have cancelled the press.
    h().touchMove(at.x, at.y + 30.f);
    h().touchUp(at.x, at.y);
    EXPECT_EQ(sent("guildtoprankvalue"), 0u);
}

TEST_F(TownTouches, ASecondFingerIsTakenAndIgnored) {
    openTown();
    // Both contents on screen at once, the town at its start.
    bringIntoView({0.f, 0.f});
    // With the town at its start the content points serve directly as touch points; scrolling to
    // one of them would move the other.
    const engine::Vec2 first = contentPoint(3);
    const engine::Vec2 second = contentPoint(4);
    h().touchDown(first.x, first.y, 0);
    h().touchDown(second.x, second.y, 1);
    // The second finger makes a complete press on content 4, which would open it if that finger
    // were followed. The first finger's press has to survive this.
    h().touchUp(second.x, second.y, 1);
    EXPECT_FALSE(opened("GachaBoxScene"));
    h().touchUp(first.x, first.y, 0);
    EXPECT_TRUE(opened("StageMapPopup"));
}

TEST_F(TownTouches, ContentPressesWaitNineFramesAfterAContentFired) {
    openTown();
    tapContent(3);
    ASSERT_TRUE(opened("StageMapPopup"));
    // The map takes every touch: its close button takes it away again at once.
    h().touch(1200.f, 600.f);
    ASSERT_FALSE(opened("StageMapPopup"));
    // Eight frames are one too few. The refused tap does not start the wait again, since a single
    // further frame is enough for the next tap to open the map.
    h().step(8);
    tapContent(3);
    EXPECT_FALSE(opened("StageMapPopup")) << "within the guard frames";
    h().step(1);
    tapContent(3);
    EXPECT_TRUE(opened("StageMapPopup"));
}

TEST_F(TownTouches, OverlappingRectanglesGoToTheLowerNumber) {
    openTown();
    // Content 3's rectangle covers part of content 9's.
    tapTown({650.f, 420.f});
    EXPECT_TRUE(opened("StageMapPopup"));
    EXPECT_FALSE(opened("CavePopup"));
}

TEST_F(TownTouches, ACancelledTouchLetsTheTownFollowTheNextOne) {
    openTown();
    const engine::Vec2 at = bringIntoView(contentPoint(3));
    h().touchDown(at.x, at.y);
    // -1 stands for no followed touch, so this shows that the finger was taken before the cancel
    // gives it up.
    EXPECT_NE(town->getTrackedTouch(), -1);
    h().touchCancel();
    EXPECT_EQ(town->getTrackedTouch(), -1);
    EXPECT_EQ(town->getPressedContent(), 0);
    EXPECT_FALSE(opened("StageMapPopup")) << "a cancel opens nothing";
    // A new finger is followed again.
    const engine::Vec2 gacha = bringIntoView(contentPoint(4));
    h().touch(gacha);
    EXPECT_TRUE(opened("GachaBoxScene"));
}

TEST_F(TownTouches, ACancelledPressLeavesTheBuildingUntintedAndOpensNothing) {
    save.setmainlv(4);
    openTown();
    engine::Node* picture = nullptr;
    for (engine::Node* node : town->getTownLayer()->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (sprite && sprite->getTexture() && sprite->getTexture()->getPath() == "MainScene/contens1.png") picture = node;
    }
    ASSERT_NE(picture, nullptr);
    const engine::Vec2 at = bringIntoView(contentPoint(1));
    h().touchDown(at.x, at.y);
    // Asserted, because the 255 after the cancel proves something only if the press had really
    // tinted the picture.
    ASSERT_EQ(picture->getColor().r, 130);
    h().touchCancel();
    EXPECT_EQ(picture->getColor().r, 255);
    // The lift of a cancelled finger is not the town's any more.
    h().touchUp(at.x, at.y);
    h().step(2);
    EXPECT_FALSE(opened("ShopPopup"));
    // Nor is the press of the next finger blocked.
    h().step(10);
    h().touch(at);
    EXPECT_TRUE(opened("ShopPopup"));
}

TEST_F(TownTouches, EveryTouchIsRefusedWhileAPromotionIsChecked) {
    openTown();
    // One flag at a time, so each must refuse the touch by itself. The same tap opens the stage
    // map in other tests.
    for (const int flag : {1, 2}) {
        SCOPED_TRACE(flag);
        GameManager* manager = GameManager::getInstance();
        manager->promoCheckPending = flag == 1;
        manager->promoInProgress = flag == 2;
        manager->marketCode = 2;  // no poll clears the flags meanwhile
        tapContent(3);
        EXPECT_FALSE(opened("StageMapPopup"));
    }
}

// The function needs no town, so the cases call it directly.
TEST_F(TownTouches, CollisionTakesACornerInsideWithEdgesIncluded) {
    const ScrollRect area{10, 10, 20, 20};
    struct Case {
        ScrollRect probe;
        bool hits;
    };
    // The area runs from 10 to 30 on both axes. A probe at 30,30 touches the far edge and hits,
    // and one at 9,9 reaches 10,10 with its far corner and hits; one starting at x 31 misses, as
    // does one that ends at y 6.
    const Case cases[] = {{{10, 10, 1, 1}, true}, {{30, 30, 1, 1}, true},  {{29, 5, 1, 1}, false},
                          {{9, 9, 1, 1}, true},   {{31, 15, 1, 1}, false}, {{0, 0, 5, 5}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.probe.x << "," << c.probe.y);
        EXPECT_EQ(MainScene::collision(area, c.probe), c.hits);
    }
}

}  // namespace
