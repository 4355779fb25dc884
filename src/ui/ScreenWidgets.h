#pragma once

#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Button.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// The pieces the boot screens build the same way: widget buttons with the grey press look,
// labels in the language's font that shrink until they fit, and the press tint that follows a
// finger on a widget button.
class ScreenWidgets final {
public:
    using TouchHandler = std::function<void(engine::Ref* sender, engine::ui::Widget::TouchEventType type)>;

    static const engine::Color3B kPressGrey;
    static const engine::Color3B kWhite;
    static const engine::Color4B kBlack;
    static const engine::Color4B kCaption;  // (235, 235, 235)

    // A button showing the picture normally and, tinted grey, while pressed; no press zoom.
    static engine::ui::Button* makeButton(const std::string& picture, int tag, const TouchHandler& handler);

    // A label in the current language's font (or the given font file), anchored at its centre.
    static engine::Label* makeLabel(const std::string& text, float size);
    static engine::Label* makeLabelInFont(const std::string& text, const std::string& font, float size);
    // The label set again one point smaller while it is wider than maxWidth (never below
    // `smallest`).
    static void shrinkToWidth(engine::Label* label, float size, float maxWidth, float smallest = 1.f);
    // The black shadow offset (2, -2) every boot label carries.
    static void shadow(engine::Label* label);

    // The press look of a widget button: grey over its texts on BEGAN, white again on MOVED once
    // the finger has left it, white on ENDED. Answers whether the event is the release on it.
    static bool followPress(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    // Places a popup built in design coordinates (anchor and position (0, 0)) and adds it.
    static void addPopup(engine::Node* parent, engine::Node* popup, int z);
    // The language text of `key` (27 points, shadowed) centred on the button, as the OK and
    // close buttons of the boot popups carry it.
    static void addCaption(engine::ui::Button* button, const std::string& key);
    // The OK or close button of a boot popup's panel: captioned, standing on the panel's lower
    // edge 28 points up, 130 points to the right (side 1) or left (side -1) of its centre (z 1).
    static engine::ui::Button* addPanelButton(engine::Node* panel, const std::string& picture, int tag,
                                              const TouchHandler& handler, const std::string& key, int side);
    // The hidden half-dark cover a popup shows over itself while its request is out.
    static engine::Sprite* addWaitCover(engine::Node* parent);
};
