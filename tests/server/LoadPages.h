#pragma once

namespace gameserver {

class PageTable;

// The reads of the full load: user values, material bags, book, quest marks, skills and the
// gear list of one category; and the book's seen mark.
class LoadPages final {
public:
    static void add(PageTable& table);
};

}  // namespace gameserver
