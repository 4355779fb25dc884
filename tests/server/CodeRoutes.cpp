#include "CodeRoutes.h"

#include <algorithm>
#include <utility>

#include "PageTable.h"

namespace gameserver {

void CodeRoutes::wrap(PageTable& table, const char* path, std::vector<int> codes,
                      const std::function<PageReply(PageCall&, int)>& handler) {
    const PageRoute* before = table.find("POST", path);
    if (before == nullptr) return;
    PageRoute route = *before;
    auto previous = before->handler;
    route.handler = [previous, codes, handler](PageCall& call) {
        const int code = call.intParam("code", -1000000, 1000000);
        if (std::find(codes.begin(), codes.end(), code) != codes.end()) return handler(call, code);
        return previous(call);
    };
    table.add(std::move(route));
}

}  // namespace gameserver
