/*
 * Reads the text of a texture atlas line by line into pages and regions, then indexes the regions
 * by name. A line without a colon names a page or a region, and a line with one describes
 * whichever was named last. A blank line ends the current region and makes the next name a page.
 * The helpers work on views into the caller's text, and only the stored strings are copied.
 */
#include "skeleton/Atlas.h"

#include <charconv>

namespace skeleton {

namespace {

// Dropping '\r' lets text with Windows line ends parse like any other.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Splits "a, b, c" into trimmed parts.
std::vector<std::string_view> values(std::string_view s) {
    // Empty parts are kept, so "1,,2" gives three and an empty text gives one; parse() relies on
    // this count to check for four values.
    std::vector<std::string_view> out;
    while (true) {
        std::size_t comma = s.find(',');
        out.push_back(trim(s.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        s.remove_prefix(comma + 1);
    }
    return out;
}

// Reads leading digits and ignores what follows, so "12.5" gives 12. Text that does not start with
// a number, or one too large for int, gives the fallback.
int toInt(std::string_view s, int fallback = 0) {
    int v = fallback;
    s = trim(s);
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() ? v : fallback;
}

// The first two of "a, b[, ...]"; both left as they are without a comma. Every region has four
// of these, so the parts are cut out where they lie rather than listed.
void readPair(std::string_view value, int& a, int& b) {
    // "4, 6, 8" gives 4 and 6. With a comma present, an unreadable part becomes 0 rather than
    // keeping the old value.
    const std::size_t comma = value.find(',');
    if (comma == std::string_view::npos) return;
    std::string_view second = value.substr(comma + 1);
    second = second.substr(0, second.find(','));
    a = toInt(value.substr(0, comma));
    b = toInt(second);
}

}  // namespace

std::shared_ptr<Atlas> Atlas::parse(std::string_view text, std::string* error) {
    auto atlas = std::make_shared<Atlas>();
    bool expectPage = true;
    Region* region = nullptr;
    Page* page = nullptr;
    std::size_t lineNo = 0;

    while (!text.empty()) {
        std::size_t nl = text.find('\n');
        std::string_view raw = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        ++lineNo;
        std::string_view line = trim(raw);
        if (line.empty()) {
            expectPage = true;
            region = nullptr;
            continue;
        }
        std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            if (expectPage) {
                atlas->m_pages.emplace_back();
                // Taken again after each addition, as growing the vector may move the pages; the
                // region pointer below follows the same rule.
                page = &atlas->m_pages.back();
                page->name = line;
                region = nullptr;
                expectPage = false;
            } else {
                if (!page) {
                    if (error) *error = "region before any page at line " + std::to_string(lineNo);
                    return nullptr;
                }
                atlas->m_regions.emplace_back();
                region = &atlas->m_regions.back();
                region->name = line;
                // Stored as an index because m_pages may still grow and move.
                region->page = static_cast<int>(atlas->m_pages.size() - 1);
            }
            continue;
        }
        std::string_view key = trim(line.substr(0, colon));
        std::string_view value = trim(line.substr(colon + 1));
        // A key line also ends the wait for a page name: until the next blank line, a name is a
        // region.
        expectPage = false;
        if (!region) {
            if (!page) continue;  // header lines before the first page
            if (key == "size") readPair(value, page->width, page->height);
            else if (key == "format") page->format = value;
            else if (key == "filter") page->filter = value;
            else if (key == "repeat") page->repeat = value;
            continue;
        }
        // Both layouts fill the same fields. "rotate" takes a word or an angle: "true" gives 90,
        // "false" gives 0 and "270" gives 270. An unreadable "index" falls back to -1.
        if (key == "xy") readPair(value, region->x, region->y);
        else if (key == "size") readPair(value, region->width, region->height);
        else if (key == "orig") readPair(value, region->originalWidth, region->originalHeight);
        else if (key == "offset") readPair(value, region->offsetX, region->offsetY);
        else if (key == "index") region->index = toInt(value, -1);
        else if (key == "rotate") region->degrees = value == "true" ? 90 : value == "false" ? 0 : toInt(value);
        else if (key == "bounds" || key == "offsets") {
            auto v = values(value);
            // "bounds: 2, 4, 30, 40" gives x 2, y 4, width 30 and height 40. With any other count
            // the line is ignored and the fields keep their values.
            if (v.size() == 4) {
                if (key == "bounds") {
                    region->x = toInt(v[0]);
                    region->y = toInt(v[1]);
                    region->width = toInt(v[2]);
                    region->height = toInt(v[3]);
                } else {
                    region->offsetX = toInt(v[0]);
                    region->offsetY = toInt(v[1]);
                    region->originalWidth = toInt(v[2]);
                    region->originalHeight = toInt(v[3]);
                }
            }
        }
    }
    if (atlas->m_pages.empty() || atlas->m_regions.empty()) {
        if (error) *error = "no page or no region";
        return nullptr;
    }
    // Done after all lines are read, since a region's keys may come in any order. A region with no
    // original size takes its packed size.
    for (std::size_t i = 0; i < atlas->m_regions.size(); ++i) {
        Region& r = atlas->m_regions[i];
        if (r.originalWidth == 0 && r.originalHeight == 0) {
            r.originalWidth = r.width;
            r.originalHeight = r.height;
        }
        atlas->m_byName.emplace(r.name, i);  // the first of a name wins
    }
    return atlas;
}

// The pointer leads into the atlas's own vector, so it must not outlive the atlas.
const Atlas::Region* Atlas::findRegion(const std::string& name) const {
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : &m_regions[it->second];
}

}  // namespace skeleton
