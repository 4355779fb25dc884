/*
 * Turns an alarm number into what its banner needs: sound, hold time, text key and the finished
 * text. apply settles the fixed properties first, then finds the key number and fills the text
 * from the saved data and the managers. It is more than a lookup: it can set a login switch and it
 * clears the stored choice of kind 103, so it should run once per alarm shown. keyOf gives the key
 * alone and changes nothing.
 */
#include "ui/AlarmKind.h"

#include <charconv>
#include <cstdint>
#include <utility>

#include "core/DailyRewardManager.h"
#include "core/GameManager.h"
#include "core/Saturate.h"
#include "core/SaveData.h"
#include "core/TextFormat.h"
#include "core/ValueData.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"
#include "ui/AlarmKindTexts.h"

namespace {

// Raising the last kind also means a new entry in kLateKeys and a new upper bound in the assertion
// and in keyNumber, which both write 210 out.
constexpr int kFirstKind = 1;
constexpr int kLastKind = 210;

// Key numbers of kinds 152 to 210.
constexpr int kLateKeys[] = {
    1622, 1623, 1624, 1655, 1656, 1657, 1727, 1730, 1729, 1737, 1745, 1757, 1758, 1759, 1760,
    1761, 1766, 1778, 1812, 1816, 1817, 1823, 1829, 1832, 1833, 1834, 1844, 1845, 1846, 1848,
    1860, 1862, 1888, 1885, 1883, 1879, 1911, 1921, 1948, 1972, 1973, 1984, 2000, 2048, 2049,
    2050, 2056, 2057, 2058, 2059, 2066, 2067, 2070, 2075, 2089, 2098, 2101, 2102, 2103,
};
// keyNumber indexes the table by kind - 152, so 152 reads 1622 and 210 reads 2103. A missing entry
// would send the last kinds past the end; the assertion catches a wrong count but not a wrong
// order.
static_assert(sizeof kLateKeys / sizeof kLateKeys[0] == 210 - 152 + 1);

constexpr int kGuildVersus = 2;
constexpr int kGuildVersusKey = 1861;

// 41 and 122 are gaps inside the range: keyOf gives them an empty key and apply stops at once.
bool isKind(int kind) { return kind >= kFirstKind && kind <= kLastKind && kind != 41 && kind != 122; }

std::string key(int number) {
    std::string out = "globalstr";
    // Twelve characters hold any 32-bit int with its sign. to_chars writes no terminator, so the
    // end pointer it returns bounds the append.
    char digits[12];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
    return out;
}

// The key number of a kind, or 0 when it has none.
int keyNumber(int kind) {
    SaveData save;
    if (kind >= 1 && kind <= 16) return kind;
    if (kind == 17) {
        // A difficulty outside 1..3 has no text of its own: it reads the first one's.
        const int difficulty = save.getnormalstrongcnt();
        return difficulty == 2 ? 18 : difficulty == 3 ? 19 : 17;
    }
    // Kind 17 uses up keys 17 to 19, one per difficulty, so the kinds after it are shifted by two:
    // 18 reads 20, 40 reads 42.
    if (kind >= 18 && kind <= 40) return kind + 2;
    if (kind >= 42 && kind <= 95) {
        // In guild versus these two kinds share one key; in other content they follow the shift by
        // one, 56 reading 57 and 63 reading 64.
        if ((kind == 56 || kind == 63) && save.getwhatcontentcnt() == kGuildVersus) return kGuildVersusKey;
        return kind + 1;
    }
    if (kind == 96) return 0;
    if (kind >= 97 && kind <= 102) return kind + 1;
    if (kind == 103) {
        // The stored choice picks one of five keys, 104 to 108, which is why kind 104 goes on at
        // 109. Without a valid choice there is no text.
        const int choice = save.getconformcnt2();
        return choice >= 1 && choice <= 5 ? 103 + choice : 0;
    }
    if (kind >= 104 && kind <= 118) return kind + 5;
    if ((kind >= 119 && kind <= 121) || kind == 123) return kind + 33;
    if (kind >= 124 && kind <= 151) return kind;
    if (kind >= 152 && kind <= 210) return kLateKeys[kind - 152];
    return 0;
}

int holdtimeOf(int kind) {
    switch (kind) {
        case 8: return 130;
        case 30: return 240;
        case 40: return 180;
        case 42: return 140;
        case 45: return 150;
        case 74: return 200;
        case 80: return 140;
        case 84: return 230;
        case 86: return 300;
        case 89: return 300;
        case 90: return 200;
        case 91: return 200;
        case 92: return 240;
        case 93: return 200;
        case 94: return 170;
        case 146: return 200;
        case 152: return 200;
        case 153: return 230;
        case 154: return 200;
        case 155: return 200;
        case 156: return 230;
        case 157: return 200;
        default: return AlarmKind::kDefaultHoldtime;
    }
}

AlarmKind::Sound soundOf(int kind) {
    switch (kind) {
        case 1: case 9: case 10: case 12: case 28: case 30: case 32: case 33: case 58: case 62:
        case 66: case 80: case 97: case 98: case 99: case 103: case 105: case 106: case 113: case 114:
            return AlarmKind::Sound::Warning2;
        case 115: return AlarmKind::Sound::Passive25;
        case 96: return AlarmKind::Sound::None;
        default: return AlarmKind::Sound::Warning;
    }
}

// The content whose unlock level kinds 15, 16 and 18 to 24 show.
int unlockContentOf(int kind) {
    switch (kind) {
        case 15: return 1;
        case 16: return 2;
        case 18: return 4;
        case 19: return 5;
        case 20: return 6;
        case 21: return 7;
        case 22: return 8;
        case 23: return 9;
        case 24: return 10;
        // 0 tells apply that the kind shows no unlock level. Kind 17 is left out because it fills
        // two values of its own.
        default: return 0;
    }
}

// Seconds until the daily reset at 04:00 (GMT+9), from the server's clock.
int secondsUntilReset() {
    const uint32_t now = static_cast<uint32_t>(GameManager::getInstance()->currentServerTime);
    return static_cast<int>(86400u - (now + 46800u) % 86400u);
}

int ticketsStillMissing() {
    // Widened to 64 bits before the arithmetic, so a large step cannot overflow. Step 2 gives
    // batches of 300: with 650 tickets 50 count towards the next batch and 250 are missing, while
    // with exactly 600 a whole batch of 300 is.
    const int64_t each = (static_cast<int64_t>(GameManager::getInstance()->dailyRewardStep) + 1) * 100;
    const int64_t tickets = DailyRewardManager::getInstance()->getTiketCount();
    // Only step -1 gives 0 here, and the remainder below would then divide by zero.
    if (each == 0) {
        engine::log("!!!! alarm 185: no daily-reward step %d", GameManager::getInstance()->dailyRewardStep);
        return 0;
    }
    return Saturate::into(each - tickets % each);
}

// The login switch that kinds 84, 153 and 156 set when the server account found for the signed-in
// identity carries the player's own nickname.
void checkLoginName(int kind, const std::string& serverNickname) {
    const std::string own = engine::SettingsStore::getInstance().getString("savsetmyidchar");
    // Each of the three kinds writes its own switch with its own value; when the names differ, no
    // switch is touched.
    if (serverNickname != own) return;
    SaveData save;
    if (kind == 84) save.setgoogleloginonoff(1);
    if (kind == 153) save.setgamecenterloginonoff(3);
    if (kind == 156) save.setappleIDloginonoff(5);
}

}  // namespace

