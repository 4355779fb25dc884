#include "net/GearAnnouncement.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/GameManager.h"
#include "engine/base/Log.h"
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

using Value = std::variant<int, std::string>;

std::string plain(const Value& value) {
    return std::holds_alternative<int>(value) ? std::to_string(std::get<int>(value)) : std::get<std::string>(value);
}

// The translated text is a resource, never a printf format: "%d", "%i" and "%s" (with any
// flags or width, which are dropped) are filled in order, "%%" is a percent sign, and anything
// else stands as written.
std::string fill(std::string_view format, const std::vector<Value>& values) {
    std::string out;
    std::size_t next = 0;
    bool mismatch = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < format.size() && std::string_view("-+ #0123456789").find(format[j]) != std::string_view::npos) ++j;
        const char conversion = j < format.size() ? format[j] : '\0';
        if ((conversion != 'd' && conversion != 'i' && conversion != 's') || next >= values.size()) {
            mismatch = true;
            out += format[i];
            continue;
        }
        const Value& value = values[next++];
        if ((conversion == 's') != std::holds_alternative<std::string>(value)) mismatch = true;
        out += plain(value);
        i = j;
    }
    if (mismatch || next != values.size()) {
        engine::log("!!!! announcement text does not match its values: %.*s", static_cast<int>(format.size()),
                    format.data());
    }
    return out;
}

void announce(const char* textKey, Colour colour, int category, int code, const std::vector<Value>& extra) {
    GameManager* manager = GameManager::getInstance();
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    const int server = store.getInt("savsetrealphoneservercnt", 0);
    const std::string nickname = store.getString("savsetmyidchar", "");
    const std::string item = manager->getLanguageString("itemname" + std::to_string(35 * (category - 1) + code));
    std::vector<Value> values{server, nickname, item};
    values.insert(values.end(), extra.begin(), extra.end());
    GameManager::sChattingInfo info;
    info.text = fill(manager->getLanguageString(textKey), values);
    info.r = colour.r;
    info.g = colour.g;
    info.b = colour.b;
    manager->chatAnnouncements.push_back(std::move(info));
}

bool announcing() { return GameManager::getInstance()->language == kKoreanTexts; }

}  // namespace

void GearAnnouncement::composed(int category, int code) {
    if (announcing() && topOfSeven(category, code)) announce("globalstr1715", kComposeColour, category, code, {});
}

void GearAnnouncement::raised(int category, int code, int level) {
    if (!announcing()) return;
    if ((topOfSix(category, code) && level >= 5) || (topOfSeven(category, code) && level >= 3)) {
        announce("globalstr1716", kRaiseColour, category, code, {level});
    }
}

void GearAnnouncement::upgraded(int category, int code) {
    if (announcing() && topOfSeven(category, code)) announce("globalstr1714", kUpgradeColour, category, code, {});
}
