/*
 * Runs a popup's building steps one a frame and shows the popup after the last; the index of the
 * next step is the whole progress, shared by the scheduler, the touch listener and finish().
 */
#include "guild/GuildHiddenBuild.h"

#include <utility>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"

namespace {

constexpr const char* kStepKey = "guildHiddenBuild";

}  // namespace

void GuildHiddenBuild::start(engine::Node* node, std::vector<Step> list, HiddenTouch touch) {
    popup = node;
    steps = std::move(list);
    next = 0;
    // An empty list leaves the popup visible, with no listener and no schedule.
    if (isBuilt()) return;
    popup->setVisible(false);
    // Once the popup is whole the listener stays, inert: the popup's own nodes stand in front of it.
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    const bool claim = touch == HiddenTouch::Swallowed;
    touches->onTouchBegan = [this, claim](engine::Touch*, engine::Event*) {
        if (isBuilt()) return false;
        finish();
        return claim;
    };
    popup->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, popup);
    popup->schedule(
        [this](float) {
            runNext();
            if (isBuilt()) popup->unschedule(kStepKey);
        },
        kStepKey);
}

void GuildHiddenBuild::finish() {
    if (isBuilt()) return;
    while (!isBuilt()) runNext();
    popup->unschedule(kStepKey);
}

void GuildHiddenBuild::runNext() {
    // The index moves on before the step runs, so a step that calls finish() does not run itself
    // again.
    const std::size_t step = next++;
    steps[step]();
    if (isBuilt()) popup->setVisible(true);
}
