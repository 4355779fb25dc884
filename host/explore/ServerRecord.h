#pragma once

#include <optional>
#include <string>
#include <vector>

// What the local game server holds of the player, read from its record page (the loopback
// server's "explore/record.php") with a request of its own, outside the game's client.
struct ServerRecord {
    double gold = 0;
    int diamonds = 0;
    int tickets = 0;
    int gear = 0;
    // "<page>: mismatch: ..." for each refusal of a price or an item so far.
    std::vector<std::string> mismatches;

    // Nothing when the server cannot be asked or does not know the account; `error` says why.
    static std::optional<ServerRecord> read(int userIndex, std::string& error);
};
