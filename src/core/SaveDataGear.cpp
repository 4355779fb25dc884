/*
 * Holds the numbers behind gear, enhancement, bags, cards, skills and the book, and picks a way of
 * holding them by how they are used. Fixed tables in memory() are checked by index on each access,
 * single values are store() entries under a text key, and tables that are walked whole go through
 * SaveDataKeyRows or SettingsKeyRow objects kept for the life of the program. Server replies can
 * fill the gear list, the sent results and a book category in one call, after which screens read
 * them entry by entry. The book can be reached by row or by single mark, and both ways must build
 * identical keys.
 */
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/SaveData.h"
#include "core/SaveDataKey.h"
#include "core/SaveDataKeyRows.h"
#include "core/SaveDataStorage.h"
#include "engine/storage/SettingsKeyRow.h"

using namespace savedata;

// These are eleven separate fields, not an array, so there is no index to check, and a caller
// holding a slot number has to choose the matching method.
void SaveData::setwhatitemgearing1(int value) { memory().whatitemgearing1 = value; }
int SaveData::getwhatitemgearing1() const { return memory().whatitemgearing1; }
void SaveData::setwhatitemgearing2(int value) { memory().whatitemgearing2 = value; }
int SaveData::getwhatitemgearing2() const { return memory().whatitemgearing2; }
void SaveData::setwhatitemgearing3(int value) { memory().whatitemgearing3 = value; }
int SaveData::getwhatitemgearing3() const { return memory().whatitemgearing3; }
void SaveData::setwhatitemgearing4(int value) { memory().whatitemgearing4 = value; }
int SaveData::getwhatitemgearing4() const { return memory().whatitemgearing4; }
void SaveData::setwhatitemgearing5(int value) { memory().whatitemgearing5 = value; }
int SaveData::getwhatitemgearing5() const { return memory().whatitemgearing5; }
void SaveData::setwhatitemgearing6(int value) { memory().whatitemgearing6 = value; }
int SaveData::getwhatitemgearing6() const { return memory().whatitemgearing6; }
void SaveData::setwhatitemgearing7(int value) { memory().whatitemgearing7 = value; }
int SaveData::getwhatitemgearing7() const { return memory().whatitemgearing7; }
void SaveData::setwhatitemgearing8(int value) { memory().whatitemgearing8 = value; }
int SaveData::getwhatitemgearing8() const { return memory().whatitemgearing8; }
void SaveData::setwhatitemgearing9(int value) { memory().whatitemgearing9 = value; }
int SaveData::getwhatitemgearing9() const { return memory().whatitemgearing9; }
void SaveData::setwhatitemgearing10(int value) { memory().whatitemgearing10 = value; }
int SaveData::getwhatitemgearing10() const { return memory().whatitemgearing10; }
void SaveData::setwhatitemgearing11(int value) { memory().whatitemgearing11 = value; }
int SaveData::getwhatitemgearing11() const { return memory().whatitemgearing11; }
// The index is checked before the table is touched. One outside the eleven entries changes nothing
// and is logged under this method's name, which is how the faulty call can be found.
void SaveData::setserverganghwa(int index, int value) {
    if (inRange(index, 11)) {
        memory().serverganghwa[index] = value;
    } else {
        logIndexOutOfRange("setserverganghwa", index);
    }
}

int SaveData::getserverganghwa(int index) const {
    // A refused index reads as 0 and is not logged, so a caller cannot tell it from an entry that
    // really holds 0.
    return (inRange(index, 11)) ? memory().serverganghwa[index] : int{};
}

// The first index picks what is stored and the second picks the gear. As setrecgearlist fills it,
// row 0 holds the codes, row 1 the new flags and row 2 the levels, with 200 entries each.
void SaveData::setrechavegear(int first, int second, int value) {
    if (inRange(first, 3) && inRange(second, 200)) {
        memory().rechavegear[first][second] = value;
    } else {
        logIndexOutOfRange("setrechavegear", first);
    }
}

int SaveData::getrechavegear(int first, int second) const {
    return (inRange(first, 3) && inRange(second, 200)) ? memory().rechavegear[first][second] : int{};
}

