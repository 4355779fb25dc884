/*
 * Presses buttons with simulated fingers and checks which callbacks ran, which picture was drawn
 * and whether the touch went on to what lies behind. MenuFixture builds one-button menus whose
 * callbacks add a name to a shared list, and MenuInTable hangs such a menu in the cells of a list,
 * where scrolling and clipping compete with the press. The press look is held back for a short
 * real time after an earlier press of any button, so tests that depend on it wait that time out
 * first. Stepping the harness draws frames and runs animations.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "UiTestSupport.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "ui/RQMenu.h"
#include "ui/RQMenuItem.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "ui/RQTableView.h"

using engine::Size;
using engine::Vec2;
using ui_test::ListSource;

namespace {

// The two pictures must differ, because the tests tell a pressed button from a resting one by the
// texture that was drawn.
constexpr const char* kNormal = "Test/button.png";
constexpr const char* kPressed = "Test/button_on.png";

// A layer behind everything that counts the touches that reach it.
class Floor : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(Floor)
    bool init() override {
        if (!engine::Layer::init()) return false;
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // Counts only the start of a touch. Returning true claims the finger, so one touch that
        // gets this far adds exactly one.
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touches;
            return true;
        };
        // Scene graph priority offers a touch to nodes in front first. A floor added at z -1
        // therefore hears of it only when the nodes before it did not swallow it.
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
        return true;
    }
    int touches = 0;
};

class MenuFixture : public ::testing::Test {
protected:
    // The time of the last press is shared by all buttons and outlives a test, so a press at the
    // end of one test could otherwise hide the press look in the next.
    void SetUp() override { ui_test::waitOutPressDebounce(); }

    // A 64 x 64 button centred on the point, in a menu at the origin of the scene.
    RQMenuItem* button(const Vec2& at, const std::string& name, engine::Node* parent = nullptr) {
        RQMenuItem* item = RQMenuItem::create(kNormal, kPressed, [this, name](engine::Ref*) { activated.push_back(name); });
        item->setPosition(at);
        // Each button gets a menu of its own, so item->getParent() is that menu, and removing the
        // parent takes the button away as well.
        RQMenu* menu = RQMenu::create(item, nullptr);
        menu->setPosition(Vec2(0.f, 0.f));
        (parent ? parent : ui.scene())->addChild(menu);
        return item;
    }
    // Whether the item shows its pressed picture in the frame just drawn.
    bool showsPressed(const RQMenuItem* item) {
        // The picture can only be judged from a drawn frame, so this advances the scene by one.
        // Other buttons share the texture, hence the comparison of the node that drew it.
        ui.h.step();
        for (const engine::DrawItem* drawn : ui.h.drawnWithTexture(kPressed))
            if (drawn->node == item->getSelectedImage()) return true;
        return false;
    }

    // Names in the order the callbacks ran. Declared before ui, it is destroyed after it and so
    // outlives the scene whose buttons write to it.
    std::vector<std::string> activated;
    ui_test::UiScene ui;
};

// A list whose cells each carry one button at (150, 20) of the cell, named after the row.
class MenuInTable : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Set before reloadData() below, so that the cells made during the reload get their
        // buttons.
        source.decorate = [this](RQTableViewCell* cell) {
            // The row is asked of the cell at the time of the press, not stored when the button is
            // made, so a cell that has been given another row names its present one.
            RQMenuItem* item = RQMenuItem::create(kNormal, kPressed, [this, cell](engine::Ref*) {
                activated.push_back("row " + std::to_string(cell->getIdx()));
            });
            item->setPosition(Vec2(150.f, 20.f));
            RQMenu* menu = RQMenu::create(item, nullptr);
            menu->setPosition(Vec2(0.f, 0.f));
            // Tests find the menu again by this tag, 7, through getChildByTag().
            cell->addChild(menu, 0, 7);
            items.push_back(item);
        };
        table = RQTableView::create(&source, Size(300.f, 300.f));
        table->setDelegate(&source);
        table->setVerticalFillOrder(RQTableView::VerticalFillOrder::TOP_DOWN);
        table->setPosition(Vec2(100.f, 100.f));
        ui.scene()->addChild(table);
        table->reloadData();
        // Drops what the reload reported, so that tests compare only the events of their own
        // touches.
        source.events.clear();
    }
    // Row r's button centre on screen: rows are 120 high, the window shows content 900 to 1200.
    static Vec2 buttonOf(int row) { return Vec2(250.f, 100.f + 300.f - 120.f * static_cast<float>(row + 1) + 20.f); }

    // Ten rows of 120 make 1200 points of content. With the list at its top, buttonOf(1) is 400 -
    // 240 + 20 = 180 high on the screen, inside the window, while buttonOf(2) is 60, below the
    // window's bottom edge at 100.
    ListSource source{10, Size(300.f, 120.f)};
    std::vector<RQMenuItem*> items;
    RQTableView* table = nullptr;
};

}  // namespace

TEST_F(MenuFixture, TheWindowOffsetIsTakenOffEveryTouch) {
    struct Case {
        int offset;
        float x;
        bool hits;
    };
    // The button reaches from x 568 to 632, and the offset is subtracted before the hit test: 720
    // - 120 = 600 is its centre, 752 - 120 = 632 its last point that still hits, and 753 - 120 =
    // 633 misses.
    const Case cases[] = {{0, 600.f, true}, {120, 720.f, true}, {120, 600.f, false}, {120, 752.f, true},
                          {120, 753.f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << ", x " << c.x);
        activated.clear();
        RQMenuItem* item = button(Vec2(600.f, 300.f), "ok");
        static_cast<RQMenu*>(item->getParent())->setwinWidthOffset(c.offset);
        ui.h.touch(c.x, 300.f);
        EXPECT_EQ(activated.size(), c.hits ? 1u : 0u);
        // The next case puts its button on the same spot, so the old one must go or it could take
        // the touch.
        item->getParent()->removeFromParent();
    }
}

TEST_F(MenuFixture, OutsideAScrollContainerTheMenuSwallowsAndActivatesHoweverFarTheFingerWent) {
    Floor* floor = Floor::create();
    ui.scene()->addChild(floor, -1);
    button(Vec2(600.f, 300.f), "ok");
    ui.h.touchDown(600.f, 300.f);
    ui.h.touchMove(900.f, 500.f);
    // Back within the button, which reaches 32 points from its centre each way. Where the finger
    // comes up decides here; the 300 points it strayed in between do not count.
    ui.h.touchMove(610.f, 310.f);
    ui.h.touchUp(610.f, 310.f);
    EXPECT_EQ(activated, std::vector<std::string>{"ok"});
    EXPECT_EQ(floor->touches, 0);
}

TEST_F(MenuFixture, SlidingBetweenButtonsOfOneMenuHandsTheSelectionOver) {
    std::vector<std::string> got;
    // button() would give each item a separate menu, and the selection is handed over only between
    // items of the same one.
    auto make = [&got](const Vec2& at, const std::string& name) {
        RQMenuItem* item = RQMenuItem::create(kNormal, kPressed, [&got, name](engine::Ref*) { got.push_back(name); });
        item->setPosition(at);
        return item;
    };
    RQMenuItem* left = make(Vec2(400.f, 300.f), "left");
    RQMenuItem* right = make(Vec2(500.f, 300.f), "right");
    RQMenu* menu = RQMenu::create(left, right, nullptr);
    menu->setPosition(Vec2(0.f, 0.f));
    ui.scene()->addChild(menu);
    ui.h.touchDown(400.f, 300.f);
    // Without this wait the right button's press look would be held back by the press of the left
    // one, and the picture check below would fail.
    ui_test::waitOutPressDebounce();
    ui.h.touchMove(500.f, 300.f);
    EXPECT_EQ(menu->getSelectedItem(), right);
    EXPECT_TRUE(showsPressed(right));
    EXPECT_FALSE(showsPressed(left));
    ui.h.touchUp(500.f, 300.f);
    EXPECT_EQ(got, std::vector<std::string>{"right"});
}

// The press look waits 100 ms after the last accepted press of any button; the press itself
// still counts.
TEST_F(MenuFixture, TwoPressesWithin100MsShowOnePressLookAndBothActivate) {
    RQMenuItem* item = button(Vec2(600.f, 300.f), "ok");
    ui.h.touchDown(600.f, 300.f);
    EXPECT_TRUE(showsPressed(item));
    ui.h.touchUp(600.f, 300.f);
    // Pressed again with no wait, so this falls inside the 100 ms. Only the look is held back: the
    // item still counts as active and its callback still runs.
    ui.h.touchDown(600.f, 300.f);
    EXPECT_FALSE(showsPressed(item));
    EXPECT_TRUE(RQMenuItem::isActivate());
    ui.h.touchUp(600.f, 300.f);
    EXPECT_EQ(activated.size(), 2u);

    ui_test::waitOutPressDebounce();
    ui.h.touchDown(600.f, 300.f);
    EXPECT_TRUE(showsPressed(item));
    ui.h.touchUp(600.f, 300.f);
    EXPECT_EQ(activated.size(), 3u);
}

TEST_F(MenuFixture, OnlyTheScaleEffectAnimatesAPress) {
    struct Case {
        bool effect;
        std::size_t actions;
        float pressedScale;
    };
    // The effect shrinks the button relative to the scale it already has: 0.9 * 1.5 = 1.35, not
    // 0.9. The release must bring back 1.5, not 1.
    const Case cases[] = {{false, 0u, 1.5f}, {true, 1u, 0.9f * 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect ? "effect on" : "effect off");
        ui_test::waitOutPressDebounce();
        RQMenuItem* item = button(Vec2(600.f, 300.f), "ok");
        item->setScale(1.5f);
        item->m_bScaleEffect = c.effect;
        ui.h.touchDown(600.f, 300.f);
        EXPECT_EQ(item->getNumberOfRunningActions(), c.actions);
        ui.h.stepSeconds(0.5f);
        EXPECT_FLOAT_EQ(item->getScale(), c.pressedScale);
        ui.h.touchUp(600.f, 300.f);
        ui.h.stepSeconds(0.25f);
        EXPECT_FLOAT_EQ(item->getScale(), 1.5f);
        EXPECT_EQ(item->getNumberOfRunningActions(), 0u);
        item->getParent()->removeFromParent();
    }
}

TEST_F(MenuFixture, ChildrenThatAreNotMenuItemsNeverTakeTouches) {
    Floor* floor = Floor::create();
    ui.scene()->addChild(floor, -1);
    // A menu with no items at all. The sprite lies right under the finger, yet the touch passes
    // through to the floor.
    RQMenu* menu = RQMenu::create();
    menu->setPosition(Vec2(0.f, 0.f));
    engine::Sprite* picture = engine::Sprite::create(kNormal);
    picture->setPosition(Vec2(600.f, 300.f));
    menu->addChild(picture);
    ui.scene()->addChild(menu);
    ui.h.touch(600.f, 300.f);
    EXPECT_EQ(floor->touches, 1);
}

TEST_F(MenuFixture, RemovingTheHeldButtonLeavesNothingToActivate) {
    RQMenuItem* item = button(Vec2(600.f, 300.f), "ok");
    RQMenu* menu = static_cast<RQMenu*>(item->getParent());
    ui.h.touchDown(600.f, 300.f);
    EXPECT_EQ(menu->getSelectedItem(), item);
    // The selection is cleared at the removal itself, not at the release. From here on only the
    // menu is asked, as the item may be gone; that is why the menu was fetched beforehand.
    item->removeFromParent();
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    ui.h.touchUp(600.f, 300.f);
    EXPECT_TRUE(activated.empty());
    EXPECT_EQ(menu->getState(), RQMenu::State::WAITING);
}

TEST_F(MenuFixture, ALongPressFiresItsOwnCallbackAndTheReleaseSkipsTheOrdinaryOne) {
    struct Case {
        const char* name;
        bool longCallback;
        bool repeat;
        float hold;
        int longs;
        std::size_t ordinary;
    };
    // A hold of 0.9 s is still an ordinary press. With repeat on, 1.45 s is enough for three long
    // callbacks, while without it 1.5 s gives just one. When no long callback is set, the ordinary
    // one runs twice for a single hold.
    const Case cases[] = {
        {"released early", true, false, 0.9f, 0, 1u},
        {"held", true, false, 1.5f, 1, 0u},
        {"held with repeat", true, true, 1.45f, 3, 0u},
        {"no long callback", false, false, 1.5f, 0, 2u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui_test::waitOutPressDebounce();
        activated.clear();
        // The log is checked in each case, so a line left by "held" would otherwise be found in
        // "no long callback".
        ui.h.clearLog();
        int longs = 0;
        RQMenuItem* item = button(Vec2(600.f, 300.f), "ok");
        item->setLongLongClick(true);
        item->setLongClickRepeat(c.repeat);
        if (c.longCallback) item->setLongCallback([&longs](engine::Ref*) { ++longs; });
        ui.h.touchDown(600.f, 300.f);
        ui.h.stepSeconds(c.hold);
        ui.h.touchUp(600.f, 300.f);
        // Half a minute's worth of nothing is not needed: these frames after the release only show
        // that a repeat does not go on once the finger is up.
        ui.h.step(30);
        EXPECT_EQ(longs, c.longs);
        EXPECT_EQ(activated.size(), c.ordinary);
        EXPECT_EQ(ui.h.logContains("RQMenuItem::scheduleSelected::m_pLongCallback"), c.longs > 0);
        item->getParent()->removeFromParent();
    }
}

TEST_F(MenuInTable, AButtonInsideTheTableClipsAndRefusesTouchesOutsideIt) {
    // Row 2 stands half below the window; its button lies wholly outside.
    ASSERT_NE(table->cellAtIndex(2), nullptr);
    RQMenuItem* outside = dynamic_cast<RQMenuItem*>(table->cellAtIndex(2)->getChildByTag(7)->getChildren().front());
    ui.h.step();
    // The button is still drawn although it lies outside the window; it is the clip, equal to the
    // table's window, that hides it.
    const auto drawn = ui.h.drawnBy(outside->getNormalImage());
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(drawn[0]->clipped);
    EXPECT_EQ(drawn[0]->clip, engine::Rect(100.f, 100.f, 300.f, 300.f));

    ui.h.touch(buttonOf(2));
    EXPECT_TRUE(activated.empty());
    ui.h.touch(buttonOf(1));
    EXPECT_EQ(activated, std::vector<std::string>{"row 1"});
}

TEST_F(MenuInTable, AFingerThatTravelledMoreThanFiveHundredthsOfAnInchIsAScroll) {
    struct Case {
        float travel;
        bool activates;
    };
    // 0.05 inch is 8 points here.
    const Case cases[] = {{5.f, true}, {8.f, true}, {9.f, false}, {40.f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "travelled " << c.travel);
        ui_test::waitOutPressDebounce();
        table->reloadData();
        ui.h.step();
        activated.clear();
        const Vec2 at = buttonOf(1);
        ui.h.touchDown(at.x, at.y);
        ui.h.touchMove(at.x + 1.f, at.y + c.travel / 2.f);
        ui.h.touchUp(at.x + 1.f, at.y + c.travel);
        // Gives a list set moving by the drag time to settle, since buttonOf() holds only while
        // the list stands at its top.
        ui.h.step(60);
        EXPECT_EQ(activated.size(), c.activates ? 1u : 0u);
    }
}

TEST_F(MenuInTable, InsideTheTableTheMenuLetsTheTableHaveTheFingerToo) {
    const Vec2 at = buttonOf(1);
    ui.h.touch(at);
    EXPECT_EQ(activated, std::vector<std::string>{"row 1"});
    EXPECT_EQ(source.events, (ui_test::Events{"highlight 1", "unhighlight 1", "touched 1"}));
    RQMenu* menu = static_cast<RQMenu*>(table->cellAtIndex(1)->getChildByTag(7));
    EXPECT_FALSE(menu->getTouchListener()->isSwallowTouches());
}

TEST_F(MenuInTable, SlidingOntoAnotherButtonInsideTheTableUnselectsIt) {
    // Two buttons side by side in row 1's menu.
    RQMenu* menu = static_cast<RQMenu*>(table->cellAtIndex(1)->getChildByTag(7));
    RQMenuItem* second = RQMenuItem::create(kNormal, kPressed, [this](engine::Ref*) { activated.push_back("second"); });
    second->setPosition(Vec2(250.f, 20.f));
    menu->addChild(second);
    const Vec2 at = buttonOf(1);
    ui.h.touchDown(at.x, at.y);
    // Rules out the press debounce as the reason why the second button ends up unselected. The 100
    // points of travel are far beyond the 8 that a press allows.
    ui_test::waitOutPressDebounce();
    ui.h.touchMove(at.x + 100.f, at.y);
    EXPECT_EQ(menu->getSelectedItem(), second);
    EXPECT_FALSE(second->isSelected());
    ui.h.touchUp(at.x + 100.f, at.y);
    EXPECT_TRUE(activated.empty());
}

// The widget set's scroll view clips like a table; its page view only shares the finger.
TEST_F(MenuFixture, InsideWidgetScrollAndPageViewsTheMenuSharesTheFinger) {
    struct Case {
        const char* name;
        bool pageView;
        bool outsideActivates;
    };
    for (const Case& c : {Case{"scroll view", false, false}, Case{"page view", true, true}}) {
        SCOPED_TRACE(c.name);
        ui_test::waitOutPressDebounce();
        activated.clear();
        engine::ui::ScrollView* view = c.pageView ? engine::ui::PageView::create() : engine::ui::ScrollView::create();
        view->setContentSize(Size(300.f, 300.f));
        view->setPosition(Vec2(100.f, 100.f));
        ui.scene()->addChild(view);
        engine::Node* holder = engine::Node::create();
        view->addChild(holder);
        // Where the view puts its children on the screen is its own affair; subtracting the
        // holder's origin makes the buttons land on the given screen points in both views.
        const Vec2 origin = holder->convertToWorldSpace(Vec2());
        // One button in the window, one beyond its right edge.
        RQMenuItem* inside = button(Vec2(250.f, 250.f) - origin, "inside", holder);
        button(Vec2(500.f, 250.f) - origin, "outside", holder);
        ui.h.step();
        ui.h.touch(500.f, 250.f);
        EXPECT_EQ(activated.size(), c.outsideActivates ? 1u : 0u);
        ui_test::waitOutPressDebounce();
        ui.h.touch(250.f, 250.f);
        // In the page view the outside button has already added its name, so only the last entry
        // is compared.
        EXPECT_EQ(activated.back(), "inside");
        EXPECT_FALSE(static_cast<RQMenu*>(inside->getParent())->getTouchListener()->isSwallowTouches());
        view->removeFromParent();
    }
}
