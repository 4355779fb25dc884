// The equipment video's card pushed over the town at 1/59 s: the book mark, the fly-in, the turn
// by touch or by the open button, the light, the star glow and the sounds by star, the tutorial's
// hand and hint, the back key, and popping back to the town, which then redraws for the new entry.
#include <algorithm>
#include <string>
#include <vector>

#include "LobbyTestFixture.h"
#include "boot/TutorialHand.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "gear/AdEquipCardScene.h"
#include "support/EffectsPlayed.h"

namespace {

// Each test opens the card through openCard, brings it to a chosen frame, then reads its public
// counters, its sprites, the save and the recorded sounds. Time moves only when a test steps the
// harness, so frame numbers can be checked exactly. In stepcnt, 4 is a landed card still face down
// and 5 is a turned one; most tests must pass through untilLanded before a touch can turn the
// card.
class VideoCard : public LobbyTestFixture {
public:
    // Marks all 175 book entries (5 categories, 7 stars, 5 items) with 2, which opening a card
    // leaves alone. A test about a new entry must therefore first set its own entry back to 0.
    void SetUp() override {
        LobbyTestFixture::SetUp();
        for (int c = 1; c <= 5; ++c) {
            for (int s = 0; s < 7; ++s) {
                for (int i = 0; i < 5; ++i) save.setbooknewonoff(c, s, i, 2);
            }
        }
    }
    // The town, the hand-off of one gear and the card pushed over the town; one frame has run.
    AdEquipCardScene* openCard(int category, int code) {
        // The save values must be in place before the push, since the card takes its category and
        // code from them. A tutorial count matters just as early, so tests set it before calling
        // openCard.
        openTown();
        h().step(2);
        save.setsendenhance(0, code);
        save.setrealtempvalue4(category);
        save.setmainvaluenew(0);
        // Emptied just before the push, so the counts from played cover this card alone and not
        // the town's opening.
        audio::AudioEngine::getInstance()->getRecording()->clear();
        EXPECT_TRUE(AdEquipCardScene::pushOverRunningScene());
        h().step();
        card = dynamic_cast<AdEquipCardScene*>(engine::Director::getInstance()->getRunningScene());
        return card;
    }
    static std::size_t played(const std::string& file) {
        const std::vector<std::string> all = effectsPlayed();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), file));
    }
    static std::string pictureOf(const engine::Sprite* sprite) {
        // A null sprite or one without a texture gives an empty path, so a comparison fails with a
        // readable mismatch instead of a crash.
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
    }
    void tapDesign(float x, float y) {
        // Takes x in design coordinates and adds the window's offset; the frame after the touch
        // lets the scene act on it.
        h().touch(x + static_cast<float>(GameManager::getInstance()->winWidthOffset), y);
        h().step();
    }
    // Frames until the card has landed (the scene's frame count reaches 21).
    void untilLanded() {
        while (card->framecnt < 21) h().step();
    }
    std::string running() const { return engine::Director::getInstance()->getRunningScene()->getTypeName(); }

    // Not owned: the pointer is good only while its scene lives, and each openCard replaces it. It
    // is null if another scene came to the front.
    AdEquipCardScene* card = nullptr;
};

TEST_F(VideoCard, FliesInFromTheTenthFrameAndLandsOnTheTwentyFirst) {
    openCard(2, 12);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(played("Sound/card0.mp3"), 1u);
    engine::Sprite* back = card->getCard().back;
    while (card->framecnt < 9) {
        EXPECT_FALSE(back->isVisible()) << card->framecnt;
        h().step();
    }
    EXPECT_FALSE(back->isVisible());
    h().step();  // frame 10
    EXPECT_TRUE(back->isVisible());
    // The card shrinks as it flies in: 3.75 at frame 10, 1.25 at frame 20 and 1 at frame 21, which
    // averages 0.25 a frame.
    EXPECT_FLOAT_EQ(back->getScaleX(), 3.75f);
    EXPECT_EQ(back->getLocalZOrder(), 6);
    EXPECT_FALSE(h().findByName("openButton", card)->isVisible());
    // Touching the card or the button area before it lands does nothing, nor does the back key.
    tapDesign(640.f, 354.f);
    tapDesign(640.f, 50.f);
    h().backKey();
    EXPECT_EQ(card->cardstate, 2);
    while (card->framecnt < 20) h().step();
    EXPECT_FLOAT_EQ(back->getScaleX(), 1.25f);
    EXPECT_EQ(played("Sound/card1.mp3"), 0u);
    h().step();  // frame 21
    EXPECT_FLOAT_EQ(back->getScaleX(), 1.f);
    EXPECT_EQ(played("Sound/card1.mp3"), 1u);
    EXPECT_EQ(card->stepcnt, 4);
    EXPECT_TRUE(h().findByName("openButton", card)->isVisible());
    EXPECT_TRUE(card->getCard().spin->isVisible());
    EXPECT_EQ(running(), "AdEquipCardScene");
}

