#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "PageCall.h"

namespace gameserver {

// How a page's request is framed by the client, which decides what the server checks first.
enum class Framing {
    Distribution,  // the distribution pages: an empty body
    Common,        // "server_dist", "user_index" and "uniid" before the page's own parameters
    Plain,         // "server_dist" and "user_index" only, the server number written as stored
};

// How a page answers when a check fails: with a refusal code in its reply, or, where the client
// reads no verdict from the reply, with status 403 (so it cannot take the refusal for success).
enum class Refusal { ReturnCode, Forbidden };

struct PageRoute {
    std::string method;       // "GET" or "POST"
    std::string path;         // "/user5.php"
    Framing framing = Framing::Common;
    bool needsAccount = true; // "user_index" must name an account
    bool checksStamp = true;  // "uniid" must be the account's login stamp
    Refusal refusal = Refusal::Forbidden;
    std::function<PageReply(PageCall&)> handler;
};

// A POST page of the common framing that needs the account and its login stamp.
inline PageRoute postPage(std::string path, std::function<PageReply(PageCall&)> handler,
                          Refusal refusal = Refusal::Forbidden) {
    PageRoute route;
    route.method = "POST";
    route.path = std::move(path);
    route.refusal = refusal;
    route.handler = std::move(handler);
    return route;
}

class PageTable final {
public:
    void add(PageRoute route);
    const PageRoute* find(const std::string& method, const std::string& path) const;

private:
    std::map<std::pair<std::string, std::string>, PageRoute> m_pages;
};

}  // namespace gameserver
