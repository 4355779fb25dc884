#pragma once

namespace gameserver {

class PageTable;

// The reward of an equipment video ("equip_ad2"): one gear of stars 1 to 3 of a random category
// joins the gear list and the book, then the next video waits 30 s (after the first of the day),
// 60 s (after the second and third) or nothing; a video inside the wait is answered 1000.
class BookPages final {
public:
    static void add(PageTable& table);
};

}  // namespace gameserver