// Runs parallel to the columns of rechavegear: after a list reply, uid_gear[5] belongs to the gear
// whose code is in rechavegear[0][5]. Moving or clearing an entry in one table means doing the
// same in the other.
void SaveData::set_uid_gear(int index, int value) {
    if (inRange(index, 200)) {
        memory().uid_gear[index] = value;
    } else {
        logIndexOutOfRange("set_uid_gear", index);
    }
}

int SaveData::get_uid_gear(int index) const {
    return (inRange(index, 200)) ? memory().uid_gear[index] : int{};
}

// A list reply writes every entry: one copy per row instead of 800 calls on the reply's frame.
void SaveData::setrecgearlist(const int* codes, const int* newFlags, const int* levels, const int* uids) {
    // Fetched once for the four copies. The 800 entries are three rows of 200 in rechavegear plus
    // the 200 of uid_gear.
    auto& held = memory();
    // The length is fixed, so each of the four arrays must hold at least 200 readable ints, even
    // when fewer gears are owned; a shorter one would be read past its end. Entries without a gear
    // are overwritten too, so the caller decides what they contain.
    std::copy_n(codes, 200, held.rechavegear[0]);
    std::copy_n(newFlags, 200, held.rechavegear[1]);
    std::copy_n(levels, 200, held.rechavegear[2]);
    std::copy_n(uids, 200, held.uid_gear);
}

// Kept apart from the list: setrecgearlist does not update this count, so whoever replaces the
// list has to set it as well.
void SaveData::setrecgearcount(int value) { store().setInt("savsetrecgearcount", value); }
int SaveData::getrecgearcount() const { return store().getInt("savsetrecgearcount"); }
namespace {

// The spare enhancement materials by star: the gear list's reply writes six stars of five, the
// enhancement screen reads up to seven.
SaveDataKeyRows storedEnhance("savsetenhancevalue[%i][%i]", 7, 5);

}  // namespace

// The format and the 7 by 5 size are given once, in storedEnhance, so setter and getter cannot
// drift apart in their key text. The first index is the star, the second the material within it.
void SaveData::setenhancevalue(int first, int second, int value) { storedEnhance.set(first, second, value); }
int SaveData::getenhancevalue(int first, int second) const { return storedEnhance.get(first, second); }
namespace {

// The materials and stones of the two bags: every screen that shows or spends them walks all
// thirty-five, and a reply writes all of them.
SaveDataKeyRows storedBag("savsetbagvalue[%i]", 35);
// The "_2" in the format is what separates the bags: index 4 of each is a different entry,
// although both tables have the same size.
SaveDataKeyRows storedBag2("savsetbagvalue_2[%i]", 35);

}  // namespace

