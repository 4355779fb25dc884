/*
 * Keeps guild, donation, tutorial, quest and red-dot values in the store, and copies some of them
 * into the game manager for code that reads them there. The copies are made by the methods here,
 * so writing such an entry directly would leave the manager with the old value. The tutorial count
 * goes further and is read from the manager once it has been loaded. Values the town reads often
 * use keys prepared in advance instead of a text lookup on each call.
 */
#include "core/SaveData.h"
#include "core/SaveDataKey.h"
#include "core/SaveDataKeyRows.h"
#include "core/SaveDataStorage.h"
#include "engine/storage/SettingsKeyRow.h"

#include "core/PlayData.h"
#include "core/DecimalText.h"

using namespace savedata;

namespace {
// Read by the town on every frame: their entries are kept, not looked up again each time.
engine::SettingsKeyRow keptDayquestinitcnt({"savsetdayquestinitcnt"});
// A row with a single key, which is why the calls that use it pass position 0.
engine::SettingsKeyRow keptMainvaluenew({"savsetmainvaluenew"});
}  // namespace

void SaveData::setserverGuildIndex(int value) {
    store().setInt("saveGuild_index", value);
    // The manager's copy is set along with the entry. The getter reads the store and does not
    // renew this copy, so setting the index is what keeps the two equal.
    manager().myGuildIndex = value;
}
int SaveData::getserverGuildIndex() const { return store().getInt("saveGuild_index"); }
void SaveData::setserverGuildCode(int value) { store().setInt("saveGuild_code", value); }
int SaveData::getserverGuildCode() const { return store().getInt("saveGuild_code"); }
void SaveData::setGuildJoinTimeValue(int value) { store().setInt("saveGuildJoinTimeValue", value); }
int SaveData::getGuildJoinTimeValue() const { return store().getInt("saveGuildJoinTimeValue"); }
void SaveData::setMyDonationPointValue(int value) { store().setInt("saveDonationPointValue", value); }
int SaveData::getMyDonationPointValue() const { return store().getInt("saveDonationPointValue"); }
void SaveData::setMyAccumulatedDonationValue(double value) { store().setDouble("saveMyAccumulatedDonationValue", value); }
double SaveData::getMyAccumulatedDonationValue() const { return store().getDouble("saveMyAccumulatedDonationValue"); }
// Stores the text as received. It is turned into a number on each read, so text that is not a
// number is not noticed here.
void SaveData::setGuildAccumulatedDonationValue(const std::string& value) {
    store().setString("saveGuildAccumulatedDonationValue", value);
}
// The server sends the total as decimal text, beyond 32 bits: leading blanks and a sign are
// allowed, parsing stops at the first other character, and an empty text reads 0.
int64_t SaveData::getGuildAccumulatedDonationValue() const {
    return DecimalText::parse64(store().getString("saveGuildAccumulatedDonationValue"));
}
void SaveData::setMyDayDonationValue(int value) { store().setInt("saveMyDayDonationValue", value); }
int SaveData::getMyDayDonationValue() const { return store().getInt("saveMyDayDonationValue"); }
void SaveData::setMyGuildDonationValue(int index, double value) {
    // The amount is stored before the index is tested, so the entry is written for any index; the
    // test guards the three-slot buff table below.
    store().setDouble(SaveDataKey("saveMyGuildDonationValue[%i]", {index}), value);
    if (index < 0 || index > 2) {
        logIndexOutOfRange("setMyGuildDonationValue", index);
        return;
    }
    // Entry 0 of the table lands in slot 2, entry 2 in slot 0.
    manager().myGuildBuff[2 - index] = PlayData::donationBuff(index, value);
}
// Returns the stored amount, not the buff made from it, and takes the index unreversed.
double SaveData::getMyGuildDonationValue(int index) const {
    return store().getDouble(SaveDataKey("saveMyGuildDonationValue[%i]", {index}));
}
void SaveData::setserverTowerEnterCount(int value) { memory().serverTowerEnterCount = value; }
int SaveData::getserverTowerEnterCount() const { return memory().serverTowerEnterCount; }
void SaveData::setserverGuildLevel(int value) {
    store().setInt("saveGuildCurrentLevel", value);
    manager().guildLevel = value;
}
int SaveData::getserverGuildLevel() const {
    // Reading also renews the manager's copy, even though the method is const. Dropping a call
    // whose result looks unused could therefore leave manager().guildLevel out of date.
    const int value = store().getInt("saveGuildCurrentLevel");
    manager().guildLevel = value;
    return value;
}
void SaveData::setGuildShopItem(int index, int value) {
    store().setInt(SaveDataKey("saveGuildShopItem[%i]", {index}), value);
}
int SaveData::getGuildShopItem(int index) const {
    return store().getInt(SaveDataKey("saveGuildShopItem[%i]", {index}));
}
void SaveData::settutorialcnt(int value) {
    store().setInt("savsettutorialcnt", value);
    // The savedata:: is needed: the local variable has the function's name and hides it from its
    // own declaration onwards.
    GameManager& manager = savedata::manager();
    manager.tutorialCache = value;
    // Marks the copy as usable, so the next gettutorialcnt returns the new value without asking
    // the store.
    manager.tutorialCacheValid = true;
}
int SaveData::gettutorialcnt() const {
    GameManager& manager = savedata::manager();
    // The store is read on the first call only, unless settutorialcnt has already filled the copy.
    // After that, a change made to the entry by another route stays unseen until the flag is
    // cleared.
    if (!manager.tutorialCacheValid) {
        manager.tutorialCache = store().getInt("savsettutorialcnt");
        manager.tutorialCacheValid = true;
    }
    return manager.tutorialCache;
}
void SaveData::settutorialdragoncnt(int value) { store().setInt("savsettutorialdragoncnt", value); }
int SaveData::gettutorialdragoncnt() const { return store().getInt("savsettutorialdragoncnt"); }
namespace {

// The daily quests' counts and marks, and the town's red dots: the town walks them whole each
// time it refreshes its dots.
SaveDataKeyRows storedQuestValue("savsetquestvalue[%i]", 24);
SaveDataKeyRows storedQuestTodayOnOff("savsetquesttodayonoff[%i]", 24);
// Seven dots, against 24 entries in each of the two quest tables.
SaveDataKeyRows storedNewRedOnOff("savsetnewredonoff[%i]", 7);

}  // namespace

