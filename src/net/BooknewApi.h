#pragma once

#include <memory>
#include <string>

#include "core/SaveData.h"

namespace engine {
class HttpResponse;
}  // namespace engine

// The request runner's reader of the collection book ("booknewtouch.php", a GET): the flag of
// each item code 1..35 of categories 1..5 (0 not found, 1 new, 2 seen). It builds its own
// request: the stored server number as it is and the user index in the query. Made by the
// runner's RequestClients (held shared until its reply has run).
class BooknewApi final : public std::enable_shared_from_this<BooknewApi> {
public:
    static constexpr int kCategories = 5;
    static constexpr int kCodes = 35;

    // The argument is not used: the query carries the stored user index.
    void GetRequest(int userIndex);
    bool ParseJson(const std::string& body);
    void GetRequestCompleted(engine::HttpResponse* response);

    int code = 0;
    int book[kCategories][kCodes] = {};
    SaveData data;
};
