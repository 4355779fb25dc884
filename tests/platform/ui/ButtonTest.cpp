/*
 * Checks the button and image widgets by sending touches through the harness and looking at
 * events, clicks, state pictures and drawn items. The fixture puts a button over a layer with its
 * own touch listener, so a test can tell whether a touch was handled by the button, passed through
 * it, or both. Touches are given in window coordinates, and the button centred on (640, 360)
 * covers x 590 to 690 and y 335 to 385.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "testing/Harness.h"
#include "testing/ResourceFolder.h"
#include "testing/ScreenQueries.h"

using namespace engine;
using ui::Widget;
using Type = ui::Widget::TouchEventType;

namespace {

// A 100 x 50 button in the middle of the window over a layer whose listener records what passes.
class ButtonScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // The pictures must exist before the button is created, since it takes its size from them.
        res.writePicture("btn.png", 100, 50);
        res.writePicture("btn_on.png", 100, 50);
        res.writePicture("btn_off.png", 100, 50);
        h.run(Scene::create());
        Layer* back = Layer::create();
        // Order -1 keeps this layer behind the button, so the button is offered a touch first.
        h.scene()->addChild(back, -1);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++behind;
            return true;
        };
        h.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, back);

        button = ui::Button::create("btn.png", "btn_on.png", "btn_off.png");
        button->setPosition(Vec2(640, 360));
        button->addTouchEventListener([this](Ref* sender, Type type) {
            EXPECT_EQ(sender, button);
            events.push_back(type);
        });
        button->addClickEventListener([this](Ref*) { ++clicks; });
        h.scene()->addChild(button);
        h.step();
    }

    testkit::Harness h;
    testkit::ResourceFolder res;
    ui::Button* button = nullptr;
    std::vector<Type> events;
    int clicks = 0;
    int behind = 0;
};

TEST_F(ButtonScreen, TakesItsSizeFromThePicture) {
    EXPECT_EQ(button->getContentSize(), Size(100, 50));
    EXPECT_TRUE(button->isTouchEnabled());
}

TEST_F(ButtonScreen, ATapReportsBeganAndEndedThenClicksAndIsSwallowed) {
    h.touch(640, 360);
    EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::ENDED}));
    EXPECT_EQ(clicks, 1);
    // The button swallows the touch, so the layer's listener is never called.
    EXPECT_EQ(behind, 0);
}

TEST_F(ButtonScreen, WithoutSwallowingTheTouchAlsoReachesWhatIsBehind) {
    button->setSwallowTouches(false);
    h.touch(640, 360);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(behind, 1);
    button->setSwallowTouches(true);
    h.touch(640, 360);
    EXPECT_EQ(clicks, 2);
    // The count stays at 1 from the first touch, which shows that swallowing works again.
    EXPECT_EQ(behind, 1);
}

TEST_F(ButtonScreen, ReportsMovesWithPositions) {
    h.touchDown(620, 360);
    h.touchMove(630, 365);
    h.touchMove(650, 370);
    h.touchUp(650, 370);
    EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::MOVED, Type::MOVED, Type::ENDED}));
    // The start position is kept through the moves, while the move position follows the latest
    // one. All points lie on the button, so the release still clicks.
    EXPECT_EQ(button->getTouchBeganPosition(), Vec2(620, 360));
    EXPECT_EQ(button->getTouchMovePosition(), Vec2(650, 370));
    EXPECT_EQ(button->getTouchEndPosition(), Vec2(650, 370));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonScreen, ReleasedOffTheButtonItIsCancelledWithoutAClick) {
    h.touchDown(640, 360);
    h.touchMove(900, 360);
    // x 900 is beyond the right edge at 690, so the highlight goes during the move, before the
    // finger is lifted.
    EXPECT_FALSE(button->isHighlighted());
    h.touchUp(900, 360);
    EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::MOVED, Type::CANCELED}));
    EXPECT_EQ(clicks, 0);

    events.clear();
    h.touchDown(640, 360);
    // Here the touch itself is cancelled while still on the button, which also ends it without a
    // click.
    h.touchCancel();
    EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::CANCELED}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonScreen, IgnoresTouchesWhileDisabledOrHidden) {
    button->setEnabled(false);
    h.touch(640, 360);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(behind, 1) << "the touch goes on to what is behind";

    button->setEnabled(true);
    button->setVisible(false);
    h.touch(640, 360);
    EXPECT_TRUE(events.empty());
    button->setVisible(true);

    h.touch(100, 100);
    EXPECT_TRUE(events.empty()) << "a touch beside the button";
}

TEST_F(ButtonScreen, ADisabledParentWidgetDisablesIt) {
    ui::Layout* panel = ui::Layout::create();
    panel->setContentSize(Size(1280, 720));
    h.scene()->addChild(panel);
    // Removal gives up the old parent's reference, so this one keeps the button alive until the
    // panel holds it. Passing false moves the button without cleaning it up.
    button->retain();
    button->removeFromParentAndCleanup(false);
    panel->addChild(button);
    button->release();
    // The button's own enabled flag is left alone; its parent's state is enough to stop the
    // events.
    panel->setEnabled(false);
    h.touch(640, 360);
    EXPECT_TRUE(events.empty());
}

TEST_F(ButtonScreen, ShowsThePictureOfItsState) {
    EXPECT_TRUE(button->getRendererNormal()->isVisible());
    h.touchDown(640, 360);
    EXPECT_TRUE(button->getRendererClicked()->isVisible());
    EXPECT_FALSE(button->getRendererNormal()->isVisible());
    // The visible flags change at once with the touch, but the draw list shows the new picture
    // only after another frame.
    h.step();
    EXPECT_EQ(h.drawnWithTexture("btn_on.png").size(), 1u);
    EXPECT_TRUE(h.drawnWithTexture("btn.png").empty());
    h.touchUp(640, 360);
    button->setEnabled(false);
    h.step();
    EXPECT_EQ(h.drawnWithTexture("btn_off.png").size(), 1u);
}

TEST_F(ButtonScreen, WithoutAPressedPictureTheNormalOneIsTintedAndMayZoom) {
    // Created with a normal picture alone, so the pressed and disabled states must both be shown
    // by colouring that picture.
    ui::Button* plain = ui::Button::create("btn.png");
    plain->setPosition(Vec2(200, 200));
    plain->setPressedActionEnabled(true);
    plain->setPressedTint(Color3B(150, 150, 150));
    h.scene()->addChild(plain);
    h.touchDown(200, 200);
    EXPECT_TRUE(plain->getRendererNormal()->isVisible());
    EXPECT_EQ(plain->getRendererNormal()->getColor(), Color3B(150, 150, 150));
    // The pressed action enlarges the picture from 1 to 1.1, and the release brings back both the
    // scale and the white colour.
    EXPECT_FLOAT_EQ(plain->getRendererNormal()->getScale(), 1.1f);
    h.touchUp(200, 200);
    EXPECT_EQ(plain->getRendererNormal()->getColor(), Color3B::WHITE);
    EXPECT_FLOAT_EQ(plain->getRendererNormal()->getScale(), 1.f);
    plain->setEnabled(false);
    EXPECT_EQ(plain->getRendererNormal()->getColor(), Color3B(128, 128, 128)) << "grey without a disabled picture";
}

TEST_F(ButtonScreen, TheTitleIsALabelInTheMiddle) {
    button->setTitleText("OK");
    button->setTitleFontSize(24);
    button->setTitleColor(Color3B::YELLOW);
    h.step();
    EXPECT_EQ(button->getTitleText(), "OK");
    // Stops the test here if there is no label, because the lines below use the pointer.
    ASSERT_NE(button->getTitleLabel(), nullptr);
    EXPECT_EQ(button->getTitleLabel()->getSystemFontSize(), 24.f);
    // Half of the 100 x 50 button, in the button's own coordinates.
    EXPECT_EQ(button->getTitleLabel()->getPosition(), Vec2(50, 25));
    EXPECT_TRUE(testkit::seesText(h, "OK"));
    // Naming a font file changes the label from a system font to TTF; the text and colour set
    // before must survive the change.
    button->setTitleFontName("fonts/title.ttf");
    EXPECT_EQ(button->getTitleLabel()->getLabelType(), Label::Type::TTF);
    EXPECT_EQ(button->getTitleLabel()->getString(), "OK");
    EXPECT_EQ(button->getTitleColor(), Color3B::YELLOW);
}

TEST_F(ButtonScreen, NineSlicedItStretchesToTheSizeGiven) {
    button->setScale9Enabled(true);
    button->setContentSize(Size(300, 80));
    EXPECT_EQ(button->getContentSize(), Size(300, 80));
    EXPECT_EQ(button->getRendererNormal()->getPreferredSize(), Size(300, 80));
    // At 300 wide the button covers x 490 to 790, so x 500 is now on it. With the original width
    // of 100 it would have missed.
    h.touch(500, 360);
    EXPECT_EQ(clicks, 1) << "the larger button is touched where it now reaches";
}

TEST_F(ButtonScreen, ACallbackMayRemoveTheButton) {
    // Holds a reference of its own, so the button can still be asked for its parent after the
    // callback has removed it from the scene.
    RefPtr<ui::Button> watch(button);
    button->addClickEventListener([this](Ref*) { button->removeFromParent(); });
    h.touch(640, 360);
    h.step();
    EXPECT_EQ(button->getParent(), nullptr);
}

TEST(ImageViewTest, ShowsItsPictureAndTakesNoTouchUnlessAsked) {
    testkit::Harness h;
    testkit::ResourceFolder res;
    res.writePicture("icon.png", 40, 30);
    h.run(Scene::create());
    ui::ImageView* image = ui::ImageView::create("icon.png");
    image->setPosition(Vec2(100, 100));
    h.scene()->addChild(image);
    int clicks = 0;
    image->addClickEventListener([&](Ref*) { ++clicks; });
    h.step();
    EXPECT_EQ(image->getContentSize(), Size(40, 30));
    EXPECT_EQ(h.drawnWithTexture("icon.png").size(), 1u);
    h.touch(100, 100);
    // The listener is already added, but the image ignores the touch until touching is turned on
    // below.
    EXPECT_EQ(clicks, 0);
    image->setTouchEnabled(true);
    h.touch(100, 100);
    EXPECT_EQ(clicks, 1);
    image->setScale9Enabled(true);
    image->setContentSize(Size(200, 100));
    // With nine-slicing on, the picture stretches to the given size instead of keeping its own 40
    // x 30.
    EXPECT_EQ(image->getRenderer()->getPreferredSize(), Size(200, 100));
}

}  // namespace
