#pragma once

#include <functional>
#include <vector>

#include "PageCall.h"

namespace gameserver {

class PageTable;

// A page that several areas answer by its "code" (or another key that names the content): the
// area takes its own codes and leaves the others to the handler the page had before (which must
// already be in the table).
class CodeRoutes final {
public:
    static void wrap(PageTable& table, const char* path, std::vector<int> codes,
                     const std::function<PageReply(PageCall&, int)>& handler, const char* key = "code");

    CodeRoutes() = delete;
};

}  // namespace gameserver