void SaveData::setbagvalue(int index, int value) { storedBag.set(index, value); }
int SaveData::getbagvalue(int index) const { return storedBag.get(index); }
void SaveData::setbagvalue_2(int index, int value) { storedBag2.set(index, value); }
int SaveData::getbagvalue_2(int index) const { return storedBag2.get(index); }
void SaveData::setgeartouchcnt(int value) { store().setInt("savgeartouchcnt", value); }
int SaveData::getgeartouchcnt() const { return store().getInt("savgeartouchcnt"); }
void SaveData::setgeardeptouchcnt(int value) { store().setInt("savgeardeptouchcnt", value); }
// Spelled differently from setgeardeptouchcnt, yet it is that setter's counterpart: both use the
// key "savgeardeptouchcnt".
int SaveData::getgardeptouchcnt() const { return store().getInt("savgeardeptouchcnt"); }
void SaveData::settempganghwacnt(int value) { store().setInt("savsettempganghwacnt", value); }
int SaveData::gettempganghwacnt() const { return store().getInt("savsettempganghwacnt"); }
// The key is made from the index on each call, for example "savsettempganghwajeryuvalue[2]" for 2.
// Nothing here limits the index, unlike the tables in memory(), which log a bad one.
void SaveData::settempganghwajeryuvalue(int index, int value) {
    store().setInt(SaveDataKey("savsettempganghwajeryuvalue[%i]", {index}), value);
}
int SaveData::gettempganghwajeryuvalue(int index) const {
    return store().getInt(SaveDataKey("savsettempganghwajeryuvalue[%i]", {index}));
}
void SaveData::setbojogearcnt(int value) { store().setInt("savbojogearcnt", value); }
int SaveData::getbojogearcnt() const { return store().getInt("savbojogearcnt"); }
void SaveData::setrealtempvalue20(int value) { store().setInt("savrealtempvalue20", value); }
int SaveData::getrealtempvalue20() const { return store().getInt("savrealtempvalue20"); }
void SaveData::setrealtempvalue21(int value) { store().setInt("savrealtempvalue21", value); }
int SaveData::getrealtempvalue21() const { return store().getInt("savrealtempvalue21"); }
void SaveData::setrealtempvalue23(int value) { store().setInt("savrealtempvalue23", value); }
int SaveData::getrealtempvalue23() const { return store().getInt("savrealtempvalue23"); }
void SaveData::setregearjung(int value) { store().setInt("savsetregearjung", value); }
int SaveData::getregearjung() const { return store().getInt("savsetregearjung"); }
void SaveData::setfirstgeardep(int value) { store().setInt("savsetfirstgeardep", value); }
int SaveData::getfirstgeardep() const { return store().getInt("savsetfirstgeardep"); }
void SaveData::setgearingonoff(int value) { store().setInt("savsetgearingonoff", value); }
int SaveData::getgearingonoff() const { return store().getInt("savsetgearingonoff"); }
void SaveData::setgearorder(int value) { store().setInt("savgearorder", value); }
int SaveData::getgearorder() const { return store().getInt("savgearorder"); }
void SaveData::setwhatenhancecnt(int value) { store().setInt("savwhatenhancecnt", value); }
int SaveData::getwhatenhancecnt() const { return store().getInt("savwhatenhancecnt"); }
void SaveData::setenhancestartouchcnt(int value) { store().setInt("savsetenhancestartouchcnt", value); }
int SaveData::getenhancestartouchcnt() const { return store().getInt("savsetenhancestartouchcnt"); }
// The key says "savsetrecweapon", not the method's name. Searching for the stored entry by the
// method's name will not find it, and the text has to stay equal in both methods.
void SaveData::setrecenhanceweapon(int index, int value) {
    store().setInt(SaveDataKey("savsetrecweapon[%i]", {index}), value);
}
int SaveData::getrecenhanceweapon(int index) const {
    return store().getInt(SaveDataKey("savsetrecweapon[%i]", {index}));
}
void SaveData::setrecgearingcnt(int value) { store().setInt("savsetrecgearingcnt", value); }
int SaveData::getrecgearingcnt() const { return store().getInt("savsetrecgearingcnt"); }
void SaveData::setrecganghwabagjeryu(int index, int value) {
    store().setInt(SaveDataKey("savsetrecganghwabagjeryu[%i]", {index}), value);
}
int SaveData::getrecganghwabagjeryu(int index) const {
    return store().getInt(SaveDataKey("savsetrecganghwabagjeryu[%i]", {index}));
}
// A single value of its own. Its key shares a beginning with "savsetrecweapon[%i]", but the two
// are separate entries.
void SaveData::setrecweaponjeryu(int value) { store().setInt("savsetrecweaponjeryu", value); }
int SaveData::getrecweaponjeryu() const { return store().getInt("savsetrecweaponjeryu"); }
void SaveData::setrealtempvalue3(int value) { store().setInt("savrealtempvalue3", value); }
int SaveData::getrealtempvalue3() const { return store().getInt("savrealtempvalue3"); }
void SaveData::setrealtempvalue4(int value) { store().setInt("savrealtempvalue4", value); }
int SaveData::getrealtempvalue4() const { return store().getInt("savrealtempvalue4"); }
namespace {

// The results a draw, a compose or a pack hands to the screen that shows them: up to fifty slots
// written whole on each reply, and read one by one.
SaveDataKeyRows storedSendEnhance("savsetsendenhance[%i]", 50);

}  // namespace

