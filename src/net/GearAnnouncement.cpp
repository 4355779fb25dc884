#include "net/GearAnnouncement.h"

#include <cstdint>
#include <string>

#include "core/GameManager.h"
#include "core/TextFormat.h"
#include "engine/storage/SettingsStore.h"

namespace {

constexpr int kKoreanTexts = 8;

struct Colour {
    uint8_t r, g, b;
};
constexpr Colour kComposeColour{243, 97, 220};
constexpr Colour kRaiseColour{47, 231, 39};
constexpr Colour kUpgradeColour{242, 150, 97};

bool mainGear(int category) { return category == 1 || category == 2 || category == 3 || category == 5; }

// The top two codes of star 7 (a category-4 item sits two codes higher).
bool topOfSeven(int category, int code) {
    if (mainGear(category)) return code == 31 || code == 33;
    return category == 4 && (code == 33 || code == 35);
}

// The top two codes of star 6.
bool topOfSix(int category, int code) {
    if (mainGear(category)) return code == 26 || code == 28;
    return category == 4 && (code == 28 || code == 30);
}

// The level is filled in only for the +level raise's text (level 0 or more); the text is a
// resource, so it is filled, never used as a printf format.
void announce(const char* textKey, Colour colour, int category, int code, int level = -1) {
    GameManager* manager = GameManager::getInstance();
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    const int server = store.getInt("savsetrealphoneservercnt", 0);
    const std::string nickname = store.getString("savsetmyidchar", "");
    const std::string item = manager->getLanguageString("itemname" + std::to_string(35 * (category - 1) + code));
    const std::string text = manager->getLanguageString(textKey);
    GameManager::sChattingInfo info;
    info.text = level >= 0 ? TextFormat::fill(text, {server, nickname, item, level})
                           : TextFormat::fill(text, {server, nickname, item});
    info.r = colour.r;
    info.g = colour.g;
    info.b = colour.b;
    manager->chatAnnouncements.push_back(std::move(info));
}

bool announcing() { return GameManager::getInstance()->language == kKoreanTexts; }

}  // namespace

void GearAnnouncement::composed(int category, int code) {
    if (announcing() && topOfSeven(category, code)) announce("globalstr1715", kComposeColour, category, code);
}

void GearAnnouncement::raised(int category, int code, int level) {
    if (!announcing()) return;
    if ((topOfSix(category, code) && level >= 5) || (topOfSeven(category, code) && level >= 3)) {
        announce("globalstr1716", kRaiseColour, category, code, level);
    }
}

void GearAnnouncement::upgraded(int category, int code) {
    if (announcing() && topOfSeven(category, code)) announce("globalstr1714", kUpgradeColour, category, code);
}
