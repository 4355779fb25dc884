#pragma once

namespace gameserver {

class PageTable;

// The daily video reward ("adsgift"): each sending pays the next row of the ten-step cycle,
// diamonds or stamina tickets, and counts the watch-videos daily quest, as the device does on
// every answer; "return" 1.
class VideoGiftPages final {
public:
    static constexpr int kWatchVideosQuest = 20;

    static void add(PageTable& table);
};

}  // namespace gameserver
