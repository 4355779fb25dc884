// The town's small animations and the tutorial pointers as they run frame by frame.
#include "LobbyTestFixture.h"

namespace {

// Steps the town frame by frame and reads opacity, scale and visibility straight from its sprites.
// Sprites are found by the path of their picture, since the tests hold no other handle on them.
// The tutorial step must be saved before the town is opened, as the pointers are checked against
// the step the town started with. Tests that sample a pulse run a fixed number of frames and keep
// the extremes, while the gold mine test counts frames from the town's entry.
class TownAnimations : public LobbyTestFixture {
public:
    // Sprites without a texture are skipped before the path is compared.
    std::vector<engine::Sprite*> sprites(const std::string& picture) const {
        std::vector<engine::Sprite*> out;
        for (engine::Node* node : h().findAll([&picture](const engine::Node* n) {
                 auto* s = dynamic_cast<const engine::Sprite*>(n);
                 return s && s->getTexture() && s->getTexture()->getPath() == picture;
             })) {
            out.push_back(dynamic_cast<engine::Sprite*>(node));
        }
        return out;
    }
    // Gives the first match, or null when no sprite shows the picture.
    engine::Sprite* sprite(const std::string& picture) const {
        const std::vector<engine::Sprite*> all = sprites(picture);
        return all.empty() ? nullptr : all.front();
    }
};

TEST_F(TownAnimations, TheHellTrainingLightPulsesBetween70And255) {
    openTown();
    engine::Sprite* light = sprite("MainScene/contensani10.png");
    ASSERT_NE(light, nullptr);
    int lowest = 255;
    int highest = 0;
    // Without this lead-in the opacities below 70 from the first rise would be taken as the lowest
    // value.
    h().step(100);  // the first rise from 0
    for (int frame = 0; frame < 200; ++frame) {
        h().step();
        lowest = std::min<int>(lowest, light->getOpacity());
        highest = std::max<int>(highest, light->getOpacity());
    }
    EXPECT_EQ(lowest, 70);
    // The peak may fall up to 3 short of 255, while the low point must be exactly 70.
    EXPECT_GE(highest, 252);
}

TEST_F(TownAnimations, TheGoldMineFramesLightUpOneAfterAnother) {
    // openTown() would run further frames while the town is being built and spoil the count of 54,
    // so only the entry frame is run here.
    enterTown();
    engine::Sprite* first = sprite("MainScene/contensani7-1.png");
    engine::Sprite* second = sprite("MainScene/contensani7-2.png");
    ASSERT_TRUE(first && second);
    int frames = 0;
    bool full = false;
    // The sprite may pass 30 on its way up too, so 30 ends the loop only after 255 has been seen.
    // The limit of 200 stops a run in which that never happens.
    while (frames < 200 && !(full && first->getOpacity() == 30)) {
        h().step();
        ++frames;
        full = full || first->getOpacity() == 255;
    }
    ASSERT_EQ(first->getOpacity(), 30) << "its fall reaches 30";
    EXPECT_EQ(second->getOpacity(), 10) << "the next frame rises in the same frame";
    EXPECT_EQ(frames, 54);
}

TEST_F(TownAnimations, OneLuckyBagFrameBlinksAtATime) {
    openTown();
    const std::vector<engine::Sprite*> frames = {sprite("MainScene/contensani1-1.png"),
                                                 sprite("MainScene/contensani1-2.png"),
                                                 sprite("MainScene/contensani1-3.png")};
    int blinkers = 0;
    for (int frame = 0; frame < 600; ++frame) {
        h().step();
        int lit = 0;
        for (engine::Sprite* s : frames) lit += s->getOpacity() > 0 ? 1 : 0;
        EXPECT_LE(lit, 1);
        // Each picture has its own bit (1, 2, 4), and the bits gather over the whole run.
        blinkers |= (frames[0]->getOpacity() > 0 ? 1 : 0) | (frames[1]->getOpacity() > 0 ? 2 : 0) |
                    (frames[2]->getOpacity() > 0 ? 4 : 0);
    }
    // Clearing the lowest set bit leaves something only if two or more pictures were lit: 5 & 4 is
    // 4, but 2 & 1 is 0.
    EXPECT_GT(blinkers & (blinkers - 1), 0) << "more than one of the frames took its turn";
}

TEST_F(TownAnimations, TutorialPointersLeadToTheStepsContent) {
    struct Case {
        int step;
        bool stageHand;
        bool gachaHand;
        bool barPointer;
        float markX;  // without the wide-screen offset
    };
    // Steps 3 and 12 point at the stage, 7 at the gacha, 10 and 14 at a bar button, and 13 at
    // nothing.
    const Case cases[] = {{3, true, false, false, 0.f},  {12, true, false, false, 0.f}, {7, false, true, false, 0.f},
                          {10, false, false, true, 286.f}, {14, false, false, true, 853.f}, {13, false, false, false, 0.f}};
    for (const float width : {1280.f, 1520.f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "step " << c.step << " width " << width);
            save.settutorialcnt(c.step);
            openTown(width);
            h().step(2);
            const std::vector<engine::Sprite*> hands = sprites("Tutorial/tutorialhand.png");
            ASSERT_EQ(hands.size(), 3u);
            engine::Sprite* markTop = sprite("Tutorial/tutorialone1.png");
            int townHandsShown = 0;
            for (engine::Sprite* hand : hands) {
                // Only hands inside the scrolling town layer count; a hand with another parent is
                // left out even when visible.
                if (hand->getParent() == town->getTownLayer() && hand->isVisible()) ++townHandsShown;
            }
            EXPECT_EQ(townHandsShown, (c.stageHand ? 1 : 0) + (c.gachaHand ? 1 : 0));
            EXPECT_EQ(markTop->isVisible(), c.barPointer);
            if (c.barPointer) {
                // The bar pointer shifts with the window, so step 10 expects 286 plus the current
                // offset.
                EXPECT_FLOAT_EQ(markTop->getPosition().x,
                                c.markX + static_cast<float>(GameManager::getInstance()->winWidthOffset));
            }
        }
    }
}

