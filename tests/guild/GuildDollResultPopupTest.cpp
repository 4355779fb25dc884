/*
 * Checks the popup that shows a win or a loss: the pictures and sound it picks, the points it
 * prints, the ways it closes and its blinking hint. The outcome is read from GameManager, so each
 * test sets it before opening. Played sounds gather in one log, which the tests empty just before
 * the action whose sounds they compare.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "guild/GuildDollResultPopup.h"
#include "guild/WorldWarFixture.h"

namespace worldwar_test {
namespace {

class GuildDollResultPopupTest : public WorldWarTest {
protected:
    GuildDollResultPopup* popup() const { return h().find<GuildDollResultPopup>(); }
    std::vector<std::string> outcomePictures() const {
        std::vector<std::string> out;
        for (engine::Sprite* sprite : h().findAllOf<engine::Sprite>(popup())) {
            const std::string path = sprite->getTexture() ? sprite->getTexture()->getPath() : "";
            // Keeps the pictures that depend on the outcome and leaves out icons and the grey
            // background, which are not part of the comparison. The prefix is 17 characters long,
            // so "GuildScene/world/win.png" is stored as "win.png".
            if (path.rfind("GuildScene/world/", 0) == 0 && path.find("Icon") == std::string::npos &&
                path.find("bg_gray") == std::string::npos)
                out.push_back(path.substr(17));
        }
        return out;
    }
};

TEST_F(GuildDollResultPopupTest, TheOutcomeChoosesItsFormAndSoundAndThePointsShowAsTheyAre) {
    struct Case {
        int win;
        int points;
        const char* sound;
        std::vector<std::string> pictures;
        const char* pointsText;
    };
    const std::vector<std::string> won = {"win.png", "win_txt.png", "win_line.png", "win2.png"};
    const std::vector<std::string> lost = {"lose.png", "lose_txt.png", "lose_line.png", "lose2.png"};
    // State 2 takes the losing form, while 3 gets the winning one just as 1 does. Points are
    // printed plainly: -5 keeps its sign and 2000000000 gets no separators, unlike the values on
    // the doll panel.
    const Case cases[] = {
        {1, 120, "Sound/win.mp3", won, "120"},
        {2, 0, "Sound/lose.mp3", lost, "0"},
        {3, -5, "Sound/win.mp3", won, "-5"},
        {1, 2000000000, "Sound/win.mp3", won, "2000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.win);
        // The sound plays as the popup opens, so the log is emptied first; the exact comparison
        // below would otherwise also see sounds from the previous case.
        clearSounds();
        gm()->worldGuildState = c.win;
        gm()->worldGuildResultPoint = c.points;
        GuildDollResultPopup* shown = open<GuildDollResultPopup>();
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{c.sound});
        // The order of the sprites is left free, but a missing picture or one from the other form
        // fails.
        EXPECT_THAT(outcomePictures(), ::testing::UnorderedElementsAreArray(c.pictures));
        EXPECT_NE(labelReading(c.pointsText, shown), nullptr);
        EXPECT_EQ(gm()->worldGuildResultPoint, c.points);
        dismiss(shown);
    }
}

TEST_F(GuildDollResultPopupTest, ATouchEndingAnywhereClosesWithTwoSoundsTheBackKeyOnlyAtGuardZeroWithOne) {
    gm()->worldGuildState = 1;
    open<GuildDollResultPopup>();
    // A guard of 2 would hold off the back key, yet the touch still closes the popup, and closing
    // then sets the guard to 3.
    savedata.setbackbuttoncnt(2);
    clearSounds();
    h().touch(30.f, 700.f);
    h().step();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(played("Sound/normalbutton.mp3"), 2u);
    EXPECT_EQ(savedata.getbackbuttoncnt(), 3);
    EXPECT_EQ(savedata.getalarmcnt(), 9999);

    open<GuildDollResultPopup>();
    clearSounds();
    expectBackKeyOnlyAtGuardZero<GuildDollResultPopup>();
    EXPECT_EQ(played("Sound/normalbutton.mp3"), 1u);
}

TEST_F(GuildDollResultPopupTest, TheHintBlinksEveryOnePointSixSecondsAndARebuildReplaysTheSound) {
    gm()->worldGuildState = 2;
    GuildDollResultPopup* shown = open<GuildDollResultPopup>();
    engine::Label* hint = labelReading("globalstr2092", shown);
    ASSERT_NE(hint, nullptr);
    // The three checks fall 0.85, 1.5 and 2.4 seconds after opening. The low points near 0.8 and
    // 2.4 are one cycle of 1.6 apart, with full opacity between them; the limit of 20 allows for a
    // frame that misses the exact minimum.
    h().stepSeconds(0.85f);
    EXPECT_LT(hint->getOpacity(), 20);
    h().stepSeconds(0.65f);
    EXPECT_EQ(hint->getOpacity(), 255);
    h().stepSeconds(0.9f);
    EXPECT_LT(hint->getOpacity(), 20);

    // Drops the sound of the opening, so the one found afterwards comes from the rebuild.
    clearSounds();
    shown->createUI();
    h().step();
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Sound/lose.mp3"});
    // All children are counted, since an old background left beside the new one would escape a
    // lookup by tag.
    int backgrounds = 0;
    for (engine::Node* child : shown->getChildren())
        if (child->getTag() == GuildDollResultPopup::kBackgroundTag) ++backgrounds;
    EXPECT_EQ(backgrounds, 1);
}

}  // namespace
}  // namespace worldwar_test
