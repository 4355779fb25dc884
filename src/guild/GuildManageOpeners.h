#pragma once

#include <string>

namespace engine {
class Node;
}  // namespace engine

// The screens of other guild pieces that my guild's panel, the applicant list and the mark
// chooser open, one function each, so the panel's code names none of their classes.
class GuildManageOpeners final {
public:
    // The guild confirmation of a type, on the parent at z-order 200 (`caller` names the opener).
    static void checkPopup(engine::Node* parent, const char* caller, int type);
    // The panel's children at z-order 100000: the buff screen (the doll's upgrade screen in the
    // world-guild town), the donation popup and the guardian doll panel (tag 124514).
    static void buffScreen(engine::Node* panel);
    static void donationPopup(engine::Node* panel);
    static void dollPanel(engine::Node* panel);
    // The guardian doll panel redraws its doll.
    static void refreshDoll(engine::Node* dollPanel);
    // The hub's mark of the first-ranked guild takes the picture.
    static void hubMarkChange(const std::string& picture);

    GuildManageOpeners() = delete;
};