TEST_F(TownAnimations, TheSkillsPointerGoesOnceTheSkillScreenWasOpened) {
    // The first tap on the skills button waits for the bag page, which needs a whole stored reply
    // instead of the plain success.
    answer("bag", Reply::ok(fixture("bag.json")));
    save.settutorialcnt(14);
    openTown();
    h().step();
    ASSERT_TRUE(sprite("Tutorial/tutorialone1.png")->isVisible());
    tap(barButton(10));
    EXPECT_TRUE(finishWaits());
    // The screen opened after the bag; the next opening of the visit puts the pointer away.
    ASSERT_TRUE(opened("SkillUpgradePopup"));
    closeOpened("SkillUpgradePopup");
    EXPECT_TRUE(sprite("Tutorial/tutorialone1.png")->isVisible());
    tap(barButton(10));
    // One frame is enough this time, where the first opening had to wait for the server.
    h().step();
    ASSERT_TRUE(opened("SkillUpgradePopup"));
    closeOpened("SkillUpgradePopup");
    EXPECT_FALSE(sprite("Tutorial/tutorialone1.png")->isVisible());
}

TEST_F(TownAnimations, TheTutorialMarksBreatheBetween08And1) {
    save.settutorialcnt(3);
    openTown();
    engine::Sprite* mark = sprite("Tutorial/tutorialone2.png");
    // Both start values lie outside the 0.8 to 1 range, so the first frame replaces them.
    float lowest = 2.f;
    float highest = 0.f;
    for (int frame = 0; frame < 120; ++frame) {
        h().step();
        lowest = std::min(lowest, mark->getScale());
        highest = std::max(highest, mark->getScale());
    }
    EXPECT_NEAR(lowest, 0.8f, 0.008f);
    EXPECT_NEAR(highest, 1.0f, 0.008f);
}

}  // namespace
