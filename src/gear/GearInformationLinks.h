#pragma once

namespace engine {
class Node;
}  // namespace engine

// The screens of other areas that the gear information popups open, one function each. The
// hand-off values they read (geartouchcnt, gardeptouchcnt, tempganghwacnt, enhancestartouchcnt,
// tempvalue and the set pieces) are set before the call. The passive and the set popups open on
// the detail popup.
class GearInformationLinks final {
public:
    // The +level screen, pushed over the equipment screen; the popup stays beneath.
    static void pushGanghwaScene(const char* caller);
    // The compose screen, pushed the same way (it reads enhancestartouchcnt).
    static void pushEnhanceScene(const char* caller);
    // The first confirmation of de-enhancing the selected gear, on the popup at z 99999.
    static void openDeEnhancePopup(engine::Node* popup, const char* caller);
    // The selected gear's passive (it reads geartouchcnt), on the popup at z 99999.
    static void openSpecialInformationPopup(engine::Node* popup, const char* caller);
    // The set bonuses (tempvalue 1 and the set pieces), on the popup at z 99999, anchored at
    // (0, 0) and placed at (-wide-screen offset, 0).
    static void openSetPopup(engine::Node* popup, const char* caller);

    GearInformationLinks() = delete;
};
