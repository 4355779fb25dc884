#include "PageTable.h"

namespace gameserver {

void PageTable::add(PageSpec spec) {
    auto key = std::make_pair(spec.method, spec.path);
    m_pages[key] = std::move(spec);
}

const PageSpec* PageTable::find(const std::string& method, const std::string& path) const {
    auto it = m_pages.find(std::make_pair(method, path));
    return it == m_pages.end() ? nullptr : &it->second;
}

}  // namespace gameserver
