/*
 * Keeps account, login, server, sound, push and review settings as separate entries of one
 * settings store, behind pairs of set and get methods. The setters pass values on without a range
 * check. An entry is named by a literal key, by a SaveDataKey formatted from an index, or by a
 * kept row for values that are read very often. The key text joins the two halves of a pair and
 * also leads to values already saved, so both halves must use the same text, and a changed key no
 * longer finds the old value.
 */
#include "core/SaveData.h"
#include "core/SaveDataKey.h"
#include "core/SaveDataStorage.h"
#include "engine/storage/SettingsKeyRow.h"

using namespace savedata;

namespace {
// Read by every request the game server is sent: their entries are kept, not looked up again.
engine::SettingsKeyRow keptRecaccessindex({"savsetrecaccessindex"});
// Each row here holds a single key, so the accessors below ask for entry 0. Putting another key in
// front of it would move this one to entry 1, and the accessors would then use the wrong setting.
engine::SettingsKeyRow keptRealphoneservercnt({"savsetrealphoneservercnt"});

// Read by every sound played.
engine::SettingsKeyRow keptBackgroundsoundonoff({"savbackgroundsoundonoff"});
// The two sound keys do not start with "savset" as the rows above do. Making them uniform would
// leave a player's saved choice behind under the old key.
engine::SettingsKeyRow keptEffectsoundonoff({"saveffectsoundonoff"});
}  // namespace

