#pragma once

// Crystal kind 1 to 5: gear category 6 + (kind - 1), gear slot 7 + (kind - 1).
enum CRISTAL_KIND : int {
    CRISTAL_KIND1 = 1,
    CRISTAL_KIND2 = 2,
    CRISTAL_KIND3 = 3,
    CRISTAL_KIND4 = 4,  // counts in the arenas and the guild versus duel only
    CRISTAL_KIND5 = 5,  // likewise
};
