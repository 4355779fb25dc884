/*
 * Drives the material popup as a player would: each test writes the stored progress values, opens
 * the layer and reads its panel, or sends it touches and keys. The popup shows the bag counts of a
 * stage's material for the stored chapter and, where there is one, the next. Its pictures and
 * counts are found by tag, and bag entry i holds 100 + i, so a count tells which entry was read.
 * Closing depends on the tutorial counter, and a callback shared through a static setter brings
 * the parent's hidden nodes back after a touch on the close area.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTestFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "ui/AlarmPopup.h"
#include "ui/ChangeItemLayer.h"

namespace {

class ChangeItemLayerTest : public UiTestFixture {
protected:
    void SetUp() override {
        UiTestFixture::SetUp();
        GameManager::getInstance()->winWidthOffset = 0;
        save.settutorialcnt(999);
        // These three values are what the layer is opened for: difficulty, chapter and stage, in
        // that order. Tests that need others overwrite them before open().
        save.setnormalstrongcnt(1);
        save.setrealtempvalue8(2);
        save.setrealtempvalue9(4);
        for (int i = 0; i < 40; ++i) save.setbagvalue(i, 100 + i);
    }
    void TearDown() override {
        // The callback is static and would outlive the test. The back key test installs one that
        // reports a failure, so it must not stay for the next test.
        ChangeItemLayer::setStageDetailRestore({});
        UiTestFixture::TearDown();
    }

    // Without a parent the layer goes on the scene. The returned reference keeps the layer alive
    // once it has left its parent, so tests can still ask for getParent() after a close.
    engine::RefPtr<ChangeItemLayer> open(engine::Node* parent = nullptr) {
        ChangeItemLayer* layer = ChangeItemLayer::create();
        (parent ? parent : scene)->addChild(layer, 99999);
        return layer;
    }
    // Tag 10 is used at two levels: on the layer it is the panel, on the panel it is the first
    // picture. Lookups for pictures and counts therefore have to start from the panel.
    static engine::Node* panelOf(ChangeItemLayer* layer) { return layer->getChildByTag(10); }
    // Gives an empty string when the tag is absent or is no sprite, which lets a test table write
    // "no second material" as "".
    static std::string picture(engine::Node* panel, int tag) {
        auto* sprite = dynamic_cast<engine::Sprite*>(panel->getChildByTag(tag));
        return sprite ? sprite->getTexture()->getPath() : std::string();
    }
    static std::string count(engine::Node* panel, int tag) {
        auto* label = dynamic_cast<engine::Label*>(panel->getChildByTag(tag));
        return label ? label->getString() : std::string();
    }
};

TEST_F(ChangeItemLayerTest, ShowsTheSlotsMaterialInThisChapterAndTheNext) {
    auto layer = open();
    engine::Node* panel = panelOf(layer.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), 1);
    EXPECT_EQ(panel->getPosition(), engine::Vec2(381.f, 136.f));
    EXPECT_EQ(panel->getAnchorPoint(), engine::Vec2(0.f, 0.f));

    // Stage 4 is slot 4 unchanged: chapter 2 reads bag entry 8, chapter 3 entry 13.
    EXPECT_EQ(picture(panel, 10), "Item/5/2-4.png");
    EXPECT_EQ(count(panel, 100), "108");
    EXPECT_EQ(picture(panel, 20), "Item/5/3-4.png");
    EXPECT_EQ(count(panel, 200), "113");

    engine::Node* first = panel->getChildByTag(10);
    auto* firstCount = dynamic_cast<engine::Label*>(panel->getChildByTag(100));
    engine::Node* second = panel->getChildByTag(20);
    EXPECT_EQ(first->getAnchorPoint(), engine::Vec2(0.f, 1.f));
    EXPECT_EQ(first->getPosition(), engine::Vec2(0.f, 530.f));
    EXPECT_EQ(firstCount->getPosition(), engine::Vec2(first->getContentSize().width + 10.f, 530.f));
    EXPECT_EQ(firstCount->getTextColor(), engine::Color4B(255, 0, 0, 255));
    EXPECT_EQ(firstCount->getDimensions(), engine::Size(560.f, 150.f));
    EXPECT_EQ(firstCount->getVerticalAlignment(), engine::TextVAlignment::CENTER);
    // The second picture is placed from the first one's width plus 100, not from the width of the
    // first count, so a longer number does not move it.
    EXPECT_EQ(second->getPosition(), engine::Vec2(first->getContentSize().width + 100.f, 530.f));
    EXPECT_EQ(panel->getChildByTag(200)->getPosition(),
              engine::Vec2(second->getPositionX() + second->getContentSize().width + 10.f, 530.f));
}

// The entry read is (chapter - 1) * 5 + slot - 1. Chapter 3, stage 10: slot 5, so 10 + 4 = entry
// 14 and "114"; the next chapter is 5 further, "119". Chapter 0, stage 1 gives -5, which shows as
// "0".
TEST_F(ChangeItemLayerTest, PicturesAndCountsByDifficultyChapterAndStage) {
    struct Case {
        int difficulty, chapter, stage;
        const char* firstPicture;
        const char* firstCount;
        const char* secondPicture;  // empty: one material only
        const char* secondCount;
    };
    // Difficulty 1 takes its pictures from folder 5 and difficulty 2 from folder 7; the row with
    // difficulty 3 expects picture 1-1 twice.
    const Case cases[] = {
        {1, 1, 1, "Item/5/1-1.png", "100", "Item/5/2-1.png", "105"},
        {2, 3, 10, "Item/7/3-5.png", "114", "Item/7/4-5.png", "119"},
        {3, 4, 7, "Item/5/1-1.png", "118", "Item/5/1-1.png", "123"},  // counts still follow the chapter
        {1, 7, 5, "Item/5/7-3.png", "132", "", ""},                   // the last chapter has no next one
        {1, 1, 6, "Item/5/1-6.png", "105", "Item/5/2-6.png", "110"},  // slot 6 reads the next chapter's first
        {1, 6, 9, "Item/5/6-9.png", "133", "Item/5/7-9.png", "0"},    // entry 38 is past the bag
        {1, 7, 8, "Item/5/7-8.png", "0", "", ""},                     // entry 37 is past the bag
        {1, 0, 1, "Item/5/0-1.png", "0", "Item/5/1-1.png", "100"},    // no chapter 0
    };
    for (const Case& c : cases) {
        // Set before open(), because the pictures and counts are checked with no frame run in
        // between.
        save.setnormalstrongcnt(c.difficulty);
        save.setrealtempvalue8(c.chapter);
        save.setrealtempvalue9(c.stage);
        auto layer = open();
        engine::Node* panel = panelOf(layer.get());
        const std::string what = std::to_string(c.difficulty) + "/" + std::to_string(c.chapter) + "/" +
                                 std::to_string(c.stage);
        EXPECT_EQ(picture(panel, 10), c.firstPicture) << what;
        EXPECT_EQ(count(panel, 100), c.firstCount) << what;
        EXPECT_EQ(picture(panel, 20), c.secondPicture) << what;
        EXPECT_EQ(count(panel, 200), c.secondCount) << what;
        layer->removeFromParent();
    }
}

// Stages 3, 5, 7 and 10 become slots 2, 3, 4 and 5; the other numbers here, 0 and 11 included,
// come back unchanged. Two stages can share a slot: 2 and 3 both give 2, 4 and 7 both give 4.
TEST_F(ChangeItemLayerTest, StagesMapToTheirMaterialSlots) {
    const int slots[] = {0, 1, 2, 2, 4, 3, 6, 4, 8, 9, 5, 11};
    for (int stage = 0; stage <= 11; ++stage) {
        EXPECT_EQ(ChangeItemLayer::slotOfStage(stage), slots[stage]) << stage;
    }
}

TEST_F(ChangeItemLayerTest, TheWideScreenMovesThePanel) {
    GameManager::getInstance()->winWidthOffset = 120;
    auto layer = open();
    EXPECT_EQ(panelOf(layer.get())->getPosition(), engine::Vec2(501.f, 136.f));
    harness().step();
    // Relative to the panel this is 419, 522, the corner of the close area opposite the one
    // touched in the close test.
    harness().touch(120.f + 381.f + 419.f, 136.f + 522.f);
    EXPECT_EQ(layer->getParent(), nullptr);
}

// A stage detail popup of the test's own: its panel, text and tag-100 child were hidden.
class FakeStageDetail : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(FakeStageDetail)
    bool init() override {
        if (!Layer::init()) return false;
        panel = engine::Sprite::create("Popup/stagetouchpopup.png");
        addChild(panel, 1);
        text = engine::Label::createWithTTF("stage", "fonts/nicknamefont.otf", 20.f);
        addChild(text, 3);
        extra = engine::Node::create();
        addChild(extra, 2, 100);
        // Hidden from the start, so finding them visible later shows that the restore callback
        // ran.
        for (engine::Node* node : std::initializer_list<engine::Node*>{panel, text, extra}) node->setVisible(false);
        return true;
    }
    engine::Sprite* panel = nullptr;
    engine::Label* text = nullptr;
    engine::Node* extra = nullptr;
};

// Receives the parent of the closing layer and returns false for one that is not the fake popup,
// leaving it untouched.
bool restoreFake(engine::Node* parent) {
    auto* detail = dynamic_cast<FakeStageDetail*>(parent);
    if (!detail) return false;
    detail->panel->setVisible(true);
    if (engine::Node* extra = detail->getChildByTag(100)) extra->setVisible(true);
    detail->text->setVisible(true);
    return true;
}

TEST_F(ChangeItemLayerTest, TheCloseAreaClosesAfterTheTutorialAndShowsTheStageDetailAgain) {
    ChangeItemLayer::setStageDetailRestore(restoreFake);
    FakeStageDetail* detail = FakeStageDetail::create();
    scene->addChild(detail, 99999);
    auto layer = open(detail);
    harness().step();
    // Cleared after opening, so the list checked below holds just what the touches played: nothing
    // for the three misses, one button sound for the hit.
    audioRecording().clear();

    harness().touch(381.f + 560.f, 136.f + 400.f);  // one point right of the area
    harness().touch(381.f + 418.f, 136.f + 400.f);  // one point left of it
    harness().touch(381.f + 500.f, 136.f + 381.f);  // below it
    EXPECT_EQ(layer->getParent(), detail);
    harness().touch(381.f + 559.f, 136.f + 382.f);  // its corner, inside
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Sound/normalbutton.mp3"});
    EXPECT_TRUE(detail->panel->isVisible());
    EXPECT_TRUE(detail->text->isVisible());
    EXPECT_TRUE(detail->extra->isVisible());
}

TEST_F(ChangeItemLayerTest, DuringTheTutorialTheCloseAreaRaisesKindSixtyFive) {
    save.settutorialcnt(12);
    auto layer = open();
    harness().step();
    harness().touch(381.f + 500.f, 136.f + 450.f);
    EXPECT_EQ(layer->getParent(), scene);
    auto* banner = harness().find<AlarmPopup>(layer.get());
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getLocalZOrder(), 99999);
    // The label is searched under the banner, since the layer has count labels of its own. Kind 65
    // shows text 66: kind and text numbers differ.
    EXPECT_EQ(harness().find<engine::Label>(banner)->getString(), "text 66");
}

// A waiting request or a nonzero guard makes the key do nothing and leaves the guard as it was.
// Otherwise the guard becomes 3, and the tutorial counter decides: 999 closes the layer, 5 raises
// a notice and keeps it open.
TEST_F(ChangeItemLayerTest, TheBackKey) {
    struct Case {
        const char* what;
        int tutorial, backbutton, waiting;
        bool closes, notice;
        int backbuttonAfter;
    };
    const Case cases[] = {
        {"after the tutorial", 999, 0, 0, true, false, 3},
        {"while a request waits", 999, 0, 1, false, false, 0},
        {"while the guard counts", 999, 2, 0, false, false, 2},
        {"during the tutorial", 5, 0, 0, false, true, 3},
        {"during the tutorial while the guard counts", 5, 1, 0, false, false, 1},
    };
    ChangeItemLayer::setStageDetailRestore([](engine::Node*) {
        ADD_FAILURE() << "the back key does not restore the stage detail";
        return true;
    });
    for (const Case& c : cases) {
        save.settutorialcnt(c.tutorial);
        save.setbackbuttoncnt(c.backbutton);
        save.setfullloadingcnt(c.waiting);
        // Nonzero beforehand, so the 0 and the 9999 expected after a close must have been written
        // by it.
        save.setrealtempvalue16(7);
        save.setalarmcnt(3);
        auto layer = open();
        harness().step();
        harness().backKey();
        EXPECT_EQ(layer->getParent() == nullptr, c.closes) << c.what;
        EXPECT_EQ(harness().find<AlarmPopup>(layer.get()) != nullptr, c.notice) << c.what;
        EXPECT_EQ(save.getbackbuttoncnt(), c.backbuttonAfter) << c.what;
        if (c.closes) {
            EXPECT_EQ(save.getrealtempvalue16(), 0);
            // With both flags at 0, alarmcnt 9999 is the state that sends a showing banner away.
            EXPECT_EQ(save.getalarmcnt(), 9999);
            EXPECT_EQ(save.getalarmnew(), 0);
            EXPECT_EQ(save.getalarmremove(), 0);
        }
        // A case that leaves the layer open must take it down, or it would still be in the scene
        // when the next case presses the key.
        if (layer->getParent()) layer->removeFromParent();
    }
}

TEST_F(ChangeItemLayerTest, OtherKeysDoNothing) {
    auto layer = open();
    harness().step();
    harness().key(engine::KeyCode::KEY_MENU);
    EXPECT_EQ(layer->getParent(), scene);
}

TEST_F(ChangeItemLayerTest, TakesEveryTouchFromTheScreensBelow) {
    int below = 0;
    engine::Layer* screen = engine::Layer::create();
    scene->addChild(screen, 1);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](engine::Touch*, engine::Event*) {
        ++below;
        return true;
    };
    screen->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, screen);
    auto layer = open();
    harness().step();
    // Far outside the panel and the close area, so the layer has to take touches it has no use
    // for.
    harness().touch(20.f, 20.f);
    EXPECT_EQ(below, 0);
    layer->removeFromParent();
    // The same touch now arrives, which proves the listener works and that the 0 above was the
    // layer's doing.
    harness().touch(20.f, 20.f);
    EXPECT_EQ(below, 1);
}

}  // namespace
