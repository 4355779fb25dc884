#pragma once

#include <string>

#include "GameClient.h"
#include "GameServer.h"

namespace gameserver_test {

// A new device booted into an account, its full load taken, and the account given a name and a
// level, as the guild pages' tests seat their members.
inline void bootNamed(gameserver::GameServer& server, GameClient& client, const std::string& device,
                      const std::string& name, int level) {
    client.bootNewDevice(device, name);
    client.fullLoad();
    server.editPlayer(client.userIndex, [&](gameserver::Player& p) {
        p.nickname = name;
        p.level = level;
    });
}

}  // namespace gameserver_test
