#pragma once

#include <array>
#include <string>

#include "core/GameManager.h"
#include "net/GuildReply.h"
#include "net/ReplyTree.h"

class ReturnpostApi;
class ServerReply;
namespace engine {
class HttpResponse;
}

// A guild list reply (the recommended, versus and world recommended lists) read into plain rows,
// off the frame where the reply was prepared, then stored into GameManager::guildSearchResults:
// the rows announced by element 0's keys, at most four, overwritten in place, their count into
// GameManager::guildSelectIndex. A judged list (the versus lists) first copies element 0's
// "return" into serverreturnvalue, is read only when it is 0, and gives each row its points
// (element 7 "guildpoint%d").
class GuildListRows final {
public:
    struct Values {
        int verdict = 0;
        int rows = 0;
        std::array<GameManager::sGuildListRow, GuildReply::kListRows> row{};
    };

    // The reader to send the request with.
    static ReplyTree::Reader reader(bool judged);
    // The body read and stored at once; false when it is no reply.
    static bool parse(const std::string& body, bool judged);
    // The completion's work: read (or taken from where it was prepared), stored, counted.
    static void complete(ReturnpostApi& api, engine::HttpResponse* response, bool judged);

private:
    template <bool judged>
    static bool read(const ServerReply& reply, Values& values);
    static void store(const Values& values, bool judged);
};
