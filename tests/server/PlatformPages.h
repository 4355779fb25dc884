#pragma once

namespace gameserver {

class PageTable;

// The publisher platform's endpoint, POST /platform: the form "serviceName", "function", "data"
// (the envelope of the call's JSON text under the platform key) and "length" (the JSON text's
// bytes). It answers the functions of the platform client from the world's PlatformState with
// the envelope of a JSON text that holds "success".
class PlatformPages final {
public:
    static constexpr const char* kPath = "/platform";

    static void add(PageTable& table);
};

}  // namespace gameserver
