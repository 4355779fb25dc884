#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Label.h"

namespace engine {
class Node;
class Ref;
class Sprite;
}  // namespace engine
namespace skeleton {
class SkeletonAnimation;
}  // namespace skeleton

// What the world guild war's popups share: their labels (language font, black outline and
// shadow, shrinking to a width), the number texts, the guardian doll figures, the guild marks,
// the close cover over a panel's close mark, and the message banners.
class WorldWarKit final {
public:
    static constexpr int kPopupZ = 99999;
    static constexpr int kRunnerZ = 100000;
    // Marks run from 1 to 30; anything else shows mark 1.
    static constexpr int kLastMark = 30;
    // A rank of this or more is no rank.
    static constexpr int kUnranked = 9999999;
    // The close cover's hit area: its box grown by half of this on every side.
    static constexpr int kCoverMargin = 180;

    static std::string text(const std::string& key);
    static std::string font();

    // A label of the language font with the black outline of this width (0: none) and, when
    // asked, the black shadow at (2, -2) without blur.
    static engine::Label* label(const std::string& text, float size, int outline, bool shadow,
                                const engine::Size& box = engine::Size(),
                                engine::TextHAlignment h = engine::TextHAlignment::LEFT,
                                engine::TextVAlignment v = engine::TextVAlignment::TOP);
    // A button's caption at its centre, z-order 13 on it (with the outline and shadow, or plain).
    static engine::Label* caption(engine::Node* button, const std::string& key, bool effects = true);
    // The close button of the full-picture popups: "Button/closebutton.png" with "globalstr1130",
    // pressing scaled, in a menu at (0, 0) of the parent at z-order 100.
    static void closeButton(engine::Node* parent, const engine::Vec2& at, const std::function<void(engine::Ref*)>& callback);
    // Made again without a box, one point smaller at a time, while it is wider than `width`.
    static void fit(engine::Label* label, float size, float width);

    // The number with a ',' between groups of three digits; a minus sign stays in front.
    static std::string grouped(int64_t value);
    // "%s" of a text format filled with one text, "%d" with one number (checked substitution).
    static std::string withText(const std::string& key, const std::string& value);
    static std::string withNumber(const std::string& key, int value);

    // The skeleton of doll index n ("MainScene/monster" + sheet id), at scale 1, "idle" looping.
    static skeleton::SkeletonAnimation* dollFigure(int index);
    // The mark's number as shown: itself from 1 to 30, else 1.
    static int shownMark(int mark);
    static std::string markPicture(int mark);
    // A world rank: "globalstr170" with the rank, or "globalstr684" when unranked.
    static std::string rankText(int rank);
    // A game server's line: "globalstr1967" with the number's decimal text.
    static std::string serverText(int server);

    // The close cover over a close mark: shown while the touch is in its hit area.
    static bool inCover(engine::Node* cover, const engine::Vec2& point);
    static void followCover(engine::Node* cover, const engine::Vec2& point);
    // The touch ended: hides the cover; answers whether it ended in the hit area.
    static bool releaseCover(engine::Node* cover, const engine::Vec2& point);

    // The message values that a closing popup leaves: a banner still showing goes.
    static void dismissMessages();
    // A numbered message banner on the parent at z-order 99999.
    static void message(engine::Node* parent, int kind);
    // The request runner for the code on the owner at z-order 100000.
    static void startRequest(engine::Node* owner, int code);

    WorldWarKit() = delete;
};
