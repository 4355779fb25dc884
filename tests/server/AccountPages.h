#pragma once

#include <string>

namespace gameserver {

class NameRules;
class PageTable;

// Account, session, title ranking, user values, push token, tickets, server time and the
// periodic account check.
class AccountPages final {
public:
    static void add(PageTable& table);

    // 0 when a nickname's letters and words may be used, else the refusal code the client shows
    // for it.
    static int nicknameProblem(const std::string& name, const NameRules& rules);
};

}  // namespace gameserver
