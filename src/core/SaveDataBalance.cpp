/*
 * Keeps currency, shop, stage, ranking and mailbox values behind set and get methods. Gold, the
 * current stage and the rank table go to memory(), and their setters here write no settings entry;
 * the other values go to the settings store under a key. Keys are literals, SaveDataKey objects
 * formatted from indices, results of small lookup tables that give null where a type has no key,
 * or kept rows. The mailbox row write has two paths, a kept row or a key built in a buffer, and
 * both must yield the same key text as the single-entry accessors.
 */
#include "core/SaveData.h"

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/SaveDataKey.h"
#include "core/SaveDataKeyRows.h"
#include "core/SaveDataStorage.h"
#include "engine/storage/SettingsKeyRow.h"

using namespace savedata;

namespace {
// Read by the town on every frame: their entries are kept, not looked up again each time.
engine::SettingsKeyRow keptServernowtime({"savsetservernowtime"});
// Like the row above, it holds one key, which the accessors reach as entry 0.
engine::SettingsKeyRow keptClientmovetime({"savsetclientmovetime"});
}  // namespace

void SaveData::setmydiavalue(int value) { store().setInt("savsetmydiavalue", value); }
int SaveData::getmydiavalue() const { return store().getInt("savsetmydiavalue"); }
// Held in memory() as a double, while the other currencies here are ints in the settings store. A
// caller that puts it in an int loses the fraction and cannot hold large amounts.
void SaveData::setmygoldvalue(double value) { memory().mygoldvalue = value; }
double SaveData::getmygoldvalue() const { return memory().mygoldvalue; }
void SaveData::setmyticketvalue(int value, bool syncWithServer) {
    store().setInt("savsetmyticketvalue", value);
    // The store is written first: syncTicketCount is given no count, so the new value must already
    // be in place when it runs. With false the count changes locally and no sync is started from
    // here.
    if (syncWithServer) {
        manager().syncTicketCount();
    }
}
int SaveData::getmyticketvalue() const { return store().getInt("savsetmyticketvalue"); }
void SaveData::setmysotangvalue(int value) { store().setInt("savsetmysotangvalue", value); }
int SaveData::getmysotangvalue() const { return store().getInt("savsetmysotangvalue"); }
void SaveData::setmyvippoint(int value) { store().setInt("savsetmyvippoint", value); }
int SaveData::getmyvippoint() const { return store().getInt("savsetmyvippoint"); }
void SaveData::setmainlv(int value) { store().setInt("savsetmainlv", value); }
int SaveData::getmainlv() const { return store().getInt("savsetmainlv"); }
void SaveData::setmainxp(int value) { store().setInt("savsetmainxp", value); }
int SaveData::getmainxp() const { return store().getInt("savsetmainxp"); }
// The key begins with "saveset", not "savset". The spelling is part of the saved data, so it has
// to stay as it is in both halves of the pair.
void SaveData::setmyEventvalue(int value) { store().setInt("savesetmyEventvalue", value); }
int SaveData::getmyEventvalue() const { return store().getInt("savesetmyEventvalue"); }
void SaveData::setmonthticketcnt(int value) { store().setInt("savsetmonthticketcnt", value); }
int SaveData::getmonthticketcnt() const { return store().getInt("savsetmonthticketcnt"); }
void SaveData::setticketstarttime(int value) { store().setInt("savsetticketstarttime", value); }
int SaveData::getticketstarttime() const { return store().getInt("savsetticketstarttime"); }
void SaveData::setservernowtime(int value) { store().setInt(keptServernowtime, 0, value); }
int SaveData::getservernowtime() const { return store().getInt(keptServernowtime, 0); }
void SaveData::setclientmovetime(int value) { store().setInt(keptClientmovetime, 0, value); }
int SaveData::getclientmovetime() const { return store().getInt(keptClientmovetime, 0); }
namespace {
// Keys by ContentsType; null where a type has none.
const char* todayContentsUseKey(int contentsType) {
    // The type is used directly as the index, so the null at 0 is a filler that puts type 1 at
    // keys[1]. The size 10 appears again in the check below, and the two must grow together.
    static const char* const keys[10] = {nullptr,
                                         "savsettodaycontentsuse1",
                                         "savsettodaycontentsuse2",
                                         "savsettodaycontentsuse3",
                                         "savsettodaycontentsuse4",
                                         "savsettodaycontentsuse5",
                                         "savsettodaycontentsuse6",
                                         "savsettodaycontentsuse7",
                                         "savsettodaycontentsuse8",
                                         "savsettodaycontentsuse9"};
    // The range check comes before the array access, so -1 or 10 gives null rather than a read
    // outside the table, while 9 gives the last key.
    return (contentsType >= 0 && contentsType < 10) ? keys[contentsType] : nullptr;
}

// Null has two sources here: a number outside 0 to 9, and types 0, 1, 7 and 8, which have no buy
// entry. Callers cannot tell them apart and need not, since setByTable and getByTable treat both
// alike.
const char* todayContentsBuyKey(int contentsType) {
    static const char* const keys[10] = {nullptr,
                                         nullptr,
                                         "savsettodaycontentsbuyonoff2",
                                         "savsettodaycontentsbuyonoff3",
                                         "savsettodaycontentsbuyonoff4",
                                         "savsettodaycontentsbuyonoff5",
                                         "savsettodaycontentsbuyonoff6",
                                         nullptr,
                                         nullptr,
                                         "savsettodaycontentsbuyonoff9"};
    return (contentsType >= 0 && contentsType < 10) ? keys[contentsType] : nullptr;
}

// Tiers count from 1 to 8. Tier 0 hits the null filler and anything outside the table fails the
// check, so both end up without a key.
const char* diaBuyKey(int tier) {
    static const char* const keys[9] = {nullptr,
                                        "savsetdiabuyonoff1",
                                        "savsetdiabuyonoff2",
                                        "savsetdiabuyonoff3",
                                        "savsetdiabuyonoff4",
                                        "savsetdiabuyonoff5",
                                        "savsetdiabuyonoff6",
                                        "savsetdiabuyonoff7",
                                        "savsetdiabuyonoff8"};
    return (tier >= 0 && tier < 9) ? keys[tier] : nullptr;
}

// A null key makes the write a silent no-op, which lets the table setters below pass on any number
// without checking it first. For example, type 7 given to settodaycontentsbuyonoff stores nothing.
void setByTable(const char* key, int value) {
    if (key) {
        store().setInt(key, value);
    }
}

// Returns 0 for a null key without asking the store. A caller therefore cannot tell a missing key
// from a stored 0.
int getByTable(const char* key) { return key ? store().getInt(key) : 0; }
}  // namespace

