#pragma once

namespace engine {
class Layer;
class Node;
class Sprite;
}  // namespace engine

// The look the two wait overlays share: the dimming cover, and, when no other wait overlay is
// open, the spinner and the "please wait" text that show from the 30th frame and turn 4 degrees
// a frame. Most waits end before the 30th frame, so the spinner and the text are made on the
// tick they first show, not in the frame the request starts.
class WaitSpinner final {
public:
    static constexpr int kShowAfterTicks = 30;
    static constexpr int kDegreesPerTick = 4;

    // Adds the cover; with `withSpinner`, the spinner and the text come at the 30th tick.
    void build(engine::Layer* overlay, bool withSpinner);
    // One frame: turn the spinner, make it and the text at the 30th tick, place both again.
    void tick();

    engine::Sprite* spinner() const { return m_spinner; }
    engine::Node* label() const { return m_label; }
    int spinAngle() const { return m_spinAngle; }
    int tickCount() const { return m_tickCount; }

private:
    // The spinner and the text, shown, at the overlay's window centre (before place()).
    void makeSpinner();
    // The text of "globalstr1325" in the current language's font, size 27, colour
    // (235, 235, 235), outline (50, 120, 255, 180) of width 2.
    static engine::Node* makeLabel();
    // The dimming cover (a button widget in the game, so it also takes touches; the overlay's
    // own swallowing listener already does). Until the widget set exists, a sprite.
    static engine::Node* makeCover();
    void place();

    engine::Layer* m_overlay = nullptr;
    engine::Sprite* m_spinner = nullptr;
    engine::Node* m_label = nullptr;
    bool m_withSpinner = false;
    int m_spinAngle = 0;
    int m_tickCount = 0;
};
