#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace gameserver {

// What the publisher's older page server keeps (PageServerPages): the user ids put on record
// with the time they gave, and the race wars (one a server day), each race's destroyed total and
// the race each user reported for, and the rewards handed out.
struct PageServerState {
    std::map<std::string, std::int64_t> users;
    std::map<std::int64_t, std::map<int, std::int64_t>> destroyed;  // war → race → total
    std::map<std::pair<std::int64_t, std::string>, int> races;      // (war, user id) → race
    std::set<std::pair<std::int64_t, std::string>> rewarded;
};

}  // namespace gameserver
