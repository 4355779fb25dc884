/*
 * Keeps the routes in a map keyed by method and path, so adding the same pair again replaces the
 * earlier route.
 */
#include "PageTable.h"

namespace gameserver {

void PageTable::add(PageRoute route) {
    auto key = std::make_pair(route.method, route.path);
    m_pages[key] = std::move(route);
}

const PageRoute* PageTable::find(const std::string& method, const std::string& path) const {
    auto it = m_pages.find(std::make_pair(method, path));
    return it == m_pages.end() ? nullptr : &it->second;
}

}  // namespace gameserver
