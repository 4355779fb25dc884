#include "VideoGiftPages.h"

#include "GameRules.h"
#include "PageCall.h"
#include "PageTable.h"
#include "Player.h"

namespace gameserver {

namespace {

struct VideoRow {
    int diamonds;
    int tickets;
};

// The cycle the device pays by its count of videos taken, modulo 10.
constexpr VideoRow kCycle[10] = {{4, 0}, {5, 0}, {5, 0}, {7, 0}, {0, 5}, {8, 0}, {8, 0}, {10, 0}, {10, 0}, {0, 8}};

PageReply dailyVideo(PageCall& call) {
    call.intParam("code", -2147483647, 2147483647);
    Player& p = call.player();
    const VideoRow& row = kCycle[p.dailyVideos % 10];
    if (row.tickets > 0) {
        GameRules::addTickets(p, row.tickets, call.now());
    } else {
        p.diamonds += row.diamonds;
    }
    // The device's count stops at its top, and so does this one.
    if (p.dailyVideos < 2147483647) ++p.dailyVideos;
    p.questValue[VideoGiftPages::kWatchVideosQuest] += 1;
    return PageCall::returning(1);
}

}  // namespace

void VideoGiftPages::add(PageTable& table) { table.add(postPage("/adsgift.php", &dailyVideo, Refusal::ReturnCode)); }

}  // namespace gameserver
