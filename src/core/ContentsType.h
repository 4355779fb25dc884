#pragma once

// A daily-limited content whose extra entries are bought with diamonds. The underlying type is
// fixed so that any number a caller or the server hands over is a valid value.
enum ContentsType : int {
    CONTENTS_SHOP_BUY = 1,  // the daily lucky bag
    CONTENTS_ARENA = 2,
    CONTENTS_DRAGON_RAID = 3,
    CONTENTS_MIRROR = 4,
    CONTENTS_HELL = 5,
    CONTENTS_PURE_ARENA = 6,
    CONTENTS_TICKET_BUY = 7,
    CONTENTS_GOLD_BUY = 8,
    CONTENTS_ILLUSION = 9,
};
