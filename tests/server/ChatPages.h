#pragma once

namespace gameserver {

class PageTable;

// The chat's page: the report of a forbidden word ("chatting_block"), answered with the
// player's chat block as the server keeps it. The report itself changes nothing, so a repeated
// report answers as the first.
class ChatPages final {
public:
    static void add(PageTable& table);
};

}  // namespace gameserver