// The account marker is flushed at once: losing it would send the player back to the server choice.
void SaveData::setuuidonoff(int value) {
    engine::log("delId setuuidonoff %d", value);
    store().setInt("savsetuuidonoff", value);
    // The flush has to follow the write to cover the new value. No other setter in this file
    // flushes, so nothing here forces their values out.
    store().flush();
}
// Reads once into a local, so the logged number and the returned one agree. Each call writes a log
// line, so polling this method would fill the log.
int SaveData::getuuidonoff() const {
    const int value = store().getInt("savsetuuidonoff");
    engine::log("delId getuuidonoff %d", value);
    return value;
}
// The on/off settings stored with setInt are plain numbers: nothing here limits them to 0 and 1,
// and a 2 is handed to the store as it is.
void SaveData::setidmakeonoff(int value) { store().setInt("savsetidmakeonoff", value); }
int SaveData::getidmakeonoff() const { return store().getInt("savsetidmakeonoff"); }
void SaveData::setgoogleloginonoff(int value) { store().setInt("savsetgoogleloginonoff", value); }
int SaveData::getgoogleloginonoff() const { return store().getInt("savsetgoogleloginonoff"); }
void SaveData::setgamecenterloginonoff(int value) { store().setInt("savsetgamecenterloginonoff", value); }
int SaveData::getgamecenterloginonoff() const { return store().getInt("savsetgamecenterloginonoff"); }
void SaveData::setappleIDloginonoff(int value) { store().setInt("savsetappleIDloginonoff", value); }
int SaveData::getappleIDloginonoff() const { return store().getInt("savsetappleIDloginonoff"); }
void SaveData::setgooglelogincnt(int value) { store().setInt("savsetgooglelogincnt", value); }
int SaveData::getgooglelogincnt() const { return store().getInt("savsetgooglelogincnt"); }
void SaveData::setgooglelogincode(int value) { store().setInt("savsetgooglelogincode", value); }
int SaveData::getgooglelogincode() const { return store().getInt("savsetgooglelogincode"); }
void SaveData::setrecaccessindex(int value) { store().setInt(keptRecaccessindex, 0, value); }
int SaveData::getrecaccessindex() const { return store().getInt(keptRecaccessindex, 0); }
void SaveData::setrechackusercnt(int value) { store().setInt("savsetrechackusercnt", value); }
int SaveData::getrechackusercnt() const { return store().getInt("savsetrechackusercnt"); }
void SaveData::setskilljeryucnt(int value) { store().setInt("savsetskilljeryucnt", value); }
int SaveData::getskilljeryucnt() const { return store().getInt("savsetskilljeryucnt"); }
// Each index has an entry of its own: index 3 uses "savsetservercode[3]". The index is not
// checked, and the key is formatted anew on each call.
void SaveData::setservercode(int index, int value) {
    store().setInt(SaveDataKey("savsetservercode[%i]", {index}), value);
}
int SaveData::getservercode(int index) const {
    return store().getInt(SaveDataKey("savsetservercode[%i]", {index}));
}
// Shares the index form of setservercode but not its entries, so a server's code and version are
// written by two separate calls.
void SaveData::setserverversion(int index, int value) {
    store().setInt(SaveDataKey("savsetserverversion[%i]", {index}), value);
}
int SaveData::getserverversion(int index) const {
    return store().getInt(SaveDataKey("savsetserverversion[%i]", {index}));
}
void SaveData::settempserverchoose(int value) { store().setInt("savsettempserverchoose", value); }
int SaveData::gettempserverchoose() const { return store().getInt("savsettempserverchoose"); }
void SaveData::settempchoosecode(int value) { store().setInt("savsettempchoosecode", value); }
int SaveData::gettempchoosecode() const { return store().getInt("savsettempchoosecode"); }
void SaveData::setrealphoneservercnt(int value) { store().setInt(keptRealphoneservercnt, 0, value); }
int SaveData::getrealphoneservercnt() const { return store().getInt(keptRealphoneservercnt, 0); }
void SaveData::setuserservercnt(int value) { store().setInt("savsetuserservercnt", value); }
int SaveData::getuserservercnt() const { return store().getInt("savsetuserservercnt"); }
void SaveData::setbackgroundsoundonoff(int value) { store().setInt(keptBackgroundsoundonoff, 0, value); }
int SaveData::getbackgroundsoundonoff() const { return store().getInt(keptBackgroundsoundonoff, 0); }
void SaveData::seteffectsoundonoff(int value) { store().setInt(keptEffectsoundonoff, 0, value); }
int SaveData::geteffectsoundonoff() const { return store().getInt(keptEffectsoundonoff, 0); }
// One entry per index, as in "savsetpushonoff[2]" for index 2; switching one leaves the others
// alone.
void SaveData::setpushonoff(int index, int value) {
    store().setInt(SaveDataKey("savsetpushonoff[%i]", {index}), value);
}
int SaveData::getpushonoff(int index) const {
    return store().getInt(SaveDataKey("savsetpushonoff[%i]", {index}));
}
void SaveData::setenhancewaringonoff(int value) { store().setInt("savsetenhancewaringonoff", value); }
int SaveData::getenhancewaringonoff() const { return store().getInt("savsetenhancewaringonoff"); }
void SaveData::setgearwaringonoff(int value) { store().setInt("savsetgearwaringonoff", value); }
int SaveData::getgearwaringonoff() const { return store().getInt("savsetgearwaringonoff"); }
// Not the same setting as setenhancewaringonoff: the two names differ in word order and so do
// their keys, which makes them easy to mix up.
void SaveData::setwaringenhanceonoff(int value) { store().setInt("savsetwaringenhanceonoff", value); }
int SaveData::getwaringenhanceonoff() const { return store().getInt("savsetwaringenhanceonoff"); }
// Stored through setBool and read through getBool, unlike the int flags around it; the two calls
// have to keep the same type.
void SaveData::setchattingInOut(bool value) { store().setBool("savechattingInOut", value); }
bool SaveData::getchattingInOut() const { return store().getBool("savechattingInOut"); }
void SaveData::setreviewcnt(int value) { store().setInt("savsetreviewcnt", value); }
int SaveData::getreviewcnt() const { return store().getInt("savsetreviewcnt"); }
void SaveData::setreviewcanclecnt(int value) { store().setInt("savsetreviewcanclecnt", value); }
int SaveData::getreviewcanclecnt() const { return store().getInt("savsetreviewcanclecnt"); }
// Writing is logged under the iapTag label; the getter reads without logging.
void SaveData::setinapponoff(int value) {
    engine::log("iapTag setinapponoff %d", value);
    store().setInt("savsetinapponoff", value);
}
int SaveData::getinapponoff() const { return store().getInt("savsetinapponoff"); }
void SaveData::setbackbuttoninapponoff(int value) { store().setInt("savsetbackbuttoninapponoff", value); }
int SaveData::getbackbuttoninapponoff() const { return store().getInt("savsetbackbuttoninapponoff"); }
void SaveData::setyoutube300dia(int value) { store().setInt("saveyoutube300dia", value); }
int SaveData::getyoutube300dia() const { return store().getInt("saveyoutube300dia"); }
// The key is all lower case although the method name is not, so a search for the method's spelling
// misses the entry.
void SaveData::setyoutubeFlag(int value) { store().setInt("saveyoutubeflag", value); }
int SaveData::getyoutubeFlag() const { return store().getInt("saveyoutubeflag"); }
