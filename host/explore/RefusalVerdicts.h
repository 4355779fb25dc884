#pragma once

#include <string>
#include <vector>

// The refusals the game's spending and grant pages can meet: for each page, where its reply
// carries the verdict the game reads ("return" or "returnvalue" at a position of the reply's
// array) and the verdicts other than success the page answers (a balance too low, a day's count
// used up, no such thing, a result that waits). The explorer answers a request with one of them
// in the server's place; pages whose reply carries no verdict are not refused.
class RefusalVerdicts final {
public:
    struct Page {
        const char* name;      // "gacha2" for ".../gacha2.php"
        const char* key;       // "return" or "returnvalue"
        int position;          // the element of the reply's array that carries it
        std::vector<int> refusals;
    };

    // The page's entry, null when the page is not refused.
    static const Page* of(const std::string& page);
    // The reply a refusal is: the verdict at its position, every other element and value left out.
    static std::string body(const Page& page, int verdict);
};