// One gear and what its card must show. The code packs star and item as (star - 1) * 5 + item, so
// 13 is star 3, item 3 and 35 is star 7, item 5. The picture's file name puts the item before the
// star, and category 5 reads from folder 8.
struct CodeCase {
    int category;
    int code;
    int star;
    int item;
    const char* picture;
    const char* light;
    const char* sound;
    const char* glow;  // nullptr: no star glow after the turn
};

class VideoCardCodes : public VideoCard, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(VideoCardCodes, TurnWithTheLightSoundAndGlowOfTheirStar) {
    const CodeCase& c = GetParam();
    openCard(c.category, c.code);
    EXPECT_EQ(card->getStar(), c.star);
    EXPECT_EQ(card->getItem(), c.item);
    EXPECT_EQ(pictureOf(card->getCard().picture), c.picture);
    EXPECT_EQ(pictureOf(card->getCard().light), c.light);
    untilLanded();
    tapDesign(640.f, 354.f);
    EXPECT_EQ(card->stepcnt, 5);
    EXPECT_FALSE(card->getCard().back->isVisible());
    EXPECT_EQ(played(c.sound), 1u);
    EXPECT_EQ(played("Sound/normalbutton.mp3"), 0u) << "a touch on the card plays no button sound";
    EXPECT_TRUE(h().findByName("closeButton", card)->isVisible());
    EXPECT_FALSE(h().findByName("openButton", card)->isVisible());
    engine::Sprite* glow = card->getCard().pulse;
    // In these cases stars 1 and 2 have no glow, so the test ends here for them; 3 and 7 go on to
    // the pulse.
    if (!c.glow) {
        EXPECT_FALSE(glow->isVisible());
        return;
    }
    EXPECT_EQ(pictureOf(glow), c.glow);
    EXPECT_TRUE(glow->isVisible());
    // Started at the opposite ends of the range, so the first sample replaces both. The 120 frames
    // must reach both 130 and 255 exactly.
    int lowest = 255;
    int highest = 0;
    for (int f = 0; f < 120; ++f) {
        h().step();
        lowest = std::min<int>(lowest, glow->getOpacity());
        highest = std::max<int>(highest, glow->getOpacity());
    }
    EXPECT_EQ(lowest, 130);
    EXPECT_EQ(highest, 255);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, VideoCardCodes,
    ::testing::Values(CodeCase{2, 5, 1, 5, "Item/2/5-1.png", "Effect/gearlight.png", "Sound/card2.mp3", nullptr},
                      CodeCase{1, 6, 2, 1, "Item/1/1-2.png", "Effect/gearlight.png", "Sound/card2.mp3", nullptr},
                      CodeCase{5, 13, 3, 3, "Item/8/3-3.png", "Effect/gearlight3.png", "Sound/card3.mp3", "Effect/gear3.png"},
                      CodeCase{3, 35, 7, 5, "Item/3/5-7.png", "Effect/gearlight7.png", "Sound/card3.mp3", "Effect/gear7.png"}));

