#pragma once

namespace gameserver {

class PageTable;

// The batch forms of the crystal +level step ("cristalallgangwha": the crystals of "ganwha", each
// with the material of "geruy" at the same place) and of the refine ("cristalallsegong": the
// crystals of "segong"), each for the one total "price" the client names. A batch is applied
// whole or not at all, step by step in the order sent.
class CrystalBatchPages final {
public:
    static void add(PageTable& table);
};

}  // namespace gameserver
