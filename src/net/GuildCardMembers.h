#pragma once

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "net/ReplyTree.h"

class ReturnpostApi;
class ServerReply;
namespace engine {
class HttpResponse;
}

// Another guild's card (its detail and its versus detail) read into plain values, off the frame
// where the reply was prepared, then stored on GameManager::guildCard: its members, their count,
// the master's name and the level. The opener put the guild's name, mark and ranking on the card
// from its own row; those stay.
class GuildCardMembers final {
public:
    struct Values {
        int memberCount = 0;
        std::vector<GameManager::sGuildUserInfo> members;
        std::string masterName;
        int level = 0;
    };

    static bool read(const ServerReply& reply, Values& values);
    static void store(Values values);
    // The reader to send the request with.
    static ReplyTree::Reader reader();
    // The completion's work: read (or taken from where it was prepared), stored, counted.
    static void complete(ReturnpostApi& api, engine::HttpResponse* response);
};
