#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace gameserver {
class GameWorld;
}

namespace requestfuzz {

// The server's record at one moment as named numbers ("u4.diamonds", "u4.gear.57", "guild.1001.
// level"), each with the kind the checks read it by. Built under the server's lock.
class RecordSnapshot final {
public:
    enum class Kind {
        Holding,  // goods: never below 0, unchanged by a refusal, risen only where a page gives it
        Count,    // a count of what is left or used: never below 0
        State,    // anything else the pages keep
        Day,      // the server day a group of counts was last reset on
    };
    struct Entry {
        long long value = 0;
        Kind kind = Kind::State;
        // The counts a day's turn may reset: a refusal may change them when their day moved.
        // Several groups are joined by ";"; a Day entry names its own.
        std::string group;
    };

    static RecordSnapshot of(const gameserver::GameWorld& world, std::int64_t now);

    const std::map<std::string, Entry>& entries() const { return m_entries; }
    const Entry* find(const std::string& name) const;
    long long value(const std::string& name, long long fallback = 0) const;

    // The names whose values differ between the two (either side's names), in name order.
    std::vector<std::string> changedFrom(const RecordSnapshot& before) const;
    // The groups whose day moved between the two.
    std::vector<std::string> daysMovedFrom(const RecordSnapshot& before) const;

    // The account a name belongs to ("u4.gold" -> 4; 0 for the world's).
    static int ownerOf(const std::string& name);

private:
    void put(const std::string& name, long long value, Kind kind, const std::string& group = {});

    std::map<std::string, Entry> m_entries;
};

}  // namespace requestfuzz
