// The world war's result and end summary as the hub opens them: the sound as they open, the rest
// made hidden over the frames after, then shown whole.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guild/GuildDollResultPopup.h"
#include "guild/GuildDollVsEndPopup.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "guild/WorldWarFixture.h"
#include "ui/RQMenuItem.h"

namespace worldwar_test {
namespace {

class GuildWarPopupSteps : public WorldWarTest {
protected:
    void SetUp() override {
        WorldWarTest::SetUp();
        gm()->worldGuildState = 2;
        gm()->worldGuildResultPoint = 35;
        gm()->worldGuildMyDamage = 7;
        gm()->worldGuildGuildDamage = 8;
        savedata.setgameovercnt(1);
    }
    // Every label's text under the node, in tree order (none without the node).
    std::vector<std::string> textsUnder(const engine::Node* root) const {
        std::vector<std::string> out;
        if (!root) return out;
        for (engine::Label* label : h().findAllOf<engine::Label>(root)) out.push_back(label->getString());
        return out;
    }
    // The file names of the pictures under the node from "GuildScene/world/".
    std::vector<std::string> worldPictures(const engine::Node* root) const {
        std::vector<std::string> out;
        if (!root) return out;
        for (engine::Sprite* sprite : h().findAllOf<engine::Sprite>(root)) {
            const std::string path = sprite->getTexture() ? sprite->getTexture()->getPath() : "";
            if (path.rfind("GuildScene/world/", 0) == 0) out.push_back(path.substr(17));
        }
        return out;
    }
};

TEST_F(GuildWarPopupSteps, TheResultShowsWholeOnTheThirdFrameWithTheTextsOfAWholeOne) {
    using Names = std::vector<std::string>;
    // State 2 is the lost form.
    const Names pictures = {"bg_gray.png",  "lose.png",  "lose_txt.png", "lose_line.png",
                            "lose2.png", "guildPointIconIcon.png"};
    const Names texts = {"35", "globalstr2092"};
    struct Frame {
        bool shown;
        Names pictures;
        Names texts;
    };
    // The first frame after it opens is left to the hub's chat window.
    const Frame frames[] = {{false, {}, {}}, {false, {}, {}}, {false, pictures, {}}, {true, pictures, texts}};
    clearSounds();
    GuildDollResultPopup* popup = GuildDollResultPopup::openInStepsOn(hub);
    ASSERT_NE(popup, nullptr);
    // Its sound plays as it opens, before any frame, and only then.
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Sound/lose.mp3"});
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        if (i > 0) h().step();
        EXPECT_EQ(popup->isVisible(), frames[i].shown);
        EXPECT_EQ(popup->isBuilt(), frames[i].shown);
        const engine::Node* ground = popup->getChildByTag(GuildDollResultPopup::kBackgroundTag);
        EXPECT_THAT(worldPictures(ground), ::testing::UnorderedElementsAreArray(frames[i].pictures));
        EXPECT_EQ(textsUnder(ground), frames[i].texts);
    }
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Sound/lose.mp3"});
    dismiss(popup);

    GuildDollResultPopup* atOnce = open<GuildDollResultPopup>();
    const engine::Node* ground = atOnce->getChildByTag(GuildDollResultPopup::kBackgroundTag);
    EXPECT_THAT(worldPictures(ground), ::testing::UnorderedElementsAreArray(pictures));
    EXPECT_EQ(textsUnder(ground), texts);
}

TEST_F(GuildWarPopupSteps, InputWhileTheResultIsHiddenActsAsOnTheWholeResult) {
    struct Case {
        const char* name;
        bool backKey;
        int clicks;  // button sounds: two for a touch, one for the back key
    };
    for (const Case& c : {Case{"touch", false, 2}, Case{"back key", true, 1}}) {
        SCOPED_TRACE(c.name);
        savedata.setbackbuttoncnt(0);
        GuildDollResultPopup* popup = GuildDollResultPopup::openInStepsOn(hub);
        ASSERT_NE(popup, nullptr);
        clearSounds();
        if (c.backKey) {
            h().backKey();
        } else {
            h().touch(30.f, 700.f);
        }
        h().step();
        EXPECT_EQ(h().find<GuildDollResultPopup>(), nullptr);
        EXPECT_EQ(played("Sound/normalbutton.mp3"), static_cast<std::size_t>(c.clicks));
        EXPECT_EQ(savedata.getbackbuttoncnt(), 3);
    }
}

TEST_F(GuildWarPopupSteps, TheEndSummaryShowsItsPointsFirstThenItsBlocksAndButton) {
    struct Frame {
        bool shown;
        bool points;  // the title and the points on the gear frame
        bool blocks;  // the damage blocks and the close button
    };
    // The first frame after it opens is left to the hub's chat window.
    const Frame frames[] = {{false, false, false}, {false, false, false}, {false, true, false}, {true, true, true}};
    clearSounds();
    GuildDollVsEndPopup* popup = GuildDollVsEndPopup::openInStepsOn(hub);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Sound/win.mp3"});
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        if (i > 0) h().step();
        EXPECT_EQ(popup->isVisible(), frames[i].shown);
        EXPECT_EQ(popup->isBuilt(), frames[i].shown);
        EXPECT_EQ(labelReading("globalstr2120", popup) != nullptr, frames[i].points);
        EXPECT_EQ(labelReading("+35", popup) != nullptr, frames[i].points);
        EXPECT_EQ(labelReading("globalstr2124 : 7\nglobalstr2125 : 8", popup) != nullptr, frames[i].blocks);
        EXPECT_EQ(h().find<RQMenuItem>(popup) != nullptr, frames[i].blocks);
    }
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Sound/win.mp3"});
    const std::vector<std::string> inSteps = textsUnder(popup);
    dismiss(popup);
    GuildDollVsEndPopup* atOnce = open<GuildDollVsEndPopup>();
    EXPECT_EQ(textsUnder(atOnce), inSteps);
}

TEST_F(GuildWarPopupSteps, ATouchWhileTheEndSummaryIsHiddenMakesItWholeAndReachesNothingElse) {
    GuildDollVsEndPopup* popup = GuildDollVsEndPopup::openInStepsOn(hub);
    ASSERT_NE(popup, nullptr);
    clearSounds();
    h().touch(640.f + offset(), 360.f);
    EXPECT_TRUE(popup->isBuilt());
    EXPECT_TRUE(popup->isVisible());
    h().step();
    EXPECT_EQ(h().find<GuildDollVsEndPopup>(), popup);
    EXPECT_EQ(played("Sound/normalbutton.mp3"), 0u);
    // The whole summary's button closes it.
    tap(h().find<RQMenuItem>(popup));
    EXPECT_EQ(h().find<GuildDollVsEndPopup>(), nullptr);
}

}  // namespace
}  // namespace worldwar_test
