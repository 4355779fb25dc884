#pragma once

namespace gameserver {

class PageTable;

// The cave: its entry check (ticket check code 2), the tickets of a fought run and of a sweep
// (ticket use codes 2 and 10) and the run's result ("caveend", the boxes booked as the cave's
// material). The stage's ticket checks and uses go on to the pages they had.
class CavePages final {
public:
    static void add(PageTable& table);
};

}  // namespace gameserver
