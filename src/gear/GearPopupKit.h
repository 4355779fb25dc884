#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
class Node;
class Ref;
class Sprite;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

// What the gear information popups share: their number and label writing, their message
// banners, their requests and their tinted button widgets.
class GearPopupKit final {
public:
    // Labels that shrink to fit stop at this size.
    static constexpr float kSmallestFontSize = 8.f;
    static constexpr int kPopupZ = 99999;
    static constexpr int kRunnerZ = 100000;
    static constexpr int kTutorialDone = 999;

    // n with a comma between groups of three digits; numbers below 1000 (negative ones too) as
    // they are, and a number of a billion or more keeps all its leading digits in front.
    static std::string numbercomma(int n);

    static std::string text(const std::string& key);
    static std::string font();
    // A label of the language font, made at `size` and one point smaller until it is at most
    // `width` wide.
    static engine::Label* fitted(const std::string& text, float size, float width);
    // The same on a label that exists; answers the size it ended at.
    static float refit(engine::Label* label, const std::string& text, float size, float width);
    // A button's caption: centred at (82, 34) on the button, (235, 235, 235) with the black
    // shadow, 28 points shrunk to `width`.
    static engine::Label* caption(engine::Node* button, const std::string& key, float width = 140.f, int z = 1);
    // A sprite of a picture, anchored at its lower left corner.
    static engine::Sprite* picture(const std::string& path);
    // An empty sprite that a picture fills later, placed on the parent.
    static engine::Sprite* holder(engine::Node* parent, const engine::Vec2& at, int z,
                                  const engine::Vec2& anchor = engine::Vec2(0.5f, 0.5f));

    // A child at the parent's origin, anchored at its own.
    static void addAtOrigin(engine::Node* parent, engine::Node* child, int z, int tag = -1);
    // A free text in the message banner, white for 100 frames, on the parent.
    static void banner(engine::Node* parent, const std::string& text);
    // A numbered message on the parent.
    static void message(engine::Node* parent, int kind, int z = kPopupZ);
    // The message values that remove a banner still showing.
    static void dismissMessages();
    // The request's wait values and a runner on the owner.
    static void startRequest(engine::Node* owner, int code);
    // Takes a popup off the screen now, as removeFromParent; its nodes are freed a few a frame
    // from the second frame after on, as a dropped scene's, even when it leaves from its own tick.
    static void leave(engine::Node* popup);

    // The code worn in a GearSlot 1..11 (0 for any other slot), and a gear put on in one: its
    // code and its +level.
    static int wornCode(int slot);
    static void wear(int slot, int code, int level);

    // The uid is one of the positive uids of the presets.
    static bool inPreset(int uid);
    static bool tutorialRunning();

    // An almost invisible button widget (opacity 1) whose pressed picture is tinted grey and that
    // does not zoom; its picture and caption are children.
    static engine::ui::Button* tintedButton(const std::string& picture, const std::string& pressed = "");
    // The press feedback of a tinted button: grey while held, white when the finger leaves it or
    // lifts. Answers true for the lift on the button (the widget's ENDED).
    static bool followTint(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    GearPopupKit() = delete;
};
