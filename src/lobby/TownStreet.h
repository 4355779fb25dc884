#pragma once

#include <functional>

#include "engine/Engine.h"

// What both towns (the lobby and the guild hub) are built on: a horizontally scrolling street
// (a scroll view over a layer the buildings stand on, whose touches the town takes without
// swallowing them), the black cover that hides the town while it is being left or rebuilt, and
// the 0.2 s fade to black before the town is left.
class TownStreet final {
public:
    engine::ui::ScrollView* scroll = nullptr;
    engine::Layer* layer = nullptr;

    // The street, `width` x `height`, at z-order 0 of the town; the town's touch handlers are
    // bound to the street's layer: a new one, or `layer` made before with what stands on it.
    template <class Town>
    static TownStreet build(Town* town, float width, float height, engine::Layer* layer = nullptr) {
        TownStreet street = makeStreet(town, width, height, layer);
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->setSwallowTouches(false);
        touches->onTouchBegan = [town](engine::Touch* t, engine::Event* e) { return town->onTouchBegan(t, e); };
        touches->onTouchMoved = [town](engine::Touch* t, engine::Event* e) { town->onTouchMoved(t, e); };
        touches->onTouchEnded = [town](engine::Touch* t, engine::Event* e) { town->onTouchEnded(t, e); };
        touches->onTouchCancelled = [town](engine::Touch* t, engine::Event* e) { town->onTouchCancelled(t, e); };
        town->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, street.layer);
        return street;
    }

    // The black cover, opaque, over the whole window at z-order 99999.
    static engine::Sprite* addBlackCover(engine::Node* town);
    // A black sprite fading in over everything in 0.2 s, then `then`.
    static void fadeOut(engine::Node* town, std::function<void()> then);

private:
    static TownStreet makeStreet(engine::Node* town, float width, float height, engine::Layer* layer);
};
