#pragma once

#include <string>

namespace gameserver {

class GameWorld;
class PageTable;
struct Player;

// The sign-in link ("googleloginserver": the identity "googleloginuid" of the sign-in kind
// "code" 1..6, odd a link of the running account, even a load from the chosen server) and the
// server choice ("selectserver"). The identities stay with the accounts (Player::signIns).
class AccountLinkPages final {
public:
    // The link's answers ("uservalue0"), as the sign-in screens read them.
    static constexpr int kLinked = 1;
    static constexpr int kRefused = 2;
    static constexpr int kAccountFound = 3;
    static constexpr int kError = 4;

    static void add(PageTable& table);

    // The account the identity of kind 0 (Google), 1 (Game Center) or 2 (Apple ID) is linked to.
    static Player* linkedTo(GameWorld& world, int kind, const std::string& identity);
};

}  // namespace gameserver
