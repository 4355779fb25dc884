/*
 * Asks the possible reasons in turn and returns the first that holds as a phrase for a message, or
 * an empty string when none does. The tapped node matters only to the last reason, the town's
 * promotion check; the earlier ones hold for any tap.
 */
#include "TouchHold.h"

#include "NodeClassName.h"
#include "core/GameManager.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextField.h"

namespace {

// Whether the node or one above it takes touches of its own: a control, or a popup (the town's
// chat overlay among them).
bool takesItsOwn(const engine::Node* node) {
    // Climbs the parents because the node drawn is often only a part of the control, such as the
    // label inside a button. A null node gives false, so a question about the screen as a whole
    // gets no exception.
    for (; node != nullptr; node = node->getParent()) {
        if (dynamic_cast<const engine::ui::Button*>(node) != nullptr ||
            dynamic_cast<const engine::ui::EditBox*>(node) != nullptr ||
            dynamic_cast<const engine::ui::TextField*>(node) != nullptr || isPopupClass(nodeClassName(node))) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string TouchHold::why(const engine::Director& director, const engine::Node* tapped) {
    if (director.getTransition() != nullptr) return "a scene transition runs";
    const engine::EventDispatcher* dispatcher = director.getEventDispatcher();
    if (dispatcher != nullptr && (!dispatcher->isEnabled() || dispatcher->isInputBlocked())) {
        return "the engine holds the input back";
    }
    if (director.isBuildingOverFrames()) return "the next screen is still being made";
    const GameManager* manager = GameManager::getInstance();
    const engine::Scene* scene = director.getRunningScene();
    // Either value being non-zero means the check is not over. A popup over the scene lifts the
    // hold for any tap, a control only for a tap on itself.
    if (sceneClassName(scene) == "MainScene" && (manager->promoCheckPending != 0 || manager->promoInProgress != 0) &&
        !popupOver(scene) && !takesItsOwn(tapped)) {
        return "the town declines touches on its buildings until the store's promotion check is over, about 120 "
               "frames after it is entered";
    }
    return {};
}