// Types 1 to 9 have an entry. Type 0 or 12 finds no key, so the value is dropped and the getter
// answers 0.
void SaveData::settodaycontentsuse(int contentsType, int value) { setByTable(todayContentsUseKey(contentsType), value); }
int SaveData::gettodaycontentsuse(int contentsType) const { return getByTable(todayContentsUseKey(contentsType)); }
void SaveData::settodaycontentsbuyonoff(int contentsType, int value) {
    setByTable(todayContentsBuyKey(contentsType), value);
}
int SaveData::gettodaycontentsbuyonoff(int contentsType) const { return getByTable(todayContentsBuyKey(contentsType)); }
// Tier 3 writes "savsetdiabuyonoff3"; tier 0 or 9 writes nothing and reads back as 0.
void SaveData::setdiabuyonoff(int tier, int value) { setByTable(diaBuyKey(tier), value); }
int SaveData::getdiabuyonoff(int tier) const { return getByTable(diaBuyKey(tier)); }
void SaveData::setmongoldbuyonoff(int value) { store().setInt("savemongoldbuyonoff", value); }
int SaveData::getmongoldbuyonoff() const { return store().getInt("savemongoldbuyonoff"); }
void SaveData::setserverpackonoff(int value) { store().setInt("savsetserverpackonoff", value); }
int SaveData::getserverpackonoff() const { return store().getInt("savsetserverpackonoff"); }
// The key has no "sav" prefix, so code that picks out entries by that prefix would pass over it.
void SaveData::setCurrentDay(int value) { store().setInt("currentDay", value); }
int SaveData::getCurrentDay() const { return store().getInt("currentDay"); }
// Writes all three values in one call, each to its own entry, and there is no setter for just one.
// To change a single value, read the other two with the getters below and pass them in again.
void SaveData::setshopvalue(int value1, int value2, int value3) {
    store().setInt("savshopvalue1", value1);
    store().setInt("savshopvalue2", value2);
    store().setInt("savshopvalue3", value3);
}
int SaveData::getshopvalue1() const { return store().getInt("savshopvalue1"); }
int SaveData::getshopvalue2() const { return store().getInt("savshopvalue2"); }
int SaveData::getshopvalue3() const { return store().getInt("savshopvalue3"); }
void SaveData::settodayinityear(int value) { store().setInt("savsettodayinityear", value); }
int SaveData::gettodayinityear() const { return store().getInt("savsettodayinityear"); }
void SaveData::settodayinitday(int value) { store().setInt("savsettodayinitday", value); }
int SaveData::gettodayinitday() const { return store().getInt("savsettodayinitday"); }
// Lives in memory(), unlike setnowstage_2 and setnowstage_3 below, which write to the settings
// store. The similar names hide that difference.
void SaveData::setnowstage(int value) { memory().nowstage = value; }
int SaveData::getnowstage() const { return memory().nowstage; }
void SaveData::setnowstage_2(int value) { store().setInt("savsetnowstage_2", value); }
int SaveData::getnowstage_2() const { return store().getInt("savsetnowstage_2"); }
void SaveData::setnowstage_3(int value) { store().setInt("savsetnowstage_3", value); }
int SaveData::getnowstage_3() const { return store().getInt("savsetnowstage_3"); }
void SaveData::settrainingxxxonoff(int value) { store().setInt("savsettrainingxxxonoff", value); }
int SaveData::gettrainingxxxonoff() const { return store().getInt("savsettrainingxxxonoff"); }
void SaveData::setstagestarcnt(int value) { store().setInt("savsetstagestarcnt", value); }
int SaveData::getstagestarcnt() const { return store().getInt("savsetstagestarcnt"); }
// The key is spelled like the method, "set" included. The getter uses that same text, so it must
// not be changed to "getillusionStep".
void SaveData::setillusionStep(int value) { store().setInt("setillusionStep", value); }
int SaveData::getillusionStep() const { return store().getInt("setillusionStep"); }
void SaveData::setillusionbest(int value) { store().setInt("saveillusionbest", value); }
int SaveData::getillusionbest() const { return store().getInt("saveillusionbest"); }
// The key starts with "savet" in both halves of the pair; correcting the spelling in one alone
// would separate the read from the write.
void SaveData::setillusionSelectStep(int value) { store().setInt("savetillusionSelectStep", value); }
int SaveData::getillusionSelectStep() const { return store().getInt("savetillusionSelectStep"); }
namespace {

// The illusion run's six offers (slots 1 to 6) and the six rewards its entry shows: the entry's
// reply writes them whole and the illusion popup reads the offers whole.
SaveDataKeyRows storedIllusionRandomItem("saveillusionRandomItem_%i", 7);
// With a size of 7 the slot number can serve as the index unshifted: 1 to 6 are in use and 0 is
// left over.
SaveDataKeyRows storedIllusionRewardView("saveillusionRewardView_%i", 7);

}  // namespace

