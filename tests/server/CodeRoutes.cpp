/*
 * Layers handlers on one path: each wrap puts a handler in front of the route's present one and
 * keeps its other settings.
 */
#include "CodeRoutes.h"

#include <algorithm>
#include <string>
#include <utility>

#include "PageTable.h"

namespace gameserver {

void CodeRoutes::wrap(PageTable& table, const char* path, std::vector<int> codes,
                      const std::function<PageReply(PageCall&, int)>& handler, const char* key) {
    const PageRoute* before = table.find("POST", path);
    if (before == nullptr) return;
    PageRoute route = *before;
    auto previous = before->handler;
    const std::string name = key;
    // Captures copies, not references, because the handler runs long after wrap has returned and
    // its arguments are gone.
    route.handler = [previous, codes, handler, name](PageCall& call) {
        const int code = call.intParam(name, -1000000, 1000000);
        if (std::find(codes.begin(), codes.end(), code) != codes.end()) return handler(call, code);
        return previous(call);
    };
    table.add(std::move(route));
}

}  // namespace gameserver
