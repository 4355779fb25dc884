/*
 * Answers one page with a two-element array, the gear and then the verdict. The player's video
 * state steers it: the day's count sets the length of the next wait, and nextAt decides whether a
 * call is granted. Both move on only with a grant.
 */
#include "BookPages.h"

#include <string>

#include "GameRules.h"
#include "GameWorld.h"
#include "PageTable.h"
#include "Player.h"
#include "VideoGiftPages.h"

namespace gameserver {

namespace {

constexpr int kGranted = 0;
constexpr int kWaitNotOver = 1000;
constexpr int kHighestStar = 3;

int waitAfter(int takenBefore) {
    if (takenBefore <= 0) return 30;
    if (takenBefore <= 2) return 60;
    return 0;
}

PageReply equipVideo(PageCall& call) {
    Player& p = call.player();
    VideoState& video = p.equipVideo;
    const std::int64_t today = GameRules::dayOf(call.now());
    // A new day clears the count but leaves nextAt alone, so a wait begun before the day changed
    // still holds.
    if (video.day != today) {
        video.day = today;
        video.taken = 0;
    }
    // The device counts the watch-videos quest on every answer, granted or not.
    p.questValue[VideoGiftPages::kWatchVideosQuest] += 1;
    // Stays an empty object on a refusal, which keeps the verdict in second place.
    Json::Value gear(Json::objectValue);
    Json::Value verdict(Json::objectValue);
    if (call.now() < video.nextAt) {
        verdict["returnvalue"] = kWaitNotOver;
    } else {
        const int category = 1 + call.world().roll(5);
        const int code = 1 + call.world().roll(5 * kHighestStar);
        std::vector<GearEntry>& list = p.gear[static_cast<std::size_t>(category - 1)];
        if (list.size() < static_cast<std::size_t>(Player::kGearListSize)) {
            list.push_back(GearEntry{call.world().newGearUid(), code, 0, 1});
        }
        // Codes count from 1 and slots from 0, so code 15 marks slot 14. A mark other than 0 is
        // kept as it is.
        int& found = p.book[static_cast<std::size_t>(category - 1)][static_cast<std::size_t>(code - 1)];
        if (found == 0) found = 1;
        // Must run before the count goes up: with taken at 2 this third video sets 60 s, while a
        // count of 3 would set none.
        video.nextAt = call.now() + waitAfter(video.taken);
        ++video.taken;
        gear["realcode0"] = code;
        gear["category"] = category;
        verdict["returnvalue"] = kGranted;
    }
    PageReply reply;
    reply.body = Json::Value(Json::arrayValue);
    reply.body.append(std::move(gear));
    reply.body.append(std::move(verdict));
    return reply;
}

}  // namespace

void BookPages::add(PageTable& table) {
    PageRoute route;
    route.method = "POST";
    route.path = "/equip_ad2.php";
    route.handler = &equipVideo;
    table.add(std::move(route));
}

}  // namespace gameserver