int AlarmKind::ofRefusal(int verdict) {
    constexpr int kTooLittle = 10000;
    constexpr int kNotOpen = 11000;
    // Every other verdict falls back to 70, the number testPopup also shows for a failed request.
    return verdict == kTooLittle ? 191 : verdict == kNotOpen ? 193 : 70;
}

std::string AlarmKind::keyOf(int kind) {
    // For kind 103 the answer depends on the stored choice, so it has to be asked before apply
    // clears that choice.
    if (!isKind(kind)) return {};
    const int number = keyNumber(kind);
    return number > 0 ? key(number) : std::string();
}

std::string AlarmKind::serverTimeText() {
    GameManager* manager = GameManager::getInstance();
    // A negative remainder is shown as zero time left.
    const int remain = manager->remainInitTime04 > 0 ? manager->remainInitTime04 : 0;
    return TextFormat::fill(AlarmKindTexts::text(kServerTimeKind, 97, key(97)), {manager->getRemainTime(remain)});
}

AlarmKind::Setup AlarmKind::apply(int kind) {
    Setup setup;
    if (!isKind(kind)) return setup;
    setup.known = true;
    // Set before the text is looked up, so a kind that turns out to have no text still carries its
    // hold time and sound.
    setup.holdtime = holdtimeOf(kind);
    setup.sound = soundOf(kind);
    setup.yellow = kind == 30;

    GameManager* manager = GameManager::getInstance();
    SaveData save;
    // Leaves without a text: the caller is told to request the server time, and serverTimeText
    // makes the line.
    if (kind == kServerTimeKind) {
        setup.serverTimeRequest = true;
        return setup;
    }

    std::string nickname;
    if (kind == 84 || kind == 153 || kind == 156) {
        nickname = engine::SettingsStore::getInstance().getString("savgooglenickname");
        checkLoginName(kind, nickname);
    }

    // The key number is read before the choice is reset; the other way round kind 103 would never
    // find its text. The reset comes before the early return, so an invalid choice is cleared as
    // well.
    const int number = keyNumber(kind);
    if (kind == 103) save.setconformcnt2(0);
    if (number <= 0) return setup;
    setup.key = key(number);
    const std::string& text = AlarmKindTexts::text(kind, number, setup.key);

    setup.hasText = true;
    // Kind 18, for example, shows the unlock level of content 4. These kinds are finished here and
    // do not reach the switch.
    if (const int content = unlockContentOf(kind)) {
        setup.text = TextFormat::fill(text, {ValueData().contentsbonginlv(content)});
        return setup;
    }
    switch (kind) {
        case 17:
            setup.text = TextFormat::fill(text, {save.getrealtempvalue8(), save.getrealtempvalue9()});
            break;
        case 29:
            setup.text = TextFormat::fill(text, {save.getmainlv()});
            break;
        case 31:
        case 59: {
            const int seconds = secondsUntilReset();
            if (seconds > 0) {
                setup.text = TextFormat::fill(text, {manager->getRemainTime(seconds)});
            } else {
                setup.hasText = false;
            }
            break;
        }
        case 40:
            setup.text = TextFormat::fill(text, {manager->insert_separator(std::to_string(save.getrealtempvalue3()), ',', 3)});
            break;
        case 84:
        case 153:
        case 156:
            setup.text = TextFormat::fill(text, {nickname});
            break;
        case 93:
            setup.text = TextFormat::fill(text, {save.getenhancejeryu1(), save.getenhancejeryu2()});
            break;
        case 112:
            // Counts down from 4, so a stored 1 shows 3. The subtraction is done in 64 bits so
            // that an extreme stored value cannot overflow it.
            setup.text = TextFormat::fill(text, {Saturate::into(4 - static_cast<int64_t>(save.getrealtempvalue22()))});
            break;
        case 131:
            setup.text = TextFormat::fill(text, {15});
            break;
        case 185:
            setup.text = TextFormat::fill(text, {ticketsStillMissing()});
            break;
        case 202:
        case 203:
            setup.text = TextFormat::fill(text, {manager->worldGuildState});
            break;
        default:
            // The text is taken as it stands, without filling. A kind whose text gains a
            // placeholder needs a case of its own above.
            setup.text = text;
            break;
    }
    return setup;
}
