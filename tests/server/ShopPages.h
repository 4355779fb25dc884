#pragma once

#include <json/value.h>

namespace gameserver {

class PageTable;
struct Player;

// The purchase pages: the video diamonds ("diashop"), the grant of a store purchase the
// publisher platform verified ("diashoporvel3"), and the gear-pack reservation check
// ("packagecheck"). The two purchase pages answer a re-send as its first sending (RepeatMemo).
class ShopPages final {
public:
    static void add(PageTable& table);
    // The full load's values of what the player bought.
    static void addToFullLoad(const Player& player, Json::Value& element);
};

}  // namespace gameserver
