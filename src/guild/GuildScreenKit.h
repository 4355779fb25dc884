#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// What the guild management screens build and do alike: labels in the language's font with the
// black outline and shadow, the free-text and numbered banners, the message reset of a close,
// their one request at a time with its retry and reload steps, a member's portrait and the
// widened close corner of the panels.
class GuildScreenKit final {
public:
    static constexpr int kRunnerZ = 100000;
    static constexpr int kMessageZ = 99999;
    static constexpr int kBannerZ = 100000;

    static std::string text(const std::string& key);
    // A label in the language's font (or the given font file) with a black outline of 1 and a
    // black shadow at (2, -2), anchored at its centre.
    static engine::Label* label(const std::string& text, float size, const std::string& font = "");
    // The label set again one point smaller while it is wider than maxWidth.
    static void shrinkToWidth(engine::Label* label, float size, float maxWidth);

    // A banner with a free text in white for 100 frames.
    static void banner(engine::Node* parent, const std::string& text, int z = kBannerZ);
    // alarmcnt = kind and its banner on the parent.
    static void message(engine::Node* parent, int kind, int z = kMessageZ);
    // alarmcnt 9999, alarmnew 0, alarmremove 0: a banner that shows goes.
    static void resetMessage();

    // The wait for the code (one reply) and a runner on the owner.
    static void startRequest(engine::Node* owner, int code);
    // The code is still in place and its replies are in: the four wait values are cleared.
    static bool answered(int code);
    // reloadonoff 1: a new runner on the owner; 998: the reload popup.
    static void followFailures(engine::Node* owner);

    // "Face/%i.png", or "Face/%i_2.png" for face 28 in Chinese.
    static std::string faceFile(int face);
    // "GuildScene/mark/mark%i.png".
    static std::string markFile(int mark);

    // The close corner's touch area: the cover's box moved by (-90, -10) and 180 wider and
    // higher, in the cover's parent's space.
    static engine::Rect closeArea(const engine::Sprite* cover);
    // The hidden close cover at a point of its parent (anchor (0, 0)).
    static engine::Sprite* closeCover(engine::Node* parent, const engine::Vec2& at, int z);

    GuildScreenKit() = delete;
};