void SaveData::setquestvalue(int index, int value) { storedQuestValue.set(index, value); }
int SaveData::getquestvalue(int index) const { return storedQuestValue.get(index); }
void SaveData::setquesttodayonoff(int index, int value) { storedQuestTodayOnOff.set(index, value); }
int SaveData::getquesttodayonoff(int index) const { return storedQuestTodayOnOff.get(index); }
// Position 0 is the one key of the kept row. Setter and getter share that object, so the key text
// is written in one place.
void SaveData::setdayquestinitcnt(int value) { store().setInt(keptDayquestinitcnt, 0, value); }
int SaveData::getdayquestinitcnt() const { return store().getInt(keptDayquestinitcnt, 0); }
void SaveData::setmainvaluenew(int value) { store().setInt(keptMainvaluenew, 0, value); }
int SaveData::getmainvaluenew() const { return store().getInt(keptMainvaluenew, 0); }
void SaveData::setnewredonoff(int index, int value) { storedNewRedOnOff.set(index, value); }
int SaveData::getnewredonoff(int index) const { return storedNewRedOnOff.get(index); }
// This value and the two after it are looked up by their key text on each call; they have no kept
// row like mainvaluenew.
void SaveData::setvsnewonoff(int value) { store().setInt("savsetvsnewonoff", value); }
int SaveData::getvsnewonoff() const { return store().getInt("savsetvsnewonoff"); }
void SaveData::setpurenewonoff(int value) { store().setInt("savsetpurenewonoff", value); }
int SaveData::getpurenewonoff() const { return store().getInt("savsetpurenewonoff"); }
void SaveData::setgoldmakenewonoff(int value) { store().setInt("savsetgoldmakenewonoff", value); }
int SaveData::getgoldmakenewonoff() const { return store().getInt("savsetgoldmakenewonoff"); }
