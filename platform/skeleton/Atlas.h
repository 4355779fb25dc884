#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace skeleton {

// A texture atlas in the common text form: pages (one picture each) and the named regions cut
// out of them. Both the older layout ("xy:" and "size:") and the newer one ("bounds:",
// "offsets:") are read; unknown keys are skipped.
class Atlas final {
public:
    struct Page {
        std::string name;  // the picture, relative to the atlas file's folder
        int width = 0;
        int height = 0;
        std::string format;
        std::string filter;
        std::string repeat;
    };
    struct Region {
        std::string name;
        int page = 0;  // index into pages()
        int x = 0;
        int y = 0;
        int width = 0;   // as packed (before rotation)
        int height = 0;
        int degrees = 0;  // 0 or 90 when packed turned
        int originalWidth = 0;
        int originalHeight = 0;
        int offsetX = 0;
        int offsetY = 0;
        int index = -1;
    };

    // Nothing when the text holds no region or no page; the reason goes to error.
    static std::shared_ptr<Atlas> parse(std::string_view text, std::string* error = nullptr);

    const std::vector<Page>& pages() const { return m_pages; }
    const std::vector<Region>& regions() const { return m_regions; }
    const Region* findRegion(const std::string& name) const;
    const Page& pageOf(const Region& region) const { return m_pages[static_cast<std::size_t>(region.page)]; }

private:
    std::vector<Page> m_pages;
    std::vector<Region> m_regions;
    std::unordered_map<std::string, std::size_t> m_byName;
};

}  // namespace skeleton
