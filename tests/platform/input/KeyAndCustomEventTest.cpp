#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventCustom.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerCustom.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "testing/Harness.h"

using namespace engine;
using Strings = std::vector<std::string>;

namespace {
class Keys : public ::testing::Test {
protected:
    void SetUp() override { h.run(Scene::create()); }
    EventListenerKeyboard* listenOn(Node* node, const std::string& name) {
        auto* l = EventListenerKeyboard::create();
        l->onKeyReleased = [this, name](KeyCode key, Event*) {
            log.push_back(name + ":" + std::to_string(static_cast<int>(key)));
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    Layer* layer(int z) {
        Layer* l = Layer::create();
        h.scene()->addChild(l, z);
        return l;
    }
    EventDispatcher* dispatcher() { return h.director().getEventDispatcher(); }
    Strings log;
    testkit::Harness h;
};
}  // namespace

TEST_F(Keys, TheBackKeyHasCodeSixAndReachesEveryListenerFrontMostFirst) {
    EXPECT_EQ(static_cast<int>(KeyCode::KEY_BACK), 6);
    listenOn(h.scene(), "scene");
    listenOn(layer(99999), "popup");
    listenOn(layer(10), "menu");
    h.backKey();
    EXPECT_EQ(log, (Strings{"popup:6", "menu:6", "scene:6"}));
}

TEST_F(Keys, StopPropagationKeepsTheKeyFromTheRest) {
    listenOn(h.scene(), "scene");
    auto* top = EventListenerKeyboard::create();
    top->onKeyReleased = [&](KeyCode, Event* e) {
        log.push_back("top");
        e->stopPropagation();
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(top, layer(5));
    h.backKey();
    EXPECT_EQ(log, (Strings{"top"}));
}

TEST_F(Keys, PressAndReleaseReachTheirOwnCallbacks) {
    auto* l = EventListenerKeyboard::create();
    l->onKeyPressed = [&](KeyCode, Event*) { log.push_back("pressed"); };
    l->onKeyReleased = [&](KeyCode, Event*) { log.push_back("released"); };
    dispatcher()->addEventListenerWithFixedPriority(l, 1);
    h.key(KeyCode::KEY_MENU);
    EXPECT_EQ(log, (Strings{"pressed", "released"}));
}

TEST_F(Keys, AListenerRemovingItsNodeDuringTheKeyIsSafe) {
    Layer* popup = layer(99999);
    auto* l = EventListenerKeyboard::create();
    l->onKeyReleased = [&, popup](KeyCode, Event*) {
        log.push_back("popup");
        popup->removeFromParent();
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, popup);
    listenOn(h.scene(), "scene");
    h.backKey();
    h.step();
    h.backKey();
    EXPECT_EQ(log, (Strings{"popup", "scene:6", "scene:6"}));
}

TEST_F(Keys, CustomEventsReachOnlyListenersOfTheirName) {
    int payload = 42;
    Strings got;
    auto* first = dispatcher()->addCustomEventListener("purchase_done", [&](EventCustom* e) {
        got.push_back("first:" + std::to_string(*static_cast<int*>(e->getUserData())));
    });
    dispatcher()->addCustomEventListener("purchase_done", [&](EventCustom* e) {
        got.push_back("second:" + e->getEventName());
        dispatcher()->removeEventListener(first);
    });
    dispatcher()->addCustomEventListener("other", [&](EventCustom*) { got.push_back("other"); });
    dispatcher()->dispatchCustomEvent("purchase_done", &payload);
    dispatcher()->dispatchCustomEvent("purchase_done", &payload);
    EXPECT_EQ(got, (Strings{"first:42", "second:purchase_done", "second:purchase_done"}));

    dispatcher()->removeCustomEventListeners("purchase_done");
    got.clear();
    dispatcher()->dispatchCustomEvent("purchase_done");
    dispatcher()->dispatchCustomEvent("other");
    EXPECT_EQ(got, (Strings{"other"}));
}

TEST_F(Keys, ADisabledDispatcherDeliversNothing) {
    listenOn(h.scene(), "scene");
    dispatcher()->setEnabled(false);
    h.backKey();
    dispatcher()->setEnabled(true);
    h.backKey();
    EXPECT_EQ(log, (Strings{"scene:6"}));
}

namespace {
// Five listeners of one event, registered a to e; the ones named are taken off again.
struct RemovalCase {
    const char* name;
    std::string removed;
    std::string heard;  // who hears the next event, in order
    friend void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }
};

class KeysRemoval : public Keys, public ::testing::WithParamInterface<RemovalCase> {};
}  // namespace

TEST_P(KeysRemoval, TakingListenersOffKeepsTheOthersInTheirOrder) {
    std::string heard;
    std::vector<EventListenerCustom*> listeners;
    for (char name = 'a'; name <= 'e'; ++name)
        listeners.push_back(dispatcher()->addCustomEventListener("tick", [&heard, name](EventCustom*) { heard += name; }));
    for (char name : GetParam().removed) dispatcher()->removeEventListener(listeners[static_cast<std::size_t>(name - 'a')]);
    dispatcher()->dispatchCustomEvent("tick");
    EXPECT_EQ(heard, GetParam().heard);
    // A listener added afterwards comes last.
    heard.clear();
    dispatcher()->addCustomEventListener("tick", [&heard](EventCustom*) { heard += 'z'; });
    dispatcher()->dispatchCustomEvent("tick");
    EXPECT_EQ(heard, GetParam().heard + "z");
}

INSTANTIATE_TEST_SUITE_P(Removals, KeysRemoval,
                         ::testing::Values(RemovalCase{"none", "", "abcde"}, RemovalCase{"the_newest", "e", "abcd"},
                                           RemovalCase{"the_oldest", "a", "bcde"}, RemovalCase{"the_middle", "c", "abde"},
                                           RemovalCase{"newest_first", "edb", "ac"}, RemovalCase{"oldest_first", "abd", "ce"},
                                           RemovalCase{"all", "daecb", ""}),
                         [](const ::testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.name); });
