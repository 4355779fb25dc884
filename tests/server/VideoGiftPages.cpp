#include "VideoGiftPages.h"

#include "GameRules.h"
#include "PageCall.h"
#include "PageTable.h"
#include "Player.h"

namespace gameserver {

namespace {

constexpr int kGranted = 1;
constexpr int kDayTaken = 100;
constexpr int kWaitNotOver = 1000;

struct VideoRow {
    int diamonds;
    int tickets;
    int waitSeconds;  // before the next video is rewarded
};

// The cycle by the day's videos taken, modulo 10, as the device shows and pays it.
constexpr VideoRow kCycle[10] = {{4, 0, 30},   {5, 0, 60},   {5, 0, 60},   {7, 0, 90},   {0, 5, 120},
                                 {8, 0, 150},  {8, 0, 180},  {10, 0, 210}, {10, 0, 300}, {0, 8, 600}};

// The day's video: refused past the day's limit or before the last one's wait is over (the
// device checks both itself, so only a device that forgot them sends one then).
PageReply dailyVideo(PageCall& call) {
    call.intParam("code", -2147483647, 2147483647);
    Player& p = call.player();
    const std::int64_t now = call.now();
    VideoGiftPages::newDay(p, now);
    VideoState& video = p.dailyVideo;
    if (video.taken >= VideoGiftPages::kDailyVideos) {
        return PageCall::refusedWith(kDayTaken, "the day's " + std::to_string(VideoGiftPages::kDailyVideos) + " videos are taken");
    }
    if (now < video.nextAt) {
        return PageCall::refusedWith(kWaitNotOver, "the next video is rewarded " + std::to_string(video.nextAt - now) +
                                                       " s from now");
    }
    const VideoRow& row = kCycle[video.taken % 10];
    if (row.tickets > 0) {
        GameRules::addTickets(p, row.tickets, now);
    } else {
        p.diamonds += row.diamonds;
    }
    video.nextAt = now + row.waitSeconds;
    ++video.taken;
    p.questValue[VideoGiftPages::kWatchVideosQuest] += 1;
    return PageCall::returning(kGranted);
}

}  // namespace

void VideoGiftPages::newDay(Player& player, std::int64_t now) {
    const std::int64_t today = GameRules::dayOf(now);
    if (player.dailyVideo.day == today) return;
    player.dailyVideo.day = today;
    player.dailyVideo.taken = 0;
}

void VideoGiftPages::add(PageTable& table) { table.add(postPage("/adsgift.php", &dailyVideo, Refusal::ReturnCode)); }

void VideoGiftPages::addToFullLoad(Player& player, std::int64_t now, Json::Value& element) {
    newDay(player, now);
    element["uservalue67"] = player.dailyVideo.taken;
}

}  // namespace gameserver