// The value comes first and the slot second, the reverse of the row's own set(slot, value). Both
// are ints, so the compiler does not notice swapped arguments.
void SaveData::setillusionRandomItem(int value, int slot) { storedIllusionRandomItem.set(slot, value); }
int SaveData::getillusionRandomItem(int slot) const { return storedIllusionRandomItem.get(slot); }
// Value first, then slot, as in the other illusion setters. Here the key is formatted per call, so
// slot 2 uses "saveillusionSelectItem_2".
void SaveData::setillusionSelectItem(int value, int slot) {
    store().setInt(SaveDataKey("saveillusionSelectItem_%i", {slot}), value);
}
int SaveData::getillusionSelectItem(int slot) const {
    return store().getInt(SaveDataKey("saveillusionSelectItem_%i", {slot}));
}
void SaveData::setillusionSelectgangwha(int value, int slot) {
    store().setInt(SaveDataKey("saveillusionSelectgangwha_%i", {slot}), value);
}
int SaveData::getillusionSelectgangwha(int slot) const {
    return store().getInt(SaveDataKey("saveillusionSelectgangwha_%i", {slot}));
}
// The arguments are turned round for the row here too: the caller gives value then slot, the row
// takes slot then value.
void SaveData::setillusionRewardView(int value, int slot) { storedIllusionRewardView.set(slot, value); }
int SaveData::getillusionRewardView(int slot) const { return storedIllusionRewardView.get(slot); }
void SaveData::setMuhanStage(int value) { store().setInt("savmuhanstage", value); }
int SaveData::getMuhanStage() const { return store().getInt("savmuhanstage"); }
void SaveData::setTopMuhanStage(int value) { store().setInt("savtopmuhanstage", value); }
int SaveData::getTopMuhanStage() const { return store().getInt("savtopmuhanstage"); }
void SaveData::setgoldmakestarttime(int value) { store().setInt("savsetgoldmakestarttime", value); }
int SaveData::getgoldmakestarttime() const { return store().getInt("savsetgoldmakestarttime"); }
void SaveData::setgoldmakestartlv(int value) { store().setInt("savsetgoldmakestartlv", value); }
int SaveData::getgoldmakestartlv() const { return store().getInt("savsetgoldmakestartlv"); }
void SaveData::setvscooltime(int value) { store().setInt("savsetvscooltime", value); }
int SaveData::getvscooltime() const { return store().getInt("savsetvscooltime"); }
void SaveData::setpurevscooltime(int value) { store().setInt("savsetpurevscooltime", value); }
int SaveData::getpurevscooltime() const { return store().getInt("savsetpurevscooltime"); }
void SaveData::sethellcooltime(int value) { store().setInt("savsethellcooltime", value); }
int SaveData::gethellcooltime() const { return store().getInt("savsethellcooltime"); }
void SaveData::setdragoncooltime(int value) { store().setInt("savsetdragoncooltime", value); }
int SaveData::getdragoncooltime() const { return store().getInt("savsetdragoncooltime"); }
void SaveData::setmirrorcooltime(int value) { store().setInt("savsetmirrorcooltime", value); }
int SaveData::getmirrorcooltime() const { return store().getInt("savsetmirrorcooltime"); }
void SaveData::setshopcooltime(int value) { store().setInt("savsetshopcooltime", value); }
int SaveData::getshopcooltime() const { return store().getInt("savsetshopcooltime"); }
void SaveData::setstartvsrank(int value) { store().setInt("savsetstartvsrank", value); }
int SaveData::getstartvsrank() const { return store().getInt("savsetstartvsrank"); }
void SaveData::setvsbest(int value) { store().setInt("savsetvsbest", value); }
int SaveData::getvsbest() const { return store().getInt("savsetvsbest"); }
void SaveData::setpurebest(int value) { store().setInt("savsetpurebest", value); }
int SaveData::getpurebest() const { return store().getInt("savsetpurebest"); }
void SaveData::setvsnowrank(int value) { store().setInt("savsetvsnowrank", value); }
int SaveData::getvsnowrank() const { return store().getInt("savsetvsnowrank"); }
void SaveData::setpurenowrank(int value) { store().setInt("savsetpurenowrank", value); }
int SaveData::getpurenowrank() const { return store().getInt("savsetpurenowrank"); }
void SaveData::sethellbest(int value) { store().setInt("savsethellbest", value); }
int SaveData::gethellbest() const { return store().getInt("savsethellbest"); }
// A double, unlike the other best results near it, so both halves use the store's double calls and
// a caller should not narrow the result to int.
void SaveData::setraidbest(double value) { store().setDouble("savsetraidbest", value); }
double SaveData::getraidbest() const { return store().getDouble("savsetraidbest"); }
void SaveData::setdrahellboxcnt(int value) { store().setInt("savsetdrahellboxcnt", value); }
int SaveData::getdrahellboxcnt() const { return store().getInt("savsetdrahellboxcnt"); }
void SaveData::setdrahellrank(int value) { store().setInt("savsetdrahellrank", value); }
int SaveData::getdrahellrank() const { return store().getInt("savsetdrahellrank"); }
// The order of the indices is part of the key: (1, 2) uses "savsetrecpurevsvalue[1][2]" and (2, 1)
// is another entry. Neither index is checked.
void SaveData::setrecpurevsvalue(int first, int second, int value) {
    store().setInt(SaveDataKey("savsetrecpurevsvalue[%i][%i]", {first, second}), value);
}
int SaveData::getrecpurevsvalue(int first, int second) const {
    return store().getInt(SaveDataKey("savsetrecpurevsvalue[%i][%i]", {first, second}));
}
void SaveData::setsendvspuregear(int first, int second, int value) {
    store().setInt(SaveDataKey("savsetsendvspuregear[%i][%i]", {first, second}), value);
}
int SaveData::getsendvspuregear(int first, int second) const {
    return store().getInt(SaveDataKey("savsetsendvspuregear[%i][%i]", {first, second}));
}
void SaveData::setrecrankvalue(int first, int second, double value) {
    // Both indices have to pass before the array is touched, because recrankvalue is a plain
    // lookup and not a formatted key. A rejected write is logged and dropped.
    if (inRange(first, 50) && inRange(second, 50)) {
        memory().recrankvalue[first][second] = value;
    } else {
        logIndexOutOfRange("setrecrankvalue", first);
    }
}

