/*
 * Passes single int values between the game and two places: fields of memory(), reached directly,
 * and entries of store(), found by a text key. No accessor here reads a member of its SaveData
 * object, so the state lies wholly behind those two functions. Most stored values name their key
 * at each call, while a few go through one-key rows made once at start-up. Values are passed on as
 * they come, with no range check, and one setter also flushes the store.
 */
#include "core/SaveData.h"
#include "core/SaveDataKey.h"
#include "core/SaveDataStorage.h"
#include "engine/storage/SettingsKeyRow.h"

using namespace savedata;

namespace {
// Read by the town on every frame: their entries are kept, not looked up again each time.
engine::SettingsKeyRow keptAlarmcnt({"savalarmcnt"});
// Each of these rows holds a single key, which is why its accessors pass position 0. They are
// built during static initialization, so code that runs in another file's static initializer must
// not count on them being ready.
engine::SettingsKeyRow keptConformcnt2({"savsetconformcnt2"});
// The two numbered values have a row each instead of sharing one, so both use position 0 and
// neither depends on the order of the other.
engine::SettingsKeyRow keptRealtempvalue18({"savrealtempvalue18"});
engine::SettingsKeyRow keptRealtempvalue19({"savrealtempvalue19"});
// The text here is the one place that ties the row to its stored value: setter and getter both
// name the row, so they cannot drift apart in spelling.
engine::SettingsKeyRow keptTicketpackcnt({"savsetticketpackcnt"});

// Written by every reply and read by every screen waiting for one.
engine::SettingsKeyRow keptServerreturnvalue({"savsetserverreturnvalue"});
}  // namespace

