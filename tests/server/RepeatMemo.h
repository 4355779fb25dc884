#pragma once

#include <map>
#include <optional>
#include <string>

namespace gameserver {

// What a real game server must do for the pages that spend or report (a ticket use, a battle's
// result, a claim, a purchase): a sending that repeats, byte for byte, the account's last such
// sending is a client's re-send after a lost reply, and gets the first sending's answer without
// being applied again. The client re-sends the very body it sent first; a new spending of the
// same kind follows some other spending or report (a battle's result follows its ticket use) or
// the full load of a client that moved on (a battle left), so it never repeats the last one.
// Pages opt in with PageRoute::answersRepeats; PageRoute::endsRepeats forgets the last one.
class RepeatMemo final {
public:
    struct Answer {
        int status = 200;
        std::string body;
    };

    // The first answer when this sending repeats the account's last remembered one.
    std::optional<Answer> repeatOf(int userIndex, const std::string& method, const std::string& path,
        const std::string& form) const;
    // Remembers an applied sending and its answer as the account's last one.
    void remember(int userIndex, const std::string& method, const std::string& path, const std::string& form,
        Answer answer);
    void forget(int userIndex);

private:
    struct Sending {
        std::string request;  // method, path and form
        Answer answer;
    };
    static std::string key(const std::string& method, const std::string& path, const std::string& form);

    std::map<int, Sending> m_last;
};

}  // namespace gameserver