// Changes one slot of the same table that setsendenhancerow fills, so a later call of either
// replaces what the other wrote in that slot.
void SaveData::setsendenhance(int index, int value) { storedSendEnhance.set(index, value); }
int SaveData::getsendenhance(int index) const { return storedSendEnhance.get(index); }
// The caller passes the number of values along with the pointer, and values must hold at least
// that many ints. The table is declared with fifty slots.
void SaveData::setsendenhancerow(const int* values, int count) { storedSendEnhance.setSlots(values, count); }
void SaveData::setbobcard(int index, int value) {
    store().setInt(SaveDataKey("savsetbobcard[%i]", {index}), value);
}
int SaveData::getbobcard(int index) const {
    return store().getInt(SaveDataKey("savsetbobcard[%i]", {index}));
}
// Both indices go into the key in the order given, so (1, 4) leads to "savsetreccard[1][4]" and
// the getter must be called with the same order.
void SaveData::setreccard(int first, int second, int value) {
    store().setInt(SaveDataKey("savsetreccard[%i][%i]", {first, second}), value);
}
int SaveData::getreccard(int first, int second) const {
    return store().getInt(SaveDataKey("savsetreccard[%i][%i]", {first, second}));
}
void SaveData::setganghwaLockvalue(int first, int second, int value) {
    store().setInt(SaveDataKey("savganghwalockvalue%i%i", {first, second}), value);
}
int SaveData::getganghwaLockvalue(int first, int second) const {
    return store().getInt(SaveDataKey("savganghwalockvalue%i%i", {first, second}));
}
// Six entries, 0 to 5, held in memory(). A bad index leaves them untouched and is logged, while
// the getter answers it with 0.
void SaveData::setskilllv(int index, int value) {
    if (inRange(index, 6)) {
        memory().skilllv[index] = value;
    } else {
        logIndexOutOfRange("setskilllv", index);
    }
}

int SaveData::getskilllv(int index) const {
    return (inRange(index, 6)) ? memory().skilllv[index] : int{};
}

void SaveData::setskilllunonoff(int first, int second, int value) {
    // Both indices are tested before the array is used. A check on the first alone would not do,
    // as a second index of 6 would already be past the end of its row.
    if (inRange(first, 6) && inRange(second, 6)) {
        memory().skilllunonoff[first][second] = value;
    } else {
        logIndexOutOfRange("setskilllunonoff", first);
    }
}

int SaveData::getskilllunonoff(int first, int second) const {
    return (inRange(first, 6) && inRange(second, 6)) ? memory().skilllunonoff[first][second] : int{};
}

// Five entries here, not the six of skilllv, so a loop written for the one table cannot be reused
// for the other without changing its limit.
void SaveData::setserverskillupcnt(int index, int value) {
    if (inRange(index, 5)) {
        memory().serverskillupcnt[index] = value;
    } else {
        logIndexOutOfRange("setserverskillupcnt", index);
    }
}

int SaveData::getserverskillupcnt(int index) const {
    return (inRange(index, 5)) ? memory().serverskillupcnt[index] : int{};
}

void SaveData::setwhatluncnt(int value) { store().setInt("savwhatluncnt", value); }
int SaveData::getwhatluncnt() const { return store().getInt("savwhatluncnt"); }
void SaveData::settouchwhatskillLv(int value) { store().setInt("savsettouchwhatskillLv", value); }
int SaveData::gettouchwhatskillLv() const { return store().getInt("savsettouchwhatskillLv"); }
void SaveData::setskillupcnt(int value) { store().setInt("savsetskillupcnt", value); }
int SaveData::getskillupcnt() const { return store().getInt("savsetskillupcnt"); }
void SaveData::setsendskilllun(int first, int second, int value) {
    store().setInt(SaveDataKey("savsetsendskilllun[%i][%i]", {first, second}), value);
}
int SaveData::getsendskilllun(int first, int second) const {
    return store().getInt(SaveDataKey("savsetsendskilllun[%i][%i]", {first, second}));
}
namespace {
// The skill number is part of the fixed text and only the slot is filled in. Position 0 belongs to
// skill 1, so a skill is looked up at its number minus one.
constexpr SaveDataKey::Format kSkillLunOnOff2Formats[5] = {"savskilllunonoff1_2[%i]", "savskilllunonoff2_2[%i]",
                                                        "savskilllunonoff3_2[%i]", "savskilllunonoff4_2[%i]",
                                                        "savskilllunonoff5_2[%i]"};
}  // namespace

