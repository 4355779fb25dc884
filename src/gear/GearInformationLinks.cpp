#include "gear/GearInformationLinks.h"

#include "engine/base/Log.h"

namespace {

void laterScreen(const char* caller, const char* screen) {
    engine::log("!!!! %s -> %s: not in the game yet", caller, screen);
}

}  // namespace

void GearInformationLinks::pushGanghwaScene(const char* caller) { laterScreen(caller, "GanghwaScene"); }

void GearInformationLinks::pushEnhanceScene(const char* caller) { laterScreen(caller, "EnhanceScene"); }

void GearInformationLinks::openDeEnhancePopup(engine::Node*, const char* caller) {
    laterScreen(caller, "DeEnhancePopup");
}

void GearInformationLinks::openSpecialInformationPopup(engine::Node*, const char* caller) {
    laterScreen(caller, "SpecialInformationPopup");
}

void GearInformationLinks::openSetPopup(engine::Node*, const char* caller) { laterScreen(caller, "SetPopup"); }
