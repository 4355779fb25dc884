#include <string_view>

#include "core/GameManager.h"
#include "core/GameWiring.h"
#include "core/HostActivity.h"

namespace {

// The store product key of each price slot; slots 11 to 14 name no product.
constexpr std::string_view kProductKeys[GameManager::kPriceSlots] = {
    "120",          "200",          "400",          "1200",         "2000",         "4000",
    "Month",        "pack1",        "pack2",        "pack3",        "monthticket",  "",
    "",             "",             "",             "monthgold",    "pack_6star_h", "pack_6star_a",
    "pack_6star_w", "pack_6star_b", "pack_6star_p", "pack_5star_h", "pack_5star_a", "pack_5star_w",
    "pack_5star_b", "pack_5star_p", "pack_4star_h", "pack_4star_a", "pack_4star_w", "pack_4star_b",
    "pack_4star_p", "pack_super",   "superpass",    "level_pass",
};

}  // namespace

// The slot goes to the activity unchecked: it answers for the slots it knows.
std::string GameManager::getIAPPrice(int slot) { return HostActivity::getPriceList(slot); }

void GameManager::setIAPPriceList(const std::string& price, const std::string& productKey) {
    if (productKey.empty()) {
        return;
    }
    for (int slot = 0; slot < kPriceSlots; ++slot) {
        if (kProductKeys[slot] == productKey) {
            if (priceTexts.size() < static_cast<std::size_t>(kPriceSlots)) {
                priceTexts.resize(kPriceSlots);
            }
            priceTexts[slot] = price;
            return;
        }
    }
}

void GameManager::clipBoardSet(engine::Node* parent, const std::string& text) {
    HostActivity::setClipboardText(text);
    if (!parent) {
        // A banner that never ticks would leave alarmnew raised and send the next one away.
        return;
    }
    GameWiring::showCopiedBanner(parent, text);
}
