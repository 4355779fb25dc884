#include "PlayerRecordPage.h"

#include <json/json.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "GameRules.h"

namespace gameserver {

std::string PlayerRecordPage::answer(const GameWorld& world, const std::vector<RequestRecord>& requests,
                                     const FormParams& params) {
    const std::optional<std::string> index = params.get("user_index");
    const std::optional<long long> userIndex = index ? FormParams::toInteger(*index) : std::nullopt;
    const Player* player = userIndex ? world.find(static_cast<int>(*userIndex)) : nullptr;
    if (player == nullptr) return {};
    Json::Value out(Json::objectValue);
    out["gold"] = player->gold;
    out["diamonds"] = player->diamonds;
    out["level"] = player->level;
    out["tickets"] = GameRules::ticketsNow(*player, world.now());
    // The seconds until the tickets are full, 0 when they are: below the cap the count grows by
    // the clock, which the explorer's device runs with its frames.
    out["ticketsFullIn"] = static_cast<Json::Int64>(
        std::max<std::int64_t>(0, player->ticketFullAt - world.now()) *
        (player->tickets < GameRules::ticketCap(player->level) ? 1 : 0));
    int gear = 0;
    for (const std::vector<GearEntry>& list : player->gear) gear += static_cast<int>(list.size());
    out["gear"] = gear;
    // Each category's list, as "gear2" answers it ("gearList1" .. "gearList10").
    for (std::size_t c = 0; c < player->gear.size(); ++c) {
        out["gearList" + std::to_string(c + 1)] = static_cast<int>(player->gear[c].size());
    }
    out["mailFilled"] = player->mail.filled;
    out["mail"] = static_cast<int>(player->mail.posts.size());
    // The daily quests' progress the server holds, quest 0 first.
    Json::Value quests(Json::arrayValue);
    for (const int value : player->questValue) quests.append(value);
    out["quests"] = quests;
    // The next stage to clear of each difficulty.
    Json::Value stages(Json::arrayValue);
    for (const int next : player->progress) stages.append(next);
    out["stages"] = stages;
    // Each daily count the server keeps, 1 while it stands as counted on the server's day now and
    // 0 once that day has turned: the explorer moves the clock on and looks at when they turn.
    const std::int64_t today = GameRules::dayOf(world.now());
    Json::Value days(Json::objectValue);
    days["quests"] = player->questDay == today ? 1 : 0;
    days["attendance"] = player->attendanceDay == today ? 1 : 0;
    days["arena"] = player->arena.day == today ? 1 : 0;
    days["dungeon"] = player->dungeon.day == today ? 1 : 0;
    days["mirror"] = player->mirror.day == today ? 1 : 0;
    days["illusion"] = player->illusion.day == today ? 1 : 0;
    out["days"] = days;
    Json::Value mismatches(Json::arrayValue);
    // And each refusal of a day's count used up ("no entry left today"), so that one meeting a
    // count the day's reset should have turned can be told.
    Json::Value dayRefusals(Json::arrayValue);
    constexpr std::string_view kToday = " today";
    for (const RequestRecord& request : requests) {
        if (request.refusal.rfind(kMismatch, 0) == 0) mismatches.append(request.path + ": " + request.refusal);
        if (request.refusal.size() > kToday.size() &&
            request.refusal.compare(request.refusal.size() - kToday.size(), kToday.size(), kToday) == 0) {
            dayRefusals.append(request.path + ": " + request.refusal);
        }
    }
    out["mismatches"] = mismatches;
    out["dayRefusals"] = dayRefusals;
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, out);
}

}  // namespace gameserver
