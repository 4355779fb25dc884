#pragma once

#include <json/json.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "FormParams.h"

namespace gameserver {

class GameWorld;
struct Player;

// A page's answer: the status, the JSON reply for status 200, and why a check failed when one did.
struct PageReply {
    int status = 200;
    Json::Value body;
    std::string refusal;
    // When set, the reply sent as this text in place of the JSON body (the platform's envelope).
    std::string text;
};

// A request the page cannot read (a missing or malformed parameter): answered with status 400.
class BadRequest final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a page handler gets: the decoded parameters, the world, the caller's account (when the
// page needs one) and the server time of this request.
class PageCall final {
public:
    PageCall(GameWorld& world, const FormParams& params, Player* player, std::int64_t now)
        : m_world(world), m_params(params), m_player(player), m_now(now) {}

    GameWorld& world() { return m_world; }
    const FormParams& params() const { return m_params; }
    Player& player() { return *m_player; }
    std::int64_t now() const { return m_now; }

    // A required integer parameter within [min, max]; BadRequest otherwise.
    int intParam(const std::string& key, int min, int max) const;
    // A required text parameter (may be empty); BadRequest when absent.
    std::string textParam(const std::string& key) const;

    // The reply shapes of the pages: one element with "return", and a refusal of the same shape.
    static PageReply returning(int code);
    static PageReply refusedWith(int code, std::string why);
    // The reason of a refusal whose request names a price or an item that is not the player's
    // stored one: the client and the server no longer agree on what the player holds.
    static std::string mismatch(const std::string& what) { return "mismatch: " + what; }
    // A refusal for pages whose reply carries no verdict the client reads.
    static PageReply forbidden(std::string why);
    // A reply of the body as it stands, and one of a single element (with the refusal, if any).
    static PageReply withBody(Json::Value body);
    static PageReply withElement(Json::Value element, std::string why = {});

private:
    GameWorld& m_world;
    const FormParams& m_params;
    Player* m_player;
    std::int64_t m_now;
};

}  // namespace gameserver
