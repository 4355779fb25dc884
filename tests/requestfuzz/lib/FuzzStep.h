#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace requestfuzz {

// How a step's framing ("server_dist", "user_index", "uniid") is written: as the actor's device
// writes it, or spoiled.
enum class Frame {
    Own,           // the actor's account, its current login stamp
    OtherAccount,  // another actor's user index with the actor's own stamp
    StaleStamp,    // the actor's account with a stamp that is not its current one
    NoAccount,     // a user index no account has
    OtherServer,   // another server's number
};

// One hand-made request of a sequence. The framing is written when it is sent, from the actor's
// session as it stands then, so that a sequence replays after a shrink dropped a session.
struct FuzzStep {
    int actor = 0;               // the account slot that sends it (FuzzWorld::kActors)
    std::int64_t advance = 0;    // seconds the server clock moves on before it is sent
    std::string method = "POST";
    std::string page;            // "/gacha2.php"
    std::vector<std::pair<std::string, std::string>> params;  // the page's own values
    Frame frame = Frame::Own;
    int resendOf = -1;           // an earlier step of the sequence sent again with its key
    std::string note;            // how it was made: the mutation, printed as a comment

    std::string param(const std::string& key) const {
        for (const auto& [k, v] : params) {
            if (k == key) return v;
        }
        return {};
    }
};

}  // namespace requestfuzz