// This value and the next three are plain fields of memory(). They have no key, and nothing here
// hands them to the store, so a flush of the store does not cover them.
void SaveData::setwhatserverloading(int value) { memory().whatserverloading = value; }
int SaveData::getwhatserverloading() const { return memory().whatserverloading; }
void SaveData::setfullloadingcnt(int value) { memory().fullloadingcnt = value; }
int SaveData::getfullloadingcnt() const { return memory().fullloadingcnt; }
void SaveData::setnowloadingcnt(int value) { memory().nowloadingcnt = value; }
int SaveData::getnowloadingcnt() const { return memory().nowloadingcnt; }
// The number is kept as given and not reduced to 0 or 1: a 2 written here is read back as 2.
void SaveData::setreloadonoff(int value) { memory().reloadonoff = value; }
int SaveData::getreloadonoff() const { return memory().reloadonoff; }
// The 0 is the position of the only key in the row, not a default value.
void SaveData::setserverreturnvalue(int value) { store().setInt(keptServerreturnvalue, 0, value); }
int SaveData::getserverreturnvalue() const { return store().getInt(keptServerreturnvalue, 0); }
// From here on most pairs spell their key twice, once in the setter and once in the getter. Both
// must stay identical, and a changed key no longer finds what was stored under the old one.
void SaveData::setreloadcnt(int value) { store().setInt("savsetreloadcnt", value); }
// No default is passed, so what a never written key gives is up to the store's getInt.
int SaveData::getreloadcnt() const { return store().getInt("savsetreloadcnt"); }
void SaveData::setserverloadingcnt(int value) { store().setInt("savsetserverloadingcnt", value); }
int SaveData::getserverloadingcnt() const { return store().getInt("savsetserverloadingcnt"); }
// The three send values are separate entries. Setting the first leaves the second and third at
// whatever an earlier use put there, so a caller that reads all three must have set all three.
void SaveData::setsendvalue1(int value) { store().setInt("savsetsendvalue1", value); }
int SaveData::getsendvalue1() const { return store().getInt("savsetsendvalue1"); }
void SaveData::setsendvalue2(int value) { store().setInt("savsetsendvalue2", value); }
int SaveData::getsendvalue2() const { return store().getInt("savsetsendvalue2"); }
void SaveData::setsendvalue3(int value) { store().setInt("savsetsendvalue3", value); }
int SaveData::getsendvalue3() const { return store().getInt("savsetsendvalue3"); }
// The key starts with "sav" alone, while that of the next pair starts with "savset". The prefix
// follows no rule that can be worked out from the accessor's name, so look it up before using a
// key elsewhere.
void SaveData::setwhatrankcnt(int value) { store().setInt("savwhatrankcnt", value); }
int SaveData::getwhatrankcnt() const { return store().getInt("savwhatrankcnt"); }
void SaveData::setsendrankcnt(int value) { store().setInt("savsetsendrankcnt", value); }
int SaveData::getsendrankcnt() const { return store().getInt("savsetsendrankcnt"); }
// Differs from the key of setsendtouchcnt only by the "what" in the middle; the two are separate
// entries.
void SaveData::setwhatsendtouchcnt(int value) { store().setInt("savsetwhatsendtouchcnt", value); }
int SaveData::getwhatsendtouchcnt() const { return store().getInt("savsetwhatsendtouchcnt"); }
void SaveData::setsendticketcnt(int value) { store().setInt("savsetsendticketcnt", value); }
int SaveData::getsendticketcnt() const { return store().getInt("savsetsendticketcnt"); }
void SaveData::setsendtouchcnt(int value) { store().setInt("savsetsendtouchcnt", value); }
int SaveData::getsendtouchcnt() const { return store().getInt("savsetsendtouchcnt"); }
void SaveData::setsenduservaluecnt(int value) { store().setInt("savsetsenduservaluecnt", value); }
int SaveData::getsenduservaluecnt() const { return store().getInt("savsetsenduservaluecnt"); }
void SaveData::setsendpostindex(int value) { store().setInt("savsetsendpostindex", value); }
int SaveData::getsendpostindex() const { return store().getInt("savsetsendpostindex"); }
void SaveData::setpopuptouchcnt(int value) { store().setInt("savpopuptouchcnt", value); }
int SaveData::getpopuptouchcnt() const { return store().getInt("savpopuptouchcnt"); }
// The trailing 2 is part of a literal key, not an index filled into a format, so this value and
// the unnumbered one never overwrite each other.
void SaveData::setpopuptouchcnt2(int value) { store().setInt("savpopuptouchcnt2", value); }
int SaveData::getpopuptouchcnt2() const { return store().getInt("savpopuptouchcnt2"); }
void SaveData::setplatformcnt(int value) { store().setInt("savsetplatformcnt", value); }
int SaveData::getplatformcnt() const { return store().getInt("savsetplatformcnt"); }
// The numbered realtempvalue accessors do not share one home: this one goes by key, 12 is a field
// of memory(), and 18 and 19 use kept rows. Check the number before moving or copying one.
void SaveData::setrealtempvalue2(int value) { store().setInt("savrealtempvalue2", value); }
int SaveData::getrealtempvalue2() const { return store().getInt("savrealtempvalue2"); }
// The key is all lower case although the method name is not, and "recode" is spelled as in the
// name. Tidying either in the key would lose the stored value.
void SaveData::setLoseRecodeIndex(int value) { store().setInt("savloserecodeindex", value); }
int SaveData::getLoseRecodeIndex() const { return store().getInt("savloserecodeindex"); }
// Flushed at once: the versus opponent must survive a crash between the choice and the fight.
void SaveData::setTempVsSangdae(int value) {
    store().setInt("savtempvssangdae", value);
    // Must follow the setInt, or the flush would run before the new value is in the store.
    store().flush();
}
int SaveData::getTempVsSangdae() const { return store().getInt("savtempvssangdae"); }
// Has no flush of its own. A level set before setTempVsSangdae is already in the store when that
// setter flushes; one set after it is not covered by that flush.
void SaveData::setTempVsSangdaeLv(int value) { store().setInt("savtempvssangdaelv", value); }
int SaveData::getTempVsSangdaeLv() const { return store().getInt("savtempvssangdaelv"); }
// This pair has its own keys, so it can be set without touching the pair above, and neither of its
// setters flushes.
void SaveData::setTempPureSangdae(int value) { store().setInt("savtemppuresangdae", value); }
int SaveData::getTempPureSangdae() const { return store().getInt("savtemppuresangdae"); }
void SaveData::setTempPureSangdaeLv(int value) { store().setInt("savtemppuresangdaelv", value); }
int SaveData::getTempPureSangdaeLv() const { return store().getInt("savtemppuresangdaelv"); }
// Goes through the kept row, while the two alarm values after it look up their key at each call.
void SaveData::setalarmcnt(int value) { store().setInt(keptAlarmcnt, 0, value); }
int SaveData::getalarmcnt() const { return store().getInt(keptAlarmcnt, 0); }
void SaveData::setalarmnew(int value) { store().setInt("savalarmnew", value); }
int SaveData::getalarmnew() const { return store().getInt("savalarmnew"); }
void SaveData::setalarmremove(int value) { store().setInt("savalarmremove", value); }
int SaveData::getalarmremove() const { return store().getInt("savalarmremove"); }
void SaveData::setconformcnt(int value) { store().setInt("savsetconformcnt", value); }
int SaveData::getconformcnt() const { return store().getInt("savsetconformcnt"); }
// Separate from setconformcnt in both key and path: that one goes by its key, this one by its kept
// row.
void SaveData::setconformcnt2(int value) { store().setInt(keptConformcnt2, 0, value); }
int SaveData::getconformcnt2() const { return store().getInt(keptConformcnt2, 0); }
void SaveData::setwhatpopupcnt(int value) { store().setInt("savwhatpopupcnt", value); }
int SaveData::getwhatpopupcnt() const { return store().getInt("savwhatpopupcnt"); }
void SaveData::setbosangvalue(int value) { store().setInt("savsetbosangvalue", value); }
int SaveData::getbosangvalue() const { return store().getInt("savsetbosangvalue"); }
void SaveData::setrealtempvalue5(int value) { store().setInt("savrealtempvalue5", value); }
int SaveData::getrealtempvalue5() const { return store().getInt("savrealtempvalue5"); }
void SaveData::setrealtempvalue6(int value) { store().setInt("savrealtempvalue6", value); }
int SaveData::getrealtempvalue6() const { return store().getInt("savrealtempvalue6"); }
void SaveData::setrealtempvalue22(int value) { store().setInt("savrealtempvalue22", value); }
int SaveData::getrealtempvalue22() const { return store().getInt("savrealtempvalue22"); }
// The two jeryu values are set one at a time, so between the two calls a reader can see a new
// first value beside an old second one.
void SaveData::setenhancejeryu1(int value) { store().setInt("savsetenhancejeryu1", value); }
int SaveData::getenhancejeryu1() const { return store().getInt("savsetenhancejeryu1"); }
void SaveData::setenhancejeryu2(int value) { store().setInt("savsetenhancejeryu2", value); }
int SaveData::getenhancejeryu2() const { return store().getInt("savsetenhancejeryu2"); }
// Not the same entry as setrealtempvalue, whose key has "real" in it.
void SaveData::settempvalue(int value) { store().setInt("savtempvalue", value); }
int SaveData::gettempvalue() const { return store().getInt("savtempvalue"); }
// The doubled "set" is right: the value's name is setitemgearing1, as the getter shows, and the
// key puts "savset" before it.
void SaveData::setsetitemgearing1(int value) { store().setInt("savsetsetitemgearing1", value); }
int SaveData::getsetitemgearing1() const { return store().getInt("savsetsetitemgearing1"); }
void SaveData::setsetitemgearing2(int value) { store().setInt("savsetsetitemgearing2", value); }
int SaveData::getsetitemgearing2() const { return store().getInt("savsetsetitemgearing2"); }
void SaveData::setsetitemgearing3(int value) { store().setInt("savsetsetitemgearing3", value); }
int SaveData::getsetitemgearing3() const { return store().getInt("savsetsetitemgearing3"); }
// The number after 3 is 5, so these four cannot be treated as a run of 1 to 4.
void SaveData::setsetitemgearing5(int value) { store().setInt("savsetsetitemgearing5", value); }
int SaveData::getsetitemgearing5() const { return store().getInt("savsetsetitemgearing5"); }
// The spelling "persent" is part of the stored keys of this family and the two after it.
// Correcting it in a key would leave the values already saved out of reach.
void SaveData::setpassivepersent1(int value) { store().setInt("savpassivepersent1", value); }
int SaveData::getpassivepersent1() const { return store().getInt("savpassivepersent1"); }
void SaveData::setpassivepersent2(int value) { store().setInt("savpassivepersent2", value); }
int SaveData::getpassivepersent2() const { return store().getInt("savpassivepersent2"); }
void SaveData::setpassivepersent3(int value) { store().setInt("savpassivepersent3", value); }
int SaveData::getpassivepersent3() const { return store().getInt("savpassivepersent3"); }
void SaveData::setpassivepersent4(int value) { store().setInt("savpassivepersent4", value); }
int SaveData::getpassivepersent4() const { return store().getInt("savpassivepersent4"); }
void SaveData::setpassivepersent5(int value) { store().setInt("savpassivepersent5", value); }
int SaveData::getpassivepersent5() const { return store().getInt("savpassivepersent5"); }
// The special values are numbered 1, 2, 3 and 5, unlike the passive and bojo ones, which run from
// 1 to 5.
void SaveData::setspecialpersent1(int value) { store().setInt("savspecialpersent1", value); }
int SaveData::getspecialpersent1() const { return store().getInt("savspecialpersent1"); }
void SaveData::setspecialpersent2(int value) { store().setInt("savspecialpersent2", value); }
int SaveData::getspecialpersent2() const { return store().getInt("savspecialpersent2"); }
void SaveData::setspecialpersent3(int value) { store().setInt("savspecialpersent3", value); }
int SaveData::getspecialpersent3() const { return store().getInt("savspecialpersent3"); }
void SaveData::setspecialpersent5(int value) { store().setInt("savspecialpersent5", value); }
int SaveData::getspecialpersent5() const { return store().getInt("savspecialpersent5"); }
// These keys differ from the passive and special ones only in the word before "persent", so a
// copied line needs both its method name and its key changed.
void SaveData::setbojopersent1(int value) { store().setInt("savbojopersent1", value); }
int SaveData::getbojopersent1() const { return store().getInt("savbojopersent1"); }
void SaveData::setbojopersent2(int value) { store().setInt("savbojopersent2", value); }
int SaveData::getbojopersent2() const { return store().getInt("savbojopersent2"); }
void SaveData::setbojopersent3(int value) { store().setInt("savbojopersent3", value); }
int SaveData::getbojopersent3() const { return store().getInt("savbojopersent3"); }
void SaveData::setbojopersent4(int value) { store().setInt("savbojopersent4", value); }
int SaveData::getbojopersent4() const { return store().getInt("savbojopersent4"); }
void SaveData::setbojopersent5(int value) { store().setInt("savbojopersent5", value); }
int SaveData::getbojopersent5() const { return store().getInt("savbojopersent5"); }
void SaveData::setrankvalue(int value) { store().setInt("savrankvalue", value); }
int SaveData::getrankvalue() const { return store().getInt("savrankvalue"); }
// A field of memory(), though the accessors around it use the store; the similarly named gear and
// vspure values below are stored ones.
void SaveData::setbackbuttoncnt(int value) { memory().backbuttoncnt = value; }
int SaveData::getbackbuttoncnt() const { return memory().backbuttoncnt; }
// As with the other on-off values, the int is stored unchanged, so readers must agree with writers
// on the numbers used.
void SaveData::setgearbackbuttononoff(int value) { store().setInt("savsetgearbackbuttononoff", value); }
int SaveData::getgearbackbuttononoff() const { return store().getInt("savsetgearbackbuttononoff"); }
void SaveData::setvspurebackbuttononoff(int value) { store().setInt("savsetvspurebackbuttononoff", value); }
int SaveData::getvspurebackbuttononoff() const { return store().getInt("savsetvspurebackbuttononoff"); }
void SaveData::setvspuretouchcnt(int value) { store().setInt("savsetvspuretouchcnt", value); }
int SaveData::getvspuretouchcnt() const { return store().getInt("savsetvspuretouchcnt"); }
void SaveData::setquestmovecnt(int value) { store().setInt("savsetquestmovecnt", value); }
int SaveData::getquestmovecnt() const { return store().getInt("savsetquestmovecnt"); }
void SaveData::setgameovermovecnt(int value) { store().setInt("savsetgameovermovecnt", value); }
int SaveData::getgameovermovecnt() const { return store().getInt("savsetgameovermovecnt"); }
void SaveData::setrealtempvalue10(int value) { store().setInt("savrealtempvalue10", value); }
int SaveData::getrealtempvalue10() const { return store().getInt("savrealtempvalue10"); }
// The one realtempvalue here that lives in memory(). It has no key, so looking for
// "savrealtempvalue12" in the store would not find what this setter wrote.
void SaveData::setrealtempvalue12(int value) { memory().realtempvalue12 = value; }
int SaveData::getrealtempvalue12() const { return memory().realtempvalue12; }
void SaveData::setrealtempvalue13(int value) { store().setInt("savrealtempvalue13", value); }
int SaveData::getrealtempvalue13() const { return store().getInt("savrealtempvalue13"); }
void SaveData::setrealtempvalue14(int value) { store().setInt("savrealtempvalue14", value); }
int SaveData::getrealtempvalue14() const { return store().getInt("savrealtempvalue14"); }
void SaveData::setrealtempvalue16(int value) { store().setInt("savrealtempvalue16", value); }
int SaveData::getrealtempvalue16() const { return store().getInt("savrealtempvalue16"); }
void SaveData::setrealtempvalue17(int value) { store().setInt("savrealtempvalue17", value); }
int SaveData::getrealtempvalue17() const { return store().getInt("savrealtempvalue17"); }
// This value and the next go through their kept rows, which saves the key lookup on the frames
// that read them.
void SaveData::setrealtempvalue18(int value) { store().setInt(keptRealtempvalue18, 0, value); }
int SaveData::getrealtempvalue18() const { return store().getInt(keptRealtempvalue18, 0); }
void SaveData::setrealtempvalue19(int value) { store().setInt(keptRealtempvalue19, 0, value); }
int SaveData::getrealtempvalue19() const { return store().getInt(keptRealtempvalue19, 0); }
// The key without a number is an entry of its own and not a base for the numbered ones: writing it
// changes none of them.
void SaveData::setrealtempvalue(int value) { store().setInt("savrealtempvalue", value); }
int SaveData::getrealtempvalue() const { return store().getInt("savrealtempvalue"); }
// "refrash" is the spelling of the stored key and has to stay in both lines.
void SaveData::setdiapopuprefrash(int value) { store().setInt("savsetdiapopuprefrash", value); }
int SaveData::getdiapopuprefrash() const { return store().getInt("savsetdiapopuprefrash"); }
void SaveData::setticketpackcnt(int value) { store().setInt(keptTicketpackcnt, 0, value); }
int SaveData::getticketpackcnt() const { return store().getInt(keptTicketpackcnt, 0); }
// Stands apart from its numbered neighbours but is stored like 13 and 14, by its key.
void SaveData::setrealtempvalue15(int value) { store().setInt("savrealtempvalue15", value); }
int SaveData::getrealtempvalue15() const { return store().getInt("savrealtempvalue15"); }
void SaveData::setchoicecnt(int value) { store().setInt("savsetchoicecnt", value); }
int SaveData::getchoicecnt() const { return store().getInt("savsetchoicecnt"); }
