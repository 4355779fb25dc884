#pragma once

#include <json/value.h>

namespace gameserver {

class PageTable;
struct Player;

// The purchase pages: the video diamonds ("diashop"), the grant of a store purchase the
// publisher platform verified ("diashoporvel3"), and the gear-pack reservation check
// ("packagecheck"). A purchase page asked again with the same parameters (a re-send after a
// lost reply) is answered as the first time and applies nothing twice.
class ShopPages final {
public:
    static void add(PageTable& table);
    // The full load's values of what the player bought.
    static void addToFullLoad(const Player& player, Json::Value& element);
};

}  // namespace gameserver
