#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// What the local game server holds of the player, read from its record page (the loopback
// server's "explore/record.php") with a request of its own, outside the game's client. Fields
// the page adds later are kept by name and otherwise let be.
struct ServerRecord {
    // Every number the page answers, by its name ("gold", "diamonds", "tickets", "gear", ...), and
    // those of its objects and arrays as "name.key" and "name.N" ("days.quests", "stages.0").
    std::map<std::string, double> figures;
    // "<page>: mismatch: ..." for each refusal of a price or an item so far.
    std::vector<std::string> mismatches;
    // "<path>: <reason>" for each refusal of a day's count used up ("... left today") so far.
    std::vector<std::string> dayRefusals;

    std::optional<double> figure(const std::string& name) const;

    // Nothing when the server cannot be asked or does not know the account; `error` says why.
    static std::optional<ServerRecord> read(int userIndex, std::string& error);
    // The record an answer holds; nothing (and why) when it is no JSON object.
    static std::optional<ServerRecord> parse(const std::string& body, std::string& error);
};
