#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The local server's controls as the explorer uses them (thornveil-server --control-port, on a
// port no page of the game reaches): its clock moved on with the device's, a reply spoiled on
// its way out. And what the server tells any device of its day: the seconds to each reset.
class ServerControl final {
public:
    explicit ServerControl(int port) : m_port(port) {}
    bool present() const { return m_port > 0; }

    // False with why when the server cannot be told.
    bool advanceClock(std::int64_t seconds, std::string& error) const;
    // The next `times` replies of the page ("/gacha2.php") spoiled as HostileMode names `how`
    // ("status500", "emptyArray", ...), the server having applied them; a number for "numbers".
    bool spoil(const std::string& path, const std::string& how, int times, std::string& error,
               std::optional<long> number = std::nullopt) const;
    // Whether the page's last spoiled reply had been applied by the server (a refusal answered
    // 200 was not); none when the server cannot say (with why in `error`).
    std::optional<bool> spoiledApplied(const std::string& path, std::string& error) const;

    // What the server-time page ("current_servertime") answers the account: the server's time
    // and the seconds to its two daily resets.
    struct Told {
        std::int64_t now = 0;
        std::int64_t reset04 = 0;
        std::int64_t reset12 = 0;
    };
    static std::optional<Told> told(int userIndex, int serverNumber, long long loginStamp, std::string& error);

private:
    bool post(const std::string& control, const std::string& form, std::string& error, std::string* body = nullptr) const;
    int m_port = 0;
};
