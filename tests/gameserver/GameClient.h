#pragma once

#include <httplib.h>
#include <json/json.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Talks to the loopback server the way the game client frames its requests, and reads the
// replies the way the client's readers do: by position, with defaults for what is missing.
class GameClient final {
public:
    struct Reply {
        int status = 0;
        std::string body;
        Json::Value root;  // null unless the body parsed

        // Element `i`'s integer under `key`, 0 when either is missing.
        long long integer(unsigned i, const std::string& key) const;
        double real(unsigned i, const std::string& key) const;
        std::string text(unsigned i, const std::string& key, const std::string& fallback = "unknown") const;
        // The last element's integer under `key`, as the readers that walk every element end up.
        long long lastInteger(const std::string& key) const;
        unsigned size() const { return root.isArray() ? root.size() : 0; }
    };
    using Params = std::vector<std::pair<std::string, std::string>>;

    explicit GameClient(int port);

    // The account the client believes it has, and its stored server number.
    int userIndex = 0;
    long long loginStamp = 0;
    int serverNumber = 1;

    // The game-server sender: "server_dist", "user_index", "uniid", then the page's parameters.
    Reply post(const std::string& page, const Params& params = {});
    // The bag request: "server_dist" as stored and "user_index", nothing else.
    Reply postPlain(const std::string& page);
    // The GET reads: the same two fields as the query.
    Reply get(const std::string& page);
    Reply distribution(const std::string& path);
    Reply raw(const std::string& method, const std::string& target, const std::string& body = "");
    // A request as it went: every request goes with a fresh idempotency key, as the game's do.
    struct Sent {
        std::string method;
        std::string target;
        std::string body;
        std::string key;
    };
    const Sent& lastSent() const { return m_last; }
    // Sends a request again, byte for byte and with its key (the last one when none is named):
    // the game's re-send after a lost reply.
    Reply resend() { return resend(Sent(m_last)); }
    Reply resend(const Sent& sent);

    // The boot road of a device without an account (52, 35, 40, 45, 16), or with one (52, 40, 16).
    void bootNewDevice(const std::string& deviceKey, const std::string& defaultNickname = "Wanderer");
    void bootKnownDevice(const std::string& deviceKey);
    // The title screen's full load (request code 1): seven requests.
    std::vector<Reply> fullLoad(const std::string& pushToken = "push-token");
    // Session (40) and title ranking (16): they set the user index and the login stamp.
    void openSession(const std::string& deviceKey);
    void titleRanking();

    static std::string formEncode(const std::string& text);

    // A publisher-platform call as the game's platform client posts it: the JSON text sealed with
    // the client's default key. Answers the reply's JSON text, opened ("" when it does not open).
    std::string platform(const std::string& function, const std::string& json);

private:
    Reply finish(const httplib::Result& result);
    // A new request's method, target and body, with a fresh key.
    Reply send(std::string method, std::string target, std::string body);

    Sent m_last;

    httplib::Client m_http;
};
