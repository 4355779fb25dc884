/*
 * Opens the level-up popup over the guild hub and checks what it shows, plays and lets through.
 * The level comes from the game manager and the member limits from a table file that the tests
 * rewrite, so both have to be in place before the popup is created. The light and the flash
 * advance once per frame, which lets the tests step to an exact frame and read them. Closing by OK
 * or the back key leaves 4 in the saved main value, and the tests read it as the sign of a proper
 * close.
 */
#include <string>
#include <vector>

#include "GuildEconomyFixture.h"
#include "engine/scene/Sprite.h"
#include "guild/GuildLvUpPopup.h"
#include "support/EffectsPlayed.h"

namespace guild_test {
namespace {

class GuildLvUpPopupTest : public GuildEconomyTest {
protected:
    // The popup as the donation popup leaves it on its parent after a level rise.
    GuildLvUpPopup* open(int level) {
        // Set before the popup is created, because the tests read its texts without running a
        // frame.
        gm()->guildLevel = level;
        GuildLvUpPopup* popup = GuildLvUpPopup::create();
        if (!popup) return nullptr;
        popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
        popup->setPosition(0.f, 0.f);
        hub->addChild(popup, 100000);
        return popup;
    }
    bool isOpen() const { return h().find<GuildLvUpPopup>() != nullptr; }
};

TEST_F(GuildLvUpPopupTest, ItShowsTheNewLevelAndTheMembersItAdds) {
    struct Case {
        const char* what;
        Json::Value levels;
        int level;
        const char* increase;
    };
    // The first number of a pair is the member limit of that level. The popup shows the step from
    // the level before: 25 - 20 = 5 for level 2 and 32 - 25 = 7 for level 3. Level 1 has nothing
    // before it and shows all 20.
    const Json::Value usual = levels({{20, 1000}, {25, 3000}, {32, 6000}});
    const Case cases[] = {
        {"level 2", usual, 2, "+5"},
        {"level 3", usual, 3, "+7"},
        {"level 1 adds the whole limit", usual, 1, "+20"},
        {"a level the table lacks", usual, 4, "+0"},
        {"no level table", Json::Value("none"), 2, "+0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the level data changes from case to case; the rest of the table stays whole.
        Json::Value root = table();
        root["guildData"]["guildLevelData"] = c.levels;
        writeTable(root);
        GuildLvUpPopup* popup = open(c.level);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->levelText()->getString(), std::to_string(c.level));
        EXPECT_EQ(popup->increaseText()->getString(), c.increase);
        drop(popup);
    }
}

TEST_F(GuildLvUpPopupTest, AMissingOrBrokenFileShowsPlusNothing) {
    for (const char* text : {"", "{ broken"}) {
        SCOPED_TRACE(text);
        writeText(text);
        GuildLvUpPopup* popup = open(2);
        // Unusable data costs only the number; the popup itself must still open.
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->increaseText()->getString(), "+0");
        drop(popup);
    }
}

TEST_F(GuildLvUpPopupTest, OpeningPlaysTheLevelUpSound) {
    // Cleared so that only the sounds of this opening count. The comparison with the whole list
    // also fails if the sound plays twice.
    audio::AudioEngine::getInstance()->getRecording()->clear();
    open(2);
    const std::vector<std::string> played = effectsPlayed();
    EXPECT_EQ(played, std::vector<std::string>{"Sound/lvup.mp3"});
}

TEST_F(GuildLvUpPopupTest, TheLightBreathesAndTheFlashFadesFrameByFrame) {
    GuildLvUpPopup* popup = open(2);
    ASSERT_NE(popup, nullptr);
    struct Frame {
        int after;  // frames since it was added
        float scale;
        int flash;
    };
    // Down by 0.005 a frame; the frame that reaches 0.9 turns and already goes up (0.905), up
    // to 1.0 at frame 39, down again from frame 40. The flash loses 10 a frame: gone at 26.
    const Frame frames[] = {{1, 0.995f, 245}, {2, 0.99f, 235}, {10, 0.95f, 155}, {19, 0.905f, 65},
                            {20, 0.905f, 55}, {21, 0.91f, 45}, {25, 0.93f, 5},   {26, 0.935f, 0},
                            {38, 0.995f, 0},  {39, 1.f, 0},    {40, 0.995f, 0},  {41, 0.99f, 0}};
    int done = 0;
    for (const Frame& f : frames) {
        // The frames in the table count from the opening, so only the difference to the last stop
        // is run.
        h().step(f.after - done);
        done = f.after;
        SCOPED_TRACE(f.after);
        // The scale is a sum of many small float steps, hence the tolerance. The flash is a whole
        // number and has to match exactly: after 5 at frame 25 it stops at 0 and does not go
        // below.
        EXPECT_NEAR(popup->lightSprite()->getScale(), f.scale, 1e-4);
        EXPECT_EQ(popup->flashSprite()->getOpacity(), f.flash);
    }
}

TEST_F(GuildLvUpPopupTest, OkClosesOnlyForAPressThatBeganOnIt) {
    struct Case {
        const char* what;
        std::vector<engine::Vec2> path;  // down, moves, up
        bool closes;
        bool coverAfterMoves;
    };
    const engine::Vec2 inside(640.f, 180.f);
    const engine::Vec2 outside(300.f, 400.f);
    // The corner cases put the edges of OK at 539 to 742 across and 146 to 221 up, edges included.
    // Leaving and coming back keeps a press alive, while one that began outside never lights the
    // cover, even when it moves onto OK.
    const Case cases[] = {
        {"a tap on OK", {inside, inside}, true, true},
        {"began outside, ended inside", {outside, inside, inside}, false, false},
        {"began inside, left and came back", {inside, outside, inside, inside}, true, true},
        {"began inside, ended outside", {inside, outside, outside}, false, false},
        {"the corner at (539, 146)", {{539.f, 146.f}, {539.f, 146.f}}, true, true},
        {"the corner at (742, 221)", {{742.f, 221.f}, {742.f, 221.f}}, true, true},
        {"just past the edge", {{743.f, 180.f}, {743.f, 180.f}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A closing case leaves 4 behind, so the value is reset before each round.
        save.setmainvaluenew(0);
        GuildLvUpPopup* popup = open(2);
        h().step();
        h().touchDown(c.path.front().x, c.path.front().y);
        // The first and last points are the press and the release; a path of two points has no
        // moves.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) h().touchMove(c.path[i].x, c.path[i].y);
        EXPECT_EQ(popup->okCoverSprite()->isVisible(), c.coverAfterMoves);
        h().touchUp(c.path.back().x, c.path.back().y);
        h().step();
        EXPECT_EQ(isOpen(), !c.closes);
        EXPECT_EQ(save.getmainvaluenew(), c.closes ? 4 : 0);
        if (!c.closes) {
            EXPECT_FALSE(popup->okCoverSprite()->isVisible());
        }
        // After a close the popup is already gone, so its pointer must not be handed on.
        drop(c.closes ? nullptr : popup);
    }
}

TEST_F(GuildLvUpPopupTest, TheBackKeyClosesOnceItsGuardIsDown) {
    open(2);
    h().step();
    // With the guard at 2 the first key press does nothing. Two frames later the guard is down and
    // the second press closes the popup, which leaves the guard at 3 against the next press.
    save.setbackbuttoncnt(2);
    h().backKey();
    EXPECT_TRUE(isOpen());
    h().step(2);
    h().backKey();
    h().step();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(save.getmainvaluenew(), 4);
    EXPECT_EQ(save.getbackbuttoncnt(), 3);
}

TEST_F(GuildLvUpPopupTest, TouchesNeverReachTheScreenBelow) {
    int reached = 0;
    auto* below = engine::EventListenerTouchOneByOne::create();
    // Returning true would claim the touch for the hub, so a popup that let one through would show
    // up in the count.
    below->onTouchBegan = [&reached](engine::Touch*, engine::Event*) {
        ++reached;
        return true;
    };
    hub->getEventDispatcher()->addEventListenerWithSceneGraphPriority(below, hub);
    open(2);
    h().step();
    // Both points lie outside OK, so the popup has to swallow the touches without closing.
    h().touch(100.f, 600.f);
    h().touch(1200.f, 50.f);
    EXPECT_EQ(reached, 0);
    EXPECT_TRUE(isOpen());
}

}  // namespace
}  // namespace guild_test
