#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Label;
class Node;
class Scale9Sprite;
class Sprite;
class Touch;
}  // namespace engine

// What the buff screen, its progress and donation popups, the level-up popup and the guild shop
// build and run the same way: their labels, panel, close corner, banners, numbered messages and
// the request runner's retry steps.
class GuildEconomyKit final {
public:
    static const engine::Color3B kWhite;

    static std::string text(const std::string& key);
    static std::string font();
    // A label in the language's font with a black outline of width 1 and a black shadow (2, -2).
    static engine::Label* label(const std::string& text, float size);
    // A number with a ',' every three digits.
    static std::string separated(int64_t value);

    // The nine-slice of "Popup/gachapersentpopup.png" that the guild popups draw as their panel,
    // sized and added at the window centre + (0, dy), z 1, above a dimmer of opacity 150.
    static engine::Scale9Sprite* panel(engine::Node* popup, const engine::Size& size, int dy);
    // The hidden close-corner cover at a point of the panel, anchor (0, 0), z 100.
    static engine::Sprite* closeCover(engine::Node* panel, const engine::Vec2& at);
    // Whether a touch lies in the cover's box grown by 90 on each side.
    static bool onCover(engine::Sprite* cover, engine::Touch* touch);
    // Closing by the close corner, a close button or the back key: a banner still showing goes.
    static void clearBanner();
    // The close corner's touch phases: the cover shows while the finger is on it; a release on it
    // hides it and answers true (the popup closes).
    static void coverBegan(engine::Sprite* cover, engine::Touch* touch);
    static void coverMoved(engine::Sprite* cover, engine::Touch* touch);
    static bool coverEnded(engine::Sprite* cover, engine::Touch* touch);
    // The device back key of a popup: only while backbuttoncnt is 0, which it then sets to 3.
    static bool takeBackKey(int key);
    static bool worldGuildTown();

    // The yes/no confirmation ("globalstr464" / "globalstr463") on the parent; the callback hears
    // the yes answer.
    static void confirm(engine::Node* parent, int z, const std::string& title, const std::string& body,
                        const std::function<void(bool)>& onYes);
    // A free-text banner (white, 100 frames) on the parent, anchor and position (0, 0).
    static void banner(engine::Node* parent, const std::string& text, int z);
    // A numbered message of that kind on the parent.
    static void alarm(engine::Node* parent, int kind, int z = 99999);

    // The request road: the code, one reply, a runner on the owner at z 100000.
    static void startRequest(engine::Node* owner, int code);
    // The runner on the owner again (a retry), at z 100000.
    static void addRunner(engine::Node* owner);
    // The request of this code has all its replies.
    static bool answered(int code);
    // The reload popup's retry (reloadonoff 1) adds a runner; a runner that gave up (998) opens
    // the reload popup. Answers true when the reload popup was opened this frame.
    static bool retryOrGiveUp(engine::Node* owner);
    static void countDownBackKey();

    GuildEconomyKit() = delete;
};
