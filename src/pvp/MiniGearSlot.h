#pragma once

#include <string>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// A small gear picture: a frame whose picture shows the item's star, a star strip at (6, 6) and
// the item picture, both children of the frame; on the player's own cards also the +level badge.
// The pictures follow from the shown slot (0 to 5, GearSlot 1 to 6) and the item code, through
// GearItem; the item stands where MiniGearItemOffset puts it. The nodes belong to the scene
// graph; this only keeps plain pointers to them. Code 0 (nothing worn) asks for the star-0
// frame and strip and item picture 5 of star 0.
class MiniGearSlot final {
public:
    static constexpr int kShownSlots = 6;

    // The frame (anchor (0, 0)) from a first picture, with its star strip and item picture.
    static MiniGearSlot create(const std::string& framePicture);

    // The +level badge (scale 0.8 at (85, 89), z 130 in the frame).
    void addBadge(int ganghwa);
    // Re-draws the three pictures for the slot and code; a frame scale of 0 leaves the frame's.
    void dress(int slotIndex, int code, float frameScale = 0.f);

    // The picture folder of a shown slot: 1, 2, 3, 4, 4, 8; 0 outside 0 to 5.
    static int folderOf(int slotIndex);
    // GEAR_CATEGORY of a shown slot; 0 outside 0 to 5.
    static int categoryOf(int slotIndex);
    static std::string framePicture(int code);
    static std::string starPicture(int code);
    static std::string itemPicture(int slotIndex, int code);

    engine::Sprite* frame = nullptr;
    engine::Sprite* star = nullptr;
    engine::Sprite* item = nullptr;
    engine::Sprite* badge = nullptr;
};
