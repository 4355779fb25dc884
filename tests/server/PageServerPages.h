#pragma once

namespace gameserver {

class PageTable;

// The publisher's older page server under "/publisher/" (the client's "publisher.page.server"
// points there): the user record ("InsertData.php", "DeleteTempData.php"), the name check
// ("NameChk.php"), an opponent by race and level ("GetEnemy.php", and among the user's guild
// members "GetEnemyFriend.php") and the race war ("GetTime.php", "InsertWarResult.php",
// "GetResult.php", "GetReward.php"). Each answers a JSON object whose "result" is 1 for done,
// 0 for nothing found; the client only logs the answers. Users are the platform's ids, the letter
// 96 + server number and the user index ("a7").
class PageServerPages final {
public:
    static constexpr const char* kPrefix = "/publisher/";

    static void add(PageTable& table);
};

}  // namespace gameserver
