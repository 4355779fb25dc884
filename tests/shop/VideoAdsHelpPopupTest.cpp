/*
 * Checks two help popups that list the reward steps of watched videos, one for the daily count and
 * one for the gear count. The fixture opens a window, and its template helper puts either popup
 * into the scene and runs a frame before the labels are read. The counts come from GameManager, so
 * a test sets them before it opens a popup. The tests cover the count and next step, the rewards,
 * the text widths in two languages, and both ways of closing.
 */
#include <gtest/gtest.h>

#include "RewardsTestFixture.h"
#include "engine/Engine.h"
#include "shop/VideoAdsEquipHelpPopup.h"
#include "shop/VideoAdsHelpPopup.h"
#include "support/UnreadableTexts.h"

namespace {

class VideoHelp : public RewardsTestFixture {
public:
    void SetUp() override {
        RewardsTestFixture::SetUp();
        openWindow();
    }
    // The scene holds the popup from here on, so the returned pointer must not be used once the
    // popup has been closed or removed.
    template <class Popup>
    Popup* open() {
        Popup* popup = Popup::create();
        popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
        h().scene()->addChild(popup, 99999);
        h().step();
        return popup;
    }
};

TEST_F(VideoHelp, TheCountAndTheNextStepOfEachCycle) {
    struct Case {
        bool equip;
        int watched;
        const char* count;
        const char* next;
    };
    // The next step is the watched count modulo the cycle length, plus one. The cycle is 10 for
    // the daily videos and 3 for gear: 9 gives 9 % 10 + 1 = 10, while 10 and 20 wrap round to 1.
    const Case cases[] = {
        {false, 0, "0 of 20", "next 1"}, {false, 9, "9 of 20", "next 10"}, {false, 10, "10 of 20", "next 1"},
        {false, 20, "20 of 20", "next 1"}, {true, 2, "2 of 3", "next 3"},  {true, 3, "3 of 3", "next 1"},
    };
    GameManager* manager = GameManager::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.equip << " " << c.watched);
        VideoHelpPopupBase* popup = nullptr;
        if (c.equip) {
            manager->dailyEquipVideoCount = c.watched;
            popup = open<VideoAdsEquipHelpPopup>();
        } else {
            manager->dailyVideoCount = c.watched;
            popup = open<VideoAdsHelpPopup>();
        }
        EXPECT_EQ(popup->getCountLabel()->getString(), c.count);
        EXPECT_EQ(popup->getNextLabel()->getString(), c.next);
        // Takes this case's popup away so that the next one opens over an empty scene.
        popup->removeFromParent();
    }
}

TEST_F(VideoHelp, TheStepsAndTheirRewards) {
    VideoAdsHelpPopup* ads = open<VideoAdsHelpPopup>();
    const char* rewards[10] = {"dia 4", "dia 5", "dia 5", "dia 7", "tickets 5",
                               "dia 8", "dia 8", "dia 10", "dia 10", "tickets 8"};
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(ads->getStepNumber(k)->getString(), "step " + std::to_string(k + 1));
        EXPECT_EQ(ads->getStepReward(k)->getString(), rewards[k]);
    }
    // Steps 5 and 10 give tickets, the other eight dia. The pictures are counted before the gear
    // popup opens, so that nothing it draws can change the totals.
    EXPECT_EQ(h().drawnWithTexture("res/ticketbutton.png").size(), 2u);
    EXPECT_EQ(h().drawnWithTexture("res/diabutton.png").size(), 8u);

    VideoAdsEquipHelpPopup* equip = open<VideoAdsEquipHelpPopup>();
    const char* ranges[3] = {"1 to 2", "1 to 2", "2 to 3"};
    for (int k = 0; k < 3; ++k) EXPECT_EQ(equip->getStepReward(k)->getString(), ranges[k]);
    // Gear has steps 0 to 2; an index past the last gives null.
    EXPECT_EQ(equip->getStepReward(3), nullptr);
}

// The gear's steps stand in boxes 130 wide, 140 apart: each step's range fits its box in both
// languages, none into its neighbour's.
TEST_F(VideoHelp, TheGearStepsRangesFitTheirBoxes) {
    useGameTexts({{"globalstr1420", "Step %d", "%d단계"}, {"globalstr1617", "Gear of steps %d to %d", "%d~%d 단계 장비"}});
    for (const TextLanguage& language : kTextLanguages) {
        SCOPED_TRACE(language.name);
        // Set before the popup opens, so its texts are made in this language.
        GameManager::getInstance()->language = language.code;
        VideoAdsEquipHelpPopup* equip = open<VideoAdsEquipHelpPopup>();
        EXPECT_EQ(unreadableTexts(h()), std::vector<std::string>());
        for (int k = 0; k < 3; ++k) EXPECT_LE(equip->getStepReward(k)->getContentSize().width, 130.f);
        equip->removeFromParent();
    }
}

// OK clears a showing banner; the back key leaves the banner values and raises the guard so
// that the town does not take the same key release.
TEST_F(VideoHelp, OkAndTheBackKeyClose) {
    VideoAdsHelpPopup* ads = open<VideoAdsHelpPopup>();
    save.setalarmcnt(70);
    const engine::Vec2 ok = worldCentre(ads->getOkButton());
    engine::Label* caption = h().find<engine::Label>(ads->getOkButton());
    h().touchDown(ok.x, ok.y);
    EXPECT_EQ(caption->getColor().r, 130);
    // Sliding 200 up leaves the button: the caption returns to full brightness, and a release out
    // there must not close the popup.
    h().touchMove(ok.x, ok.y + 200.f);
    EXPECT_EQ(caption->getColor().r, 255);
    h().touchUp(ok.x, ok.y + 200.f);
    h().step();
    ASSERT_NE(h().find<VideoAdsHelpPopup>(), nullptr);
    tap(ads->getOkButton());
    h().step();
    EXPECT_EQ(h().find<VideoAdsHelpPopup>(), nullptr);
    // 9999 is the value left once the banner is cleared; the back key below must leave 70
    // standing.
    EXPECT_EQ(save.getalarmcnt(), 9999);

    open<VideoAdsEquipHelpPopup>();
    save.setalarmcnt(70);
    h().backKey();
    h().step();
    EXPECT_EQ(h().find<VideoAdsEquipHelpPopup>(), nullptr);
    EXPECT_EQ(save.getalarmcnt(), 70);
    EXPECT_GE(save.getbackbuttoncnt(), 2);
}

}  // namespace