// Repeats the setter's check but answers 0.0 without a log line, so a rejected index looks the
// same as a stored zero.
double SaveData::getrecrankvalue(int first, int second) const {
    return (inRange(first, 50) && inRange(second, 50)) ? memory().recrankvalue[first][second] : double{};
}

void SaveData::setintrogear(int first, int second, int value) {
    store().setInt(SaveDataKey("savsetintrogear[%i][%i]", {first, second}), value);
}
int SaveData::getintrogear(int first, int second) const {
    return store().getInt(SaveDataKey("savsetintrogear[%i][%i]", {first, second}));
}
// Writes one entry under the same key that setrecpostrow uses for its rows, so either method can
// write what getrecpostvalue reads. A change to the key format has to be made in postRow and
// setrecpostrow as well.
void SaveData::setrecpostvalue(int first, int second, int value) {
    store().setInt(SaveDataKey("savsetrecpostvalue[%i][%i]", {first, second}), value);
}
int SaveData::getrecpostvalue(int first, int second) const {
    return store().getInt(SaveDataKey("savsetrecpostvalue[%i][%i]", {first, second}));
}
namespace {

// Has to match the number of initializers of storedPostRows below: raising it alone would leave
// the new rows without their keys.
constexpr int kPostRows = 4;
constexpr int kPostEntries = 99;

// Builds the keys of one mailbox row in entry order, so position n in the row is entry n. Row 2
// runs from "savsetrecpostvalue[2][0]" to "savsetrecpostvalue[2][98]".
engine::SettingsKeyRow postRow(int row) {
    std::vector<std::string> keys;
    for (int entry = 0; entry < kPostEntries; ++entry) {
        // The SaveDataKey is a temporary that ends with this statement, so its text is copied into
        // a string and not kept as a view.
        keys.emplace_back(SaveDataKey("savsetrecpostvalue[%i][%i]", {row, entry}).view());
    }
    return engine::SettingsKeyRow(keys);
}

// Each mailbox read writes the four rows again: the store keeps where their values are. Made when
// the program starts, not in a frame.
engine::SettingsKeyRow storedPostRows[kPostRows] = {postRow(0), postRow(1), postRow(2), postRow(3)};

}  // namespace

