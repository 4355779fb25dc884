#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "ui/ScrollRect.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

struct RevealEffects;

// One card of a reveal scene and its state. The back, the turning light and the breathing light
// stand on the scene at the card's centre; the face frame stands 78 left and 87 below it and
// holds the name, the star, the picture and the light that flashes when the card turns. A card
// goes empty (0) -> face down (3, dealt) -> turned (4); turning is final.
struct RevealCard {
    static constexpr int kEmpty = 0;
    static constexpr int kFaceDown = 3;
    static constexpr int kTurned = 4;
    static constexpr float kNameWidth = 140.f;

    struct Look {
        std::string light = "Effect/gearlight.png";
        int lightZ = 10;
        // Built shown: the back, frame and both lights are up before the card is dealt.
        bool shown = false;
    };

    // Hit rectangle: x, y the centre, 160 x 178; see touchRect.
    ScrollRect rect;
    int state = kEmpty;
    int item = 0;
    // 0 a card of star 1 or 2; 1 star 3 or more, not turned yet; 2 turned, glowing in its star.
    int highStar = 0;
    int lightState = 0;
    int lightWait = 0;
    int lightOpacity = 255;

    engine::Sprite* back = nullptr;
    engine::Sprite* frame = nullptr;
    engine::Label* name = nullptr;
    engine::Sprite* star = nullptr;
    engine::Sprite* picture = nullptr;
    engine::Sprite* light = nullptr;
    engine::Sprite* spin = nullptr;
    engine::Sprite* pulse = nullptr;
    // The count of a face-up row (none until showFaceUp).
    engine::Label* count = nullptr;

    // Adds the card's nodes to the scene (back z 5, frame z 2, both lights z 1), hidden unless
    // the look says otherwise, the light over the face transparent.
    static RevealCard build(engine::Node* scene, const engine::Vec2& centre, const Look& look);
    // The touch as the cards test it: (x + 80, y + 89), 1 x 1, whole design points of the
    // 1280 layout (the wide-screen offset already taken off x).
    static ScrollRect touchRect(const engine::Vec2& designPoint);

    // False for a card whose nodes were never made (a slot no result takes).
    bool built() const { return back != nullptr; }
    engine::Vec2 centre() const;
    // Moves every node with the card (a page slide).
    void placeAt(const engine::Vec2& centre);
    bool hitBy(const ScrollRect& touch) const;

    // Deals the card face down: its category's back "Popup/card1-<category>.png", the item's name
    // (18 points, smaller until 140 wide), picture and star; back, frame and lights show.
    // `chinesePictures` false keeps the ordinary picture in Chinese too.
    void deal(int category, int star, int item, bool chinesePictures = true);
    // A row shown face up that cannot be turned: its picture and name, the number cover and the
    // count at the right top of the frame in the size the name ended at; no star, no back.
    void showFaceUp(const std::string& picturePath, const std::string& itemName, int amount);
    // Turns the card: back and lights go, the light over the face flashes (held, then fading).
    void turn();
    // A turned card of star 3 or more keeps its star's light ("Effect/gear<star>.png") under it.
    void glowStar(int starNumber);
    // One frame of the shared effects on this card: a card not turned follows the spin and the
    // pulse, a glowing one the glow; the light over a turned card holds and fades.
    void frameStep(const RevealEffects& effects);
};