void SaveData::setskilllunonoff_2(int skill, int slot, int value) {
    // Skills count from 1. Skill 3 with slot 2 takes format 2 and writes "savskilllunonoff3_2[2]".
    // Any other skill number is ignored without a log entry, and the test also keeps the lookup
    // inside the five formats. The slot is not checked.
    if (skill >= 1 && skill <= 5) {
        store().setInt(SaveDataKey(kSkillLunOnOff2Formats[skill - 1], {slot}), value);
    }
}
int SaveData::getskilllunonoff_2(int skill, int slot) const {
    // Answers 0 for the skill numbers the setter ignores, before the table of formats is indexed.
    if (skill < 1 || skill > 5) {
        return 0;
    }
    return store().getInt(SaveDataKey(kSkillLunOnOff2Formats[skill - 1], {slot}));
}
namespace {

// The book's marks of categories 1 to 5, thirty-five a category in the order the book reply
// writes them (seven stars of five items).
constexpr int kFirstBookRow = 1;
constexpr int kBookRows = 5;
// Seven stars times five items. The divisor 5 used to split a mark is tied to this number, so a
// change of the layout has to reach both.
constexpr int kBookMarks = 35;

// Prepares one category's keys in mark order, so that position n in the row is the entry for
// values[n] of a reply.
engine::SettingsKeyRow bookRow(int category) {
    std::vector<std::string> keys;
    for (int mark = 0; mark < kBookMarks; ++mark) {
        // Splits the running mark into star and item: mark 17 gives 17 / 5 = 3 and 17 % 5 = 2,
        // hence "[3][2]" after the category. The text must match the key in setbooknewonoff
        // exactly, since single marks are read through that one. The string copies the characters
        // while the temporary key still exists.
        keys.emplace_back(SaveDataKey("savsetbooknewonoff[%i][%i][%i]", {category, mark / 5, mark % 5}).view());
    }
    return engine::SettingsKeyRow(keys);
}

// Each book reply writes every category again: the store keeps where their values are. Made when
// the program starts, not in the frame of the first reply (the title's heaviest).
engine::SettingsKeyRow storedBookRows[kBookRows] = {bookRow(1), bookRow(2), bookRow(3), bookRow(4),
                                                                    bookRow(5)};

// Does no check of its own: category 1 is row 0 and category 5 is row 4, and any other would leave
// the array. Callers must test the category first, as setbooknewrow does.
engine::SettingsKeyRow& storedBookRow(int category) { return storedBookRows[category - kFirstBookRow]; }

}  // namespace

void SaveData::setbooknewrow(int first, const int* values, int count) {
    // The prepared rows serve categories 1 to 5 and up to 35 marks. Anything else falls through to
    // the loop below, so it is still written, only by a key built for each mark.
    if (first >= kFirstBookRow && first < kFirstBookRow + kBookRows && count <= kBookMarks) {
        // A count of 0 or less writes nothing. The test has to come before the cast, because a
        // negative int would turn into a huge size_t.
        if (count > 0) store().setInts(storedBookRow(first), values, static_cast<std::size_t>(count));
        return;
    }
    // Uses the same split as the prepared keys. With 36 values, the last one, mark 35, goes to
    // star 7, item 0, beyond what a prepared row covers.
    for (int mark = 0; mark < count; ++mark) setbooknewonoff(first, mark / 5, mark % 5, values[mark]);
}
// Reaches the same entries as the rows do for categories 1 to 5, so a single mark can be changed
// after a whole reply was stored and getbooknewonoff sees the latest value.
void SaveData::setbooknewonoff(int first, int second, int third, int value) {
    store().setInt(SaveDataKey("savsetbooknewonoff[%i][%i][%i]", {first, second, third}), value);
}
int SaveData::getbooknewonoff(int first, int second, int third) const {
    return store().getInt(SaveDataKey("savsetbooknewonoff[%i][%i][%i]", {first, second, third}));
}
