#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

// What the ranking lists, the player sheet and the defence records do alike around their
// requests and messages: a message banner or the request runner added to them, the banner
// reset, the retry and give-up steps of their tick and the labels' outline and shadow.
class ListPopupChores final {
public:
    // alarmcnt = kind and a banner at `at`, anchor (0, 0), z-order 99999.
    static void showMessage(engine::Node* owner, int kind, const engine::Vec2& at = engine::Vec2(0.f, 0.f));
    // alarmcnt 9999, alarmnew 0, alarmremove 0: a banner that shows goes.
    static void resetMessage();
    // The wait for `code` and the runner at (0, 0), z-order 100000.
    static void startRequest(engine::Node* owner, int code);
    // The request of `code` has all its replies in.
    static bool answered(int code);
    // reloadonoff 1: the runner again; 998: the reload popup (type 0, z-order 99999).
    static void retryOrGiveUp(engine::Node* owner);
    // The back-key guard counts down.
    static void backGuardStep();
    // Black outline of the width and the black shadow at (2, -2).
    static void outlineAndShadow(engine::Label* label, int outline = 1);
    // The number with a ',' every three digits.
    static std::string separated(long long value);

    ListPopupChores() = delete;
};
