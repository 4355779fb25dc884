#pragma once

#include "engine/base/Geometry.h"
#include "ui/ScrollRect.h"

// The eleven contents of the town, numbered 1 to 11: 1 daily lucky bag, 2 arenas, 3 campaign
// stages, 4 gacha hall, 5 mirror battle, 6 the world gate's place, 7 gold mine, 8 dragon raid,
// 9 cave, 10 hell training, 11 illusion trial. Arrays of the town hold element n - 1 for
// content n.
struct TownContent {
    // Hit rectangle on the town picture, in town coordinates.
    ScrollRect rect;
    // The name on its plate.
    const char* nameKey;
    // Where the plate sits, from the rectangle's corner.
    int plateDx;
    int plateDy;
    // The locked message (0: none; content 11 has a free text).
    int lockedKind;

    static const TownContent& of(int content);
    // A point of the town picture, from the rectangle's corner.
    engine::Vec2 corner(float dx = 0.f, float dy = 0.f) const {
        return engine::Vec2(static_cast<float>(rect.x) + dx, static_cast<float>(rect.y) + dy);
    }
};

inline const TownContent& TownContent::of(int content) {
    static const TownContent table[11] = {
        {{55, 215, 256, 218}, "globalstr895", 126, 10, 15},
        {{286, 161, 288, 224}, "globalstr163", 140, 15, 0},
        {{622, 230, 162, 232}, "globalstr168", 81, -5, 0},
        {{855, 161, 265, 257}, "globalstr542", 132, 20, 0},
        {{1151, 221, 221, 259}, "globalstr1303", 103, 15, 19},
        {{880, 415, 246, 231}, "globalstr1961", 139, 0, 0},
        {{1748, 223, 252, 183}, "globalstr606", 120, 10, 21},
        {{1420, 155, 291, 220}, "globalstr166", 120, 30, 22},
        {{454, 385, 233, 217}, "globalstr457", 110, 50, 23},
        {{1317, 410, 227, 214}, "globalstr167", 115, 30, 24},
        {{1617, 410, 246, 231}, "globalstr1672", 101, 30, 0},
    };
    if (content < 1 || content > 11) return table[0];
    return table[content - 1];
}
