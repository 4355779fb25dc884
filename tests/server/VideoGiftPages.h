#pragma once

#include <json/json.h>

#include <cstdint>

namespace gameserver {

class PageTable;
struct Player;

// The daily video reward ("adsgift"): the day's next row of the ten-step cycle, diamonds or
// stamina tickets, once the last video's wait is over and while the day's videos are not all
// taken; it counts the watch-videos daily quest. "return" 1, 100 the day's videos taken, 1000
// the wait not over. The full load carries the day's count (uservalue67).
class VideoGiftPages final {
public:
    static constexpr int kWatchVideosQuest = 20;
    static constexpr int kDailyVideos = 20;

    static void add(PageTable& table);
    static void addToFullLoad(Player& player, std::int64_t now, Json::Value& element);
    // The day's count started anew on a new server day.
    static void newDay(Player& player, std::int64_t now);
};

}  // namespace gameserver
