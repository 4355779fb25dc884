#pragma once

#include <json/value.h>

// The guild tables of the resource "playData.json": "guildData" -> "guildLevelData" (entry n - 1
// is guild level n, "maxPerson" its member limit) and "guildData" -> "guildBuf" (three buffs, each
// with "info" steps of "needGold" and "stat").
class PlayData final {
public:
    enum class Load { Missing, Broken, Loaded };
    // Reads and parses the file (comments allowed); a parse error is logged.
    static Load load(Json::Value& root);

    // The sum of "stat" over the steps of buff `buff` whose "needGold" is not above the amount.
    static int buffSum(const Json::Value& root, int buff, double amount);
    // The buff value that a donation of `amount` to buff `kind` earns; 0 when the file is
    // missing or broken.
    static int donationBuff(int kind, double amount);
    // The member limit of a guild level; false when the level is not in the table.
    static bool memberLimit(const Json::Value& root, int level, int& limit);
};