TEST_F(VideoCard, TheOpenButtonTurnsOnlyWhenReleasedInsideItsArea) {
    openCard(4, 2);
    untilLanded();
    auto* open = dynamic_cast<engine::Sprite*>(h().findByName("openButton", card));
    // The press darkens the button, and sliding up to y 150 leaves its area and restores the
    // colour, so the release there counts for nothing.
    h().touchDown(640.f, 50.f);
    EXPECT_EQ(open->getColor(), engine::Color3B(130, 130, 130));
    h().touchMove(640.f, 150.f);
    EXPECT_EQ(open->getColor(), engine::Color3B(255, 255, 255));
    h().touchUp(640.f, 150.f);
    h().step();
    EXPECT_EQ(card->stepcnt, 4) << "still face down";
    tapDesign(700.f, 90.f);
    EXPECT_EQ(card->stepcnt, 5);
    // The button adds its own sound to the turn's, unlike a touch on the card itself.
    EXPECT_EQ(played("Sound/normalbutton.mp3"), 1u);
    EXPECT_EQ(played("Sound/card2.mp3"), 1u);
    // Turned: neither the card nor the area turns it again; the area now closes.
    tapDesign(640.f, 354.f);
    EXPECT_EQ(played("Sound/card2.mp3"), 1u);
}

TEST_F(VideoCard, TheTutorialsHandAndHintShowAtTheTurnAndCycleIn57Frames) {
    save.settutorialcnt(40);
    openCard(1, 1);
    TutorialHand* hint = card->getTutorialHand();
    // The hand exists from the start but stays hidden until the turn.
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getPosition(), engine::Vec2(515.f, 55.f));
    untilLanded();
    EXPECT_FALSE(hint->isVisible());
    tapDesign(640.f, 354.f);
    EXPECT_TRUE(hint->isVisible());
    const engine::Vec2 start = hint->hand()->getPosition();
    const float scale = hint->pulse();
    // After one full cycle of 57 frames both the position and the pulse must be back at their
    // starting values.
    h().step(57);
    EXPECT_EQ(hint->hand()->getPosition(), start);
    EXPECT_FLOAT_EQ(hint->pulse(), scale);

    engine::Director::getInstance()->popScene();
    h().step();
    save.settutorialcnt(999);
    openCard(1, 1);
    EXPECT_EQ(card->getTutorialHand(), nullptr);
    EXPECT_EQ(h().find<TutorialHand>(card), nullptr);
}

TEST_F(VideoCard, ClosingPopsBackToTheTownWhichRedrawsForTheNewEntry) {
    // The book counts stars and items from 0, the category from 1: code 17 is star 4, item 2,
    // hence 3 and 1.
    save.setbooknewonoff(2, 3, 1, 0);  // star 4, item 2: code 17
    save.setnewredonoff(1, 0);
    openCard(2, 17);
    // Checked before the card lands: opening it is enough to enter the gear, without a turn.
    EXPECT_EQ(save.getbooknewonoff(2, 3, 1), 1);
    EXPECT_EQ(save.getnewredonoff(1), 1);
    untilLanded();
    h().backKey();
    h().step();
    EXPECT_EQ(running(), "AdEquipCardScene") << "the back key waits for the turn";
    tapDesign(640.f, 354.f);
    // While this count holds, the back key is ignored even on a turned card; three frames later it
    // works.
    save.setbackbuttoncnt(2);
    h().backKey();
    h().step();
    EXPECT_EQ(running(), "AdEquipCardScene") << "and for the guard";
    h().step(3);
    h().backKey();
    h().step();
    EXPECT_EQ(running(), "MainScene");
    // Compares the object itself, since a newly built town would have the same type name.
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), town);
    h().step(2);
    EXPECT_EQ(save.getmainvaluenew(), 0) << "the town acted on it";
    // The book button's red dot shows the new entry.
    engine::Node* bookButton = barButton(7);
    ASSERT_NE(bookButton, nullptr);
    bool dot = false;
    for (engine::Node* child : bookButton->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        dot = dot || (sprite && pictureOf(sprite) == "MainScene/newred.png" && sprite->isVisible());
    }
    EXPECT_TRUE(dot);
}

TEST_F(VideoCard, AnEntryTheBookHoldsStaysAsItIs) {
    for (int flag : {1, 2}) {
        SCOPED_TRACE(flag);
        // Code 5 is star 1, item 5, so the entry is 0, 4. Neither flag may change, and the red
        // dot's flag must stay 0.
        save.setbooknewonoff(3, 0, 4, flag);
        save.setnewredonoff(1, 0);
        openCard(3, 5);
        EXPECT_EQ(save.getbooknewonoff(3, 0, 4), flag);
        EXPECT_EQ(save.getnewredonoff(1), 0);
        EXPECT_NE(save.getmainvaluenew(), 9);
        engine::Director::getInstance()->popScene();
        h().step();
    }
}

}  // namespace
