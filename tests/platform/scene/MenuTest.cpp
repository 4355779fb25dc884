/*
 * Runs menus against simulated touches and checks which item callbacks fire, which touches reach a
 * listener underneath, and how items look and line up. The fixture puts one menu on a running
 * scene; item callbacks append to one record and the lower listener counts in another, so a test
 * can tell a touch that was taken from one that passed on. Touches are given in window points but
 * items are placed from the menu's origin at the window's centre. The layout and label tests build
 * their own menus.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "testing/Harness.h"

using namespace engine;

namespace {

Sprite* box(float w, float h) { return Sprite::createWithTexture(Texture2D::create("box.png", Size(w, h))); }

// A screen with a menu of two 100 x 50 items at window points (540, 360) and (740, 360), and a
// listener behind the menu that records the touches reaching it.
class MenuScreen : public ::testing::Test {
protected:
    void SetUp() override {
        h.run(Scene::create());
        auto* behind = EventListenerTouchOneByOne::create();
        // Only the start of a touch is counted, so a touch adds one however far it moves
        // afterwards.
        behind->onTouchBegan = [this](Touch*, Event*) {
            ++touchesBehind;
            return true;
        };
        Layer* back = Layer::create();
        // The z of -1 puts this layer under the menu, which is added at the default z, so the menu
        // is offered each touch first.
        h.scene()->addChild(back, -1);
        h.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(behind, back);

        // The callback captures this and reads left only when it runs, by which time this
        // assignment is done.
        left = MenuItemSprite::create(box(100, 50), box(100, 50), box(100, 50), [this](Ref* sender) {
            activated.push_back(sender == left ? "left" : "?");
        });
        // This item is built from picture names, not from box(), and comes out at 64 x 64, so
        // around its centre it takes touches over a smaller width than left does.
        right = MenuItemImage::create("ok.png", "ok_on.png", "ok_off.png", [this](Ref*) { activated.push_back("right"); });
        // The menu's origin is at (640, 360), so -100 and 100 here become the window's x of 540
        // and 740 that the tests touch.
        left->setPosition(-100, 0);
        right->setPosition(100, 0);
        menu = Menu::create(left, right, nullptr);
        h.scene()->addChild(menu);
        h.step();
    }

    testkit::Harness h;
    Menu* menu = nullptr;
    MenuItemSprite* left = nullptr;
    MenuItemImage* right = nullptr;
    std::vector<std::string> activated;
    int touchesBehind = 0;
};

TEST_F(MenuScreen, FillsTheWindowWithItsOriginAtTheCentre) {
    EXPECT_EQ(menu->getContentSize(), Size(1280, 720));
    EXPECT_EQ(menu->convertToWorldSpace(Vec2(0, 0)), Vec2(640, 360));
    // Items take their z from their place in the list given to create.
    EXPECT_EQ(left->getLocalZOrder(), 0);
    EXPECT_EQ(right->getLocalZOrder(), 1);
    EXPECT_EQ(right->getContentSize(), Size(64, 64)) << "a missing picture still gives an item";
}

TEST_F(MenuScreen, ATapActivatesTheItemUnderTheFingerAndIsSwallowed) {
    h.touch(540, 360);
    EXPECT_EQ(activated, (std::vector<std::string>{"left"}));
    EXPECT_EQ(touchesBehind, 0);
    h.touch(740, 360);
    EXPECT_EQ(activated, (std::vector<std::string>{"left", "right"}));
    h.touch(640, 600);
    EXPECT_EQ(activated.size(), 2u);
    EXPECT_EQ(touchesBehind, 1) << "a touch beside the items passes on";
}

TEST_F(MenuScreen, TheSelectedImageShowsWhileTheFingerIsDown) {
    h.touchDown(540, 360);
    EXPECT_TRUE(left->isSelected());
    EXPECT_TRUE(left->getSelectedImage()->isVisible());
    EXPECT_FALSE(left->getNormalImage()->isVisible());
    h.touchUp(540, 360);
    EXPECT_FALSE(left->isSelected());
    EXPECT_TRUE(left->getNormalImage()->isVisible());
}

TEST_F(MenuScreen, SlidingOntoAnotherItemActivatesThatOneAndOffAllActivatesNone) {
    h.touchDown(540, 360);
    h.touchMove(740, 360);
    EXPECT_FALSE(left->isSelected());
    EXPECT_TRUE(right->isSelected());
    h.touchUp(740, 360);
    EXPECT_EQ(activated, (std::vector<std::string>{"right"}));

    // The record still holds "right" from the first half, so a size of 1 below means that nothing
    // new was activated.
    h.touchDown(540, 360);
    h.touchMove(540, 600);
    h.touchUp(540, 600);
    EXPECT_EQ(activated.size(), 1u) << "released beside every item";
    h.touchDown(540, 360);
    // The finger is still over left here, so it is the cancel alone that keeps the item from being
    // activated.
    h.touchCancel();
    EXPECT_EQ(activated.size(), 1u);
    EXPECT_EQ(menu->getState(), Menu::State::WAITING);
}

TEST_F(MenuScreen, DisabledItemsHiddenAncestorsAndDisabledMenusTakeNoTouch) {
    left->setEnabled(false);
    EXPECT_TRUE(left->getDisabledImage()->isVisible());
    // touchesBehind is never reset in this test: the refused touches bring it to 1, 2 and 3 in
    // turn.
    h.touch(540, 360);
    EXPECT_TRUE(activated.empty());
    EXPECT_EQ(touchesBehind, 1);
    left->setEnabled(true);

    menu->setEnabled(false);
    h.touch(540, 360);
    EXPECT_EQ(touchesBehind, 2);
    menu->setEnabled(true);

    Node* holder = Node::create();
    h.scene()->addChild(holder);
    // Removal drops the parent's reference, so the menu is retained until holder has taken its
    // own.
    menu->retain();
    menu->removeFromParentAndCleanup(false);
    holder->addChild(menu);
    menu->release();
    // The menu stays visible and enabled itself; only its parent is hidden.
    holder->setVisible(false);
    h.touch(540, 360);
    EXPECT_TRUE(activated.empty());
    EXPECT_EQ(touchesBehind, 3);
}

TEST_F(MenuScreen, ACallbackMayRemoveTheMenu) {
    // The callback takes the menu out of the scene while it is still handling the touch. This
    // reference keeps it alive so that its parent can be read at the end.
    RefPtr<Menu> watch(menu);
    left->setCallback([this](Ref*) { menu->removeFromParent(); });
    h.touch(540, 360);
    h.step();
    EXPECT_EQ(menu->getParent(), nullptr);
}

TEST_F(MenuScreen, RemovingTheSelectedItemLeavesNothingToActivate) {
    h.touchDown(540, 360);
    // The menu may hold the last reference to left by now, so left must not be used after this
    // line.
    menu->removeChild(left);
    h.touchUp(540, 360);
    EXPECT_TRUE(activated.empty());
}

TEST(MenuLayout, AlignsItemsByTheirScaledSize) {
    testkit::Harness h;
    MenuItemSprite* a = MenuItemSprite::create(box(100, 40), nullptr);
    MenuItemSprite* b = MenuItemSprite::create(box(60, 20), nullptr);
    b->setScale(2.f);
    Menu* menu = Menu::create(a, b, nullptr);
    // The block runs from 45 down to -45, so a's centre is 45 - 20 = 25 and b's is 25 - 20 - 10 -
    // 20 = -25.
    menu->alignItemsVerticallyWithPadding(10);
    // Heights 40 and 40 (scaled), 10 apart: 90 in all, centred on 0.
    EXPECT_EQ(a->getPosition(), Vec2(0, 25));
    EXPECT_EQ(b->getPosition(), Vec2(0, -25));
    // Aligning again replaces both coordinates, so y returns to 0. From the left edge at -112.5,
    // a's centre is -112.5 + 50 and b's is -112.5 + 100 + 5 + 60.
    menu->alignItemsHorizontally();
    // Widths 100 and 120, 5 apart: 225 in all.
    EXPECT_EQ(a->getPosition(), Vec2(-62.5f, 0));
    EXPECT_EQ(b->getPosition(), Vec2(52.5f, 0));
}

TEST(MenuItemLabelTest, ZoomsWhileSelectedAndGreysWhileDisabled) {
    testkit::Harness h;
    h.run(Scene::create());
    int taps = 0;
    Label* text = Label::createWithSystemFont("Start", "Arial", 20);
    MenuItemLabel* item = MenuItemLabel::create(text, [&](Ref*) { ++taps; });
    Menu* menu = Menu::create(item, nullptr);
    h.scene()->addChild(menu);
    h.step();
    EXPECT_EQ(item->getContentSize(), text->getContentSize());
    // The item was never positioned, so it sits at the menu's origin, the centre of the window.
    h.touchDown(640, 360);
    // The zoom takes time, so frames must run before the full scale is read; on release the scale
    // is back at 1 with no further frame.
    h.stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);
    h.touchUp(640, 360);
    EXPECT_FLOAT_EQ(item->getScale(), 1.f);
    EXPECT_EQ(taps, 1);
    item->setEnabled(false);
    EXPECT_EQ(text->getColor(), Color3B(126, 126, 126));
    item->setEnabled(true);
    EXPECT_EQ(text->getColor(), Color3B::WHITE);
    item->setString("Go");
    EXPECT_EQ(item->getString(), "Go");
    EXPECT_EQ(item->getContentSize(), text->getContentSize());
}

}  // namespace
