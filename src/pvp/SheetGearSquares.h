#pragma once

#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The six gear squares of a read-only player sheet (the ranking lists' and the guild's): their
// frames with item, star and +level badge, their pictures by code, the touch rectangles (squares
// 1 to 5 in a row from the sheet's x base, square 6 in its own frame), the press cover's place
// and what a released square opens: the equipped-gear viewer for squares 1 to 3 and 6, the
// category-4 viewer for 4 and 5, or the empty square's message (38, 39, 128).
class SheetGearSquares final {
public:
    static constexpr int kSquares = 6;

    struct Nodes {
        engine::Sprite* frame[kSquares] = {};
        engine::Sprite* item[kSquares] = {};
        engine::Sprite* star[kSquares] = {};
        engine::Sprite* badge[kSquares] = {};
    };

    // Frames at (baseX + 16 + 113 i, 150) on the sheet (z 2), square 6 then moved into its frame at
    // (petX + 7, petY + 6); a badge "Popup/ganghwa%i.png" at scale 0.8 for a +level of 1 or more.
    static Nodes build(engine::Node* sheet, int baseX, int petX, int petY, const int (&plus)[kSquares]);
    // The pictures of the codes of slots 1 to 6 (codes below 1 keep the empty frame's star and item).
    static void dress(const Nodes& nodes, const std::vector<int>& codes);
    // The square (1 to 6) holding the design point, 0 for none; on square 6's edge `edgesOut` says out.
    static int squareAt(float x, float y, int baseX, int petX, int petY, bool edgesOut = false);
    // The press cover's lower-left corner over a square.
    static engine::Vec2 coverAt(int square, int baseX, int petX, int petY);
    // The press cover shown over a square (1 to 6), or over the sheet's back button (0).
    static void showPressCover(engine::Sprite* cover, int square, int baseX, int petX, int petY);
    // A released square: the viewer with its hand-off (geartouchcnt, geardeptouchcnt,
    // tempganghwacnt, tempvalue and for the worn pieces setitemgearing1, 2, 3, 5) at (0, 0) on the
    // sheet, or the message of an empty square 4, 5 or 6.
    static void open(engine::Node* sheet, int square, const std::vector<int>& codes, const int (&plus)[kSquares]);

    SheetGearSquares() = delete;
};
