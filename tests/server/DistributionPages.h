#pragma once

namespace gameserver {

class PageTable;

// The distribution server's two pages: which client builds may play, and which servers exist.
class DistributionPages final {
public:
    static constexpr const char* kVersionPath = "/dist/version.php";
    static constexpr const char* kServerListPath = "/dist/servercode.php";
    static void add(PageTable& table);
};

}  // namespace gameserver
