/*
 * Passes single numbers about fights, loading, sound and boxes between callers through two shared
 * places: plain fields of the object memory() returns, and entries of store() found by a text key.
 * A setter and its getter never call each other; they meet at the same field or the same key, so
 * the two must be changed together. Indexed values go to the store with their indices written into
 * the key. Two paths differ: the tower damage is held as a double and narrowed on reading, and the
 * game-over table is handed on to SaveDataResultRewards.
 */
#include "core/SaveData.h"
#include "core/SaveDataKey.h"
#include "core/SaveDataResultRewards.h"
#include "core/SaveDataStorage.h"

using namespace savedata;

// The memory() pairs are a plain assignment and a plain read: no key is built, no range is checked
// and nothing else is told of the change.
void SaveData::setrealtempvalue8(int value) { memory().realtempvalue8 = value; }
int SaveData::getrealtempvalue8() const { return memory().realtempvalue8; }
void SaveData::setrealtempvalue9(int value) { memory().realtempvalue9 = value; }
int SaveData::getrealtempvalue9() const { return memory().realtempvalue9; }
void SaveData::setnormalstrongcnt(int value) { memory().normalstrongcnt = value; }
int SaveData::getnormalstrongcnt() const { return memory().normalstrongcnt; }
// This value lives in the store, although its neighbours 8 and 9 are fields of memory(). The
// number in the name does not tell where a value is held, so check the pair before reaching for it
// directly.
void SaveData::setrealtempvalue7(int value) { store().setInt("savrealtempvalue7", value); }
int SaveData::getrealtempvalue7() const { return store().getInt("savrealtempvalue7"); }
// The key is not simply the method's name: these start with "savset", while the one for
// realtempvalue7 starts with "sav" alone. The text must stay the same in setter and getter, or the
// getter would look up a different entry.
void SaveData::setloadingbackgroundcnt(int value) { store().setInt("savsetloadingbackgroundcnt", value); }
int SaveData::getloadingbackgroundcnt() const { return store().getInt("savsetloadingbackgroundcnt"); }
void SaveData::setloadingmonstercnt(int value) { store().setInt("savsetloadingmonstercnt", value); }
int SaveData::getloadingmonstercnt() const { return store().getInt("savsetloadingmonstercnt"); }
// The three values have three fixed keys rather than an index in brackets, so a caller that loops
// over them has to pick the method itself.
void SaveData::setloadingwhatgear1(int value) { store().setInt("savsetloadingwhatgear1", value); }
int SaveData::getloadingwhatgear1() const { return store().getInt("savsetloadingwhatgear1"); }
void SaveData::setloadingwhatgear2(int value) { store().setInt("savsetloadingwhatgear2", value); }
int SaveData::getloadingwhatgear2() const { return store().getInt("savsetloadingwhatgear2"); }
void SaveData::setloadingwhatgear3(int value) { store().setInt("savsetloadingwhatgear3", value); }
int SaveData::getloadingwhatgear3() const { return store().getInt("savsetloadingwhatgear3"); }
void SaveData::setloadingcnt(int value) { store().setInt("savsetloadingcnt", value); }
int SaveData::getloadingcnt() const { return store().getInt("savsetloadingcnt"); }
// The on/off values are ints and are kept as given. Nothing reduces them to 0 or 1, so a 2 that is
// set comes back as 2.
void SaveData::setautoonoff(int value) { memory().autoonoff = value; }
int SaveData::getautoonoff() const { return memory().autoonoff; }
void SaveData::setautoreonoff(int value) { memory().autoreonoff = value; }
int SaveData::getautoreonoff() const { return memory().autoreonoff; }
void SaveData::setautoreokonoff(int value) { memory().autoreokonoff = value; }
int SaveData::getautoreokonoff() const { return memory().autoreokonoff; }
void SaveData::setvsautocnt(int value) { memory().vsautocnt = value; }
int SaveData::getvsautocnt() const { return memory().vsautocnt; }
void SaveData::setserversotangonoff(int value) { memory().serversotangonoff = value; }
int SaveData::getserversotangonoff() const { return memory().serversotangonoff; }
// The index becomes part of the key: setrecsangdegear(3, 7) puts 7 under "savsetrecsangdegear[3]".
// No upper bound is applied here, so keeping the index within the table is up to the caller.
void SaveData::setrecsangdegear(int index, int value) {
    store().setInt(SaveDataKey("savsetrecsangdegear[%i]", {index}), value);
}
// Builds the key again from the same format, so index 3 leads back to the entry that the setter
// wrote for 3.
int SaveData::getrecsangdegear(int index) const {
    return store().getInt(SaveDataKey("savsetrecsangdegear[%i]", {index}));
}
void SaveData::setserversangdeganghwa(int index, int value) {
    store().setInt(SaveDataKey("savsetserversangdeganghwa[%i]", {index}), value);
}
int SaveData::getserversangdeganghwa(int index) const {
    return store().getInt(SaveDataKey("savsetserversangdeganghwa[%i]", {index}));
}
void SaveData::setserversangdeskillupcnt(int index, int value) {
    store().setInt(SaveDataKey("savsetserversangdeskillupcnt[%i]", {index}), value);
}
int SaveData::getserversangdeskillupcnt(int index) const {
    return store().getInt(SaveDataKey("savsetserversangdeskillupcnt[%i]", {index}));
}
// The one-index tables are kept apart by the text before the bracket alone. Index 0 of this one
// and index 0 of recsangdegear are separate entries.
void SaveData::setrecskill(int index, int value) {
    store().setInt(SaveDataKey("savsetrecskill[%i]", {index}), value);
}
int SaveData::getrecskill(int index) const {
    return store().getInt(SaveDataKey("savsetrecskill[%i]", {index}));
}
// The order of the two indices matters: (2, 5) gives "savsetrecsangdelun[2][5]" and (5, 2) gives
// another entry. The getter takes them in the same order.
void SaveData::setrecsangdelun(int first, int second, int value) {
    store().setInt(SaveDataKey("savsetrecsangdelun[%i][%i]", {first, second}), value);
}
int SaveData::getrecsangdelun(int first, int second) const {
    return store().getInt(SaveDataKey("savsetrecsangdelun[%i][%i]", {first, second}));
}
void SaveData::settempranklv(int value) { store().setInt("savsettempranklv", value); }
int SaveData::gettempranklv() const { return store().getInt("savsettempranklv"); }
void SaveData::setwhatcontentcnt(int value) { memory().whatcontentcnt = value; }
int SaveData::getwhatcontentcnt() const { return memory().whatcontentcnt; }
void SaveData::setwhatfightcnt(int value) { memory().whatfightcnt = value; }
int SaveData::getwhatfightcnt() const { return memory().whatfightcnt; }
void SaveData::setrealtempvalue11(int value) { memory().realtempvalue11 = value; }
int SaveData::getrealtempvalue11() const { return memory().realtempvalue11; }
void SaveData::setgameovercnt(int value) { memory().gameovercnt = value; }
int SaveData::getgameovercnt() const { return memory().gameovercnt; }
void SaveData::settimeover(int value) { memory().timeover = value; }
int SaveData::gettimeover() const { return memory().timeover; }
void SaveData::setstopcnt(int value) { memory().stopcnt = value; }
int SaveData::getstopcnt() const { return memory().stopcnt; }
void SaveData::setfightcnt(int value) { memory().fightcnt = value; }
int SaveData::getfightcnt() const { return memory().fightcnt; }
void SaveData::setskillusecnt(int value) { memory().skillusecnt = value; }
int SaveData::getskillusecnt() const { return memory().skillusecnt; }
void SaveData::setskilluseonoff(int value) { memory().skilluseonoff = value; }
int SaveData::getskilluseonoff() const { return memory().skilluseonoff; }
void SaveData::setskillmovestoponoff(int value) { memory().skillmovestoponoff = value; }
int SaveData::getskillmovestoponoff() const { return memory().skillmovestoponoff; }
void SaveData::settimemagiconoff(int value) { memory().timemagiconoff = value; }
int SaveData::gettimemagiconoff() const { return memory().timemagiconoff; }
void SaveData::settimemagiconoff2(int value) { memory().timemagiconoff2 = value; }
int SaveData::gettimemagiconoff2() const { return memory().timemagiconoff2; }
void SaveData::settimemagicrealonoff(int value) { memory().timemagicrealonoff = value; }
int SaveData::gettimemagicrealonoff() const { return memory().timemagicrealonoff; }
// Unlike timemagiconoff, timemagiconoff2 and timemagicrealonoff, this one is a store entry. Code
// that resets the group by its memory() fields alone would leave this value as it was.
void SaveData::settimemagicrealonoff2(int value) { store().setInt("savsettimemagicrealonoff2", value); }
int SaveData::gettimemagicrealonoff2() const { return store().getInt("savsettimemagicrealonoff2"); }
void SaveData::setactiveskillbuffonoff(int value) { store().setInt("savsetactiveskillbuffonoff", value); }
int SaveData::getactiveskillbuffonoff() const { return store().getInt("savsetactiveskillbuffonoff"); }
void SaveData::setactiveskillbuffonoff2(int value) { store().setInt("savsetactiveskillbuffonoff2", value); }
int SaveData::getactiveskillbuffonoff2() const { return store().getInt("savsetactiveskillbuffonoff2"); }
void SaveData::setanimationcnt1(int value) { memory().animationcnt1 = value; }
int SaveData::getanimationcnt1() const { return memory().animationcnt1; }
void SaveData::setanimationactivecnt1(int value) { memory().animationactivecnt1 = value; }
int SaveData::getanimationactivecnt1() const { return memory().animationactivecnt1; }
void SaveData::setanimationcnt2(int value) { memory().animationcnt2 = value; }
int SaveData::getanimationcnt2() const { return memory().animationcnt2; }
// The second active count is in the store while animationcnt1, animationactivecnt1 and
// animationcnt2 are memory() fields, so the four are not held side by side.
void SaveData::setanimationactivecnt2(int value) { store().setInt("savsetanimationactivecnt2", value); }
int SaveData::getanimationactivecnt2() const { return store().getInt("savsetanimationactivecnt2"); }
void SaveData::setbufftouchcnt(int value) { store().setInt("savsetbufftouchcnt", value); }
int SaveData::getbufftouchcnt() const { return store().getInt("savsetbufftouchcnt"); }
// Independent of bufftouchcnt, which is a store entry: setting one does not change the other.
void SaveData::setrealbufftouchcnt(int value) { memory().realbufftouchcnt = value; }
int SaveData::getrealbufftouchcnt() const { return memory().realbufftouchcnt; }
void SaveData::setnowmusiccnt(int value) { memory().nowmusiccnt = value; }
int SaveData::getnowmusiccnt() const { return memory().nowmusiccnt; }
void SaveData::setstartmusiconoff(int value) { store().setInt("savsetstartmusiconoff", value); }
int SaveData::getstartmusiconoff() const { return store().getInt("savsetstartmusiconoff"); }
void SaveData::setbackmainsoundonoff(int value) { store().setInt("savsetbackmainsoundonoff", value); }
int SaveData::getbackmainsoundonoff() const { return store().getInt("savsetbackmainsoundonoff"); }
void SaveData::setboxvalue(int value) { memory().boxvalue = value; }
int SaveData::getboxvalue() const { return memory().boxvalue; }
void SaveData::setboxeatcnt(int value) { store().setInt("savsetboxeatcnt", value); }
int SaveData::getboxeatcnt() const { return store().getInt("savsetboxeatcnt"); }
void SaveData::setcaveboxcnt(int value) { store().setInt("savsetcaveboxcnt", value); }
int SaveData::getcaveboxcnt() const { return store().getInt("savsetcaveboxcnt"); }
// Written and read with the double calls of the store, so a fraction is not cut off on the way in
// as it would be by an int parameter. Keep both sides on the same type.
void SaveData::setdrahellnowvalue(double value) { store().setDouble("savsetdrahellnowvalue", value); }
double SaveData::getdrahellnowvalue() const { return store().getDouble("savsetdrahellnowvalue"); }
void SaveData::setsenddrahellcode(int value) { store().setInt("savsetsenddrahellcode", value); }
int SaveData::getsenddrahellcode() const { return store().getInt("savsetsenddrahellcode"); }
// Keeps the double exactly as it arrives, fraction and sign included. Limiting it to an unsigned
// 32-bit number is left to the getter.
void SaveData::setserverTowerDamage(double value) { memory().serverTowerDamage = value; }
// The fraction is dropped; below 0 reads 0 and beyond the unsigned 32-bit range reads its maximum.
uint32_t SaveData::getserverTowerDamage() const {
    // Taken once into a local, so that both range tests and the cast work on the same number.
    const double value = memory().serverTowerDamage;
    // Written as "not greater than" on purpose of NaN: it fails every ordering comparison, so it
    // ends up here and reads 0, whereas a test for value <= 0.0 would let it through to the cast.
    // A value such as 0.4 passes and becomes 0 in the cast.
    if (!(value > 0.0)) {
        return 0;
    }
    // 4294967296 is 2 to the power of 32, the first whole number that no longer fits. Comparing
    // with it rather than with the maximum lets 4294967295.5 go on to the cast, which gives
    // 4294967295. Positive infinity is caught here as well.
    if (value >= 4294967296.0) {
        return 4294967295u;
    }
    // Only values above 0 and below 2 to the power of 32 get this far. Converting a double whose
    // whole part does not fit the target type is undefined behaviour in C++, so both tests must
    // stay ahead of this line. Example: 1234.9 gives 1234.
    return static_cast<uint32_t>(value);
}
// Neither memory() nor a key is used here: both indices and the value go unchanged to
// SaveDataResultRewards, and the getter asks the same class, so the pair has to stay on that class
// together.
void SaveData::setrecgameover(int first, int second, int value) { SaveDataResultRewards::set(first, second, value); }
int SaveData::getrecgameover(int first, int second) const { return SaveDataResultRewards::get(first, second); }
// This key starts with "set", without the "sav" of the other keys here. The text is what
// identifies the entry, so bringing it into line with the rest would make the getter miss values
// stored under the present key.
void SaveData::setskillbonginonoff(int index, int value) {
    store().setInt(SaveDataKey("setskillbonginonoff[%i]", {index}), value);
}
int SaveData::getskillbonginonoff(int index) const {
    return store().getInt(SaveDataKey("setskillbonginonoff[%i]", {index}));
}