// The mailbox read stores four rows of 99 at once, as rows the store keeps; another row or
// a longer one makes the row's part of the key once and only the entry's number from one key to the next.
void SaveData::setrecpostrow(int first, const int* values, int count) {
    // A kept row serves only rows 0 to 3 with at most 99 values; row 4, or row 0 with 100 values,
    // goes on to the loop below. The caller must supply at least count values.
    if (first >= 0 && first < kPostRows && count <= kPostEntries) {
        // A count of zero or less writes nothing and leaves values unread. Nothing here clears the
        // entries from count onward, so after a shorter write they are not reset by this method.
        if (count > 0) store().setInts(storedPostRows[first], values, static_cast<std::size_t>(count));
        return;
    }
    // Formats the key up to the second opening bracket. For row 5 that is
    // "savsetrecpostvalue[5][", 22 characters, which stay the same for the whole loop.
    const SaveDataKey row("savsetrecpostvalue[%i][", {first});
    const std::string_view head = row.view();
    // Room to spare: the head takes at most 32 characters with the longest int, the entry number
    // 10 and the closing bracket 1, which makes 43.
    char key[96];
    std::memcpy(key, head.data(), head.size());
    // Marks where the entry number starts. Each pass writes from here again, so the head in front
    // of it must not be overwritten.
    char* const number = key + head.size();
    engine::SettingsStore& settings = store();
    for (int second = 0; second < count; ++second) {
        char* end = number;
        // For 57, 57 / 10 gives '5' and 57 % 10 gives '7'; for 7 the tens digit is skipped, since
        // "07" would be a different key from the one getrecpostvalue builds.
        if (second < 100) {
            // Every entry of the box: one or two digits without a division loop.
            if (second >= 10) *end++ = static_cast<char>('0' + second / 10);
            *end++ = static_cast<char>('0' + second % 10);
        } else {
            // The limit stops one byte before the end of the buffer, which keeps a place for the
            // closing bracket added next.
            end = std::to_chars(number, key + sizeof key - 1, second).ptr;
        }
        *end++ = ']';
        // The view carries its own length, so characters left from a longer key do not matter and
        // the buffer needs no terminating zero.
        settings.setInt(std::string_view(key, static_cast<std::size_t>(end - key)), values[second]);
    }
}
// A separate entry: setrecpostrow does not update it, so a caller that changes the number of
// values has to set it too.
void SaveData::setrecpostcound(int value) { store().setInt("savsetrecpostcound", value); }
int SaveData::getrecpostcound() const { return store().getInt("savsetrecpostcound"); }
// Uses "savsetpostvalue", not "savsetrecpostvalue", so these entries are apart from the rows
// written by setrecpostrow. Each call formats one key from both indices.
void SaveData::setpostvalue(int first, int second, int value) {
    store().setInt(SaveDataKey("savsetpostvalue[%i][%i]", {first, second}), value);
}
int SaveData::getpostvalue(int first, int second) const {
    return store().getInt(SaveDataKey("savsetpostvalue[%i][%i]", {first, second}));
}
