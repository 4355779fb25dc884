#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

// What the guild popups build and do the same way: their message banners and the message
// hand-off, the refusal message of a guild answer, their labels, the mark pictures and the close
// corner's widened area.
class GuildPopupKit final {
public:
    static constexpr int kPopupZ = 99999;
    static constexpr int kRunnerZ = 100000;
    // The verdict of an accepted membership change.
    static constexpr int kDone = 1;

    // A numbered banner on the parent (anchor and position (0, 0)).
    static void showAlarm(engine::Node* parent, int kind, int z = kPopupZ);
    // A banner without a kind showing a free text in white for 100 frames.
    static void showText(engine::Node* parent, const std::string& text, int z = kPopupZ);
    // alarmcnt 9999 (a banner still showing goes), alarmnew 0, alarmremove 0.
    static void resetHandoff();
    // The message of a refused guild answer: 191 for 10000, 70 for any other verdict.
    static int refusalKind(int verdict);

    // The language text of a key.
    static std::string text(const std::string& key);
    // A label in the language's font (or the given font file).
    static engine::Label* label(const std::string& text, float size, const std::string& font = "");
    // The black outline of width 1 and the black shadow (2, -2) most guild labels carry.
    static engine::Label* outlined(engine::Label* label);
    static engine::Label* shadowed(engine::Label* label);
    // The label set again one point smaller while it is wider than the width.
    static void shrinkToWidth(engine::Label* label, float size, float width);

    // "GuildScene/mark/mark%i.png" of a mark number.
    static std::string markPicture(int mark);
    // The level badge "MainScene/lvframe.png" (lower-left corner at `at`) with the level in
    // "fonts/nanum.otf" 24, colour (255, 60, 0), outline (0, 0, 0, 130) of 2; answers the label.
    static engine::Label* levelBadge(engine::Node* parent, const engine::Vec2& at, int z, int level);
    // A guild's mark (lower-left corner at `at`, z 1 on the row) with its level badge hanging
    // below it.
    static void markWithLevel(engine::Node* row, int mark, const engine::Vec2& at, int level);

    GuildPopupKit() = delete;
};
