#pragma once

#include <string>

namespace gameserver {

class PageTable;

// The developer tools' pages of this test server: the test codes ("testcode": codes 1, 6 and 9
// change the account and answer "success" 1, the full load following; the other codes of 1 to
// 34 are not modelled and answer "success" 0), the game-master command of the admin endpoint
// ("orvelcsmobile", with the "Authorization" header of a session: "<user index>/<access
// token>"), and the outside test source of the tower's monster records ("testmonster", GET).
// A live server refuses all of these; this one is a test server.
class ToolsPages final {
public:
    // The form key under which the server hands a request's "Authorization" header to the pages.
    static constexpr const char* kAuthorizationKey = "authorization";

    static void add(PageTable& table);
};

}  // namespace gameserver
