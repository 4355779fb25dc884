/*
 * Answers two pages from the server options alone. Neither handler touches a player, which lets
 * both routes go without an account.
 */
#include "DistributionPages.h"

#include <string>

#include "GameWorld.h"
#include "PageTable.h"

namespace gameserver {

namespace {

constexpr int kMaintenanceMark = 99999;
constexpr int kServerSlots = 30;

PageReply version(PageCall& call) {
    const GameServerOptions& options = call.world().options();
    // Maintenance replaces the lowest build with the mark in both version fields, whatever build
    // the options name.
    int lowest = options.maintenance ? kMaintenanceMark : options.lowestBuild;
    Json::Value element(Json::objectValue);
    element["version0"] = lowest;
    element["version1"] = lowest;
    element["ios_version"] = 0;
    element["android_version"] = options.storeRelease;
    return PageCall::withElement(std::move(element));
}

PageReply serverList(PageCall& call) {
    const std::vector<int>& codes = call.world().options().serverCodes;
    Json::Value element(Json::objectValue);
    for (int slot = 0; slot < kServerSlots; ++slot) {
        size_t s = static_cast<size_t>(slot);
        // Every slot is sent, with 0 where no code is set: two codes fill server1 and server2, and
        // server3 to server30 are 0. Codes past the thirtieth are not sent.
        element["server" + std::to_string(slot + 1)] = s < codes.size() ? codes[s] : 0;
    }
    return PageCall::withElement(std::move(element));
}

}  // namespace

void DistributionPages::add(PageTable& table) {
    // Both pages share these route settings, so a change in the loop reaches the two alike.
    for (auto [path, handler] : {std::make_pair(kVersionPath, &version),
             std::make_pair(kServerListPath, &serverList)}) {
        PageRoute route;
        route.method = "POST";
        route.path = path;
        route.framing = Framing::Distribution;
        route.needsAccount = false;
        route.checksStamp = false;
        route.handler = handler;
        table.add(std::move(route));
    }
}

}  // namespace gameserver
