#pragma once

#include <memory>
#include <string>

#include "core/SaveData.h"

namespace engine {
class HttpResponse;
}  // namespace engine

// The small request object of the cave's end report and the daily attendance. It writes its own
// bodies: the stored server number and the user index, without the login stamp. Its replies are
// not logged; one that is a reply of the game server (status 200, a JSON array) counts, anything
// else is the usual failure. The verdicts of the cave report and of the attendance go to
// serverreturnvalue. A runner reaches it through
// RequestClients::client<PostmanApi>(); its requests keep it alive until they are answered.
class PostmanApi final : public std::enable_shared_from_this<PostmanApi> {
public:
    // POST of base + "/caveend.php": the boxes of the run (server-trusted) and the cave kind.
    void cavepostRequest(int boxValue, int whatCave);
    void cavepostCompleted(engine::HttpResponse* response);
    // POST of base + "/chulsuc.php": today's attendance.
    void chulsucpostRequest();
    void chulsucpostCompleted(engine::HttpResponse* response);

    SaveData data;

private:
    using Completion = void (PostmanApi::*)(engine::HttpResponse* response);
    // The server number as stored and the user index; then "&" + parameters when not empty.
    std::string body(const std::string& parameters) const;
    void post(const std::string& page, const std::string& parameters, Completion completion);
    // A game-server reply (status 200, a JSON array) counts with its verdict, "return" of
    // element 0 (1 when it names none, unless `required`); anything else fails the wait, and so
    // does a verdict that is there but is no number (a flag, a word).
    void countVerdict(engine::HttpResponse* response, bool required);
};
