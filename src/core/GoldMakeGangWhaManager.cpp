/*
 * Answers what one enhancement step costs, and takes that cost out of the saved bags. createList
 * fills m_steps through TableLoader; the queries then find their row with stepRow and pick a
 * slot's four numbers with slotOf. Without a matching row the numbers are 0, the texts are empty
 * and removeLevelUpItems changes nothing.
 */
#include "core/GoldMakeGangWhaManager.h"

#include <cstdint>

#include "core/SaveData.h"
#include "core/TableLoader.h"

GoldMakeGangWhaManager* GoldMakeGangWhaManager::pGoldMakeGangWhaManagerInstance_ = nullptr;

namespace {

// createList and prepareList must both use this layout and readStep, so that rows made ahead are
// the same as rows made on demand.
const TableLoader::Layout kLayout = {
    "Button/_library2.txt",
    "Button/__GoldMakeList.json",
    "\n============    _library2.txt    ================\n",
    "GoldMakeList",
    "GoldMake",
};

// The key strings must match the table's field names exactly. A row carries four slots, each with
// an item code and count and a ston code and count, plus one price for the whole step.
void readStep(ObjGoldMakeGangWha& s, const TableRecord& d) {
    s.nStep = TableLoader::readInt(d, "nStep");
    s.nItem1 = TableLoader::readInt(d, "nItem1");
    s.nItem1Count = TableLoader::readInt(d, "nItem1Count");
    s.nSton1 = TableLoader::readInt(d, "nSton1");
    s.nSton1Count = TableLoader::readInt(d, "nSton1Count");
    s.nItem2 = TableLoader::readInt(d, "nItem2");
    s.nItem2Count = TableLoader::readInt(d, "nItem2Count");
    s.nSton2 = TableLoader::readInt(d, "nSton2");
    s.nSton2Count = TableLoader::readInt(d, "nSton2Count");
    s.nItem3 = TableLoader::readInt(d, "nItem3");
    s.nItem3Count = TableLoader::readInt(d, "nItem3Count");
    s.nSton3 = TableLoader::readInt(d, "nSton3");
    s.nSton3Count = TableLoader::readInt(d, "nSton3Count");
    s.nItem4 = TableLoader::readInt(d, "nItem4");
    s.nItem4Count = TableLoader::readInt(d, "nItem4Count");
    s.nSton4 = TableLoader::readInt(d, "nSton4");
    s.nSton4Count = TableLoader::readInt(d, "nSton4Count");
    s.nPrice = TableLoader::readInt(d, "nPrice");
}

// "a_b" pairs, each after the first written with a leading "," (also when earlier pairs were
// left out, so the text may begin with ",").
void appendPair(std::string& text, bool first, int code, int count) {
    if (!first) text += ",";
    text += std::to_string(code) + "_" + std::to_string(count);
}

// The difference is taken in 64 bits and then cut to 32, so it wraps instead of overflowing: the
// smallest int minus 1 gives 2147483647. It does not stop at zero: 5 minus 8 is -3.
int subtract32(int a, int b) { return static_cast<int>(static_cast<uint32_t>(int64_t{a} - b)); }

}  // namespace

// Creates the manager on first use but loads no rows; createList does that.
GoldMakeGangWhaManager* GoldMakeGangWhaManager::getInstance() {
    if (!pGoldMakeGangWhaManagerInstance_) pGoldMakeGangWhaManagerInstance_ = new GoldMakeGangWhaManager();
    return pGoldMakeGangWhaManagerInstance_;
}

GoldMakeGangWhaManager::~GoldMakeGangWhaManager() { erase(); }

// The manager holds the rows for its callers, so row pointers taken from getGangWhaArray should
// not be kept across this call.
void GoldMakeGangWhaManager::erase() { TableLoader::releaseAll(m_steps); }

void GoldMakeGangWhaManager::createList() { TableLoader::loadTable(m_steps, kLayout, readStep); }

void GoldMakeGangWhaManager::prepareList() { TableLoader::prepareTable<ObjGoldMakeGangWha>(kLayout, readStep); }

// Rows are searched in table order, and a later row with step 1 is passed over. The result is null
// when the list is empty or has no such row, so callers test it before use.
const ObjGoldMakeGangWha* GoldMakeGangWhaManager::stepRow() const {
    for (const ObjGoldMakeGangWha* s : m_steps)
        if (s->nStep == 1) return s;
    return nullptr;
}

// For an unknown slot `out` is left untouched and the result is false.
bool GoldMakeGangWhaManager::slotOf(const ObjGoldMakeGangWha& r, int slot, Slot& out) {
    switch (slot) {
        case 1: out = {r.nItem1, r.nItem1Count, r.nSton1, r.nSton1Count}; return true;
        case 2: out = {r.nItem2, r.nItem2Count, r.nSton2, r.nSton2Count}; return true;
        case 3: out = {r.nItem3, r.nItem3Count, r.nSton3, r.nSton3Count}; return true;
        case 4: out = {r.nItem4, r.nItem4Count, r.nSton4, r.nSton4Count}; return true;
        default: return false;
    }
}

int GoldMakeGangWhaManager::getGanhwaItem(int slot) const {
    const ObjGoldMakeGangWha* row = stepRow();
    Slot s{};
    // The row is tested first, so slotOf is not reached with a null row. Slot 5 fails in slotOf
    // and gives 0.
    return row && slotOf(*row, slot, s) ? s.item : 0;
}

int GoldMakeGangWhaManager::getGanhwaItemCount(int slot) const {
    const ObjGoldMakeGangWha* row = stepRow();
    Slot s{};
    return row && slotOf(*row, slot, s) ? s.itemCount : 0;
}

int GoldMakeGangWhaManager::getGanhwaSton(int slot) const {
    const ObjGoldMakeGangWha* row = stepRow();
    Slot s{};
    return row && slotOf(*row, slot, s) ? s.ston : 0;
}

int GoldMakeGangWhaManager::getGanhwaStonCount(int slot) const {
    const ObjGoldMakeGangWha* row = stepRow();
    Slot s{};
    return row && slotOf(*row, slot, s) ? s.stonCount : 0;
}

int GoldMakeGangWhaManager::getItemPrice() const {
    const ObjGoldMakeGangWha* row = stepRow();
    return row ? row->nPrice : 0;
}

std::string GoldMakeGangWhaManager::getGangwhaItems() const {
    std::string text;
    const ObjGoldMakeGangWha* row = stepRow();
    if (!row) return text;
    for (int k = 1; k <= 4; ++k) {
        Slot s{};
        // The result can be ignored because k stays within 1 to 4, which slotOf knows.
        slotOf(*row, k, s);
        // Slots (101, 2), (0, 0) and (7, 5) followed by an empty one give "101_2,7_5". The
        // separator depends on k and not on whether the text is still empty.
        if (s.item >= 1 && s.itemCount >= 1) appendPair(text, k == 1, s.item, s.itemCount);
    }
    return text;
}

std::string GoldMakeGangWhaManager::getGangwhaStons() const {
    std::string text;
    const ObjGoldMakeGangWha* row = stepRow();
    if (!row) return text;
    for (int k = 1; k <= 4; ++k) {
        Slot s{};
        slotOf(*row, k, s);
        if (s.ston >= 1 && s.stonCount >= 1) appendPair(text, k == 1, s.ston, s.stonCount);
    }
    return text;
}

// Items come out of the first bag and stons out of the second. No stock is checked here, so a
// caller that needs enough of each must compare before calling.
void GoldMakeGangWhaManager::removeLevelUpItems() {
    const ObjGoldMakeGangWha* row = stepRow();
    if (!row) return;
    SaveData save;
    for (int k = 1; k <= 4; ++k) {
        Slot s{};
        slotOf(*row, k, s);
        // Codes start at 1 and bag indexes at 0, so code 12 is index 11, and the test for 1 or
        // more keeps the index from going negative. The bag is read again for each slot, so two
        // slots with the same code are both subtracted.
        if (s.item >= 1) save.setbagvalue(s.item - 1, subtract32(save.getbagvalue(s.item - 1), s.itemCount));
    }
    for (int k = 1; k <= 4; ++k) {
        Slot s{};
        slotOf(*row, k, s);
        if (s.ston >= 1) save.setbagvalue_2(s.ston - 1, subtract32(save.getbagvalue_2(s.ston - 1), s.stonCount));
    }
}

// This and the three readers below use no rows of the manager; how a key is looked up and
// converted is left to TableLoader.
int GoldMakeGangWhaManager::GetIntFromDictionary(std::string key, engine::Dictionary* dictionary) {
    return TableLoader::readInt(dictionary, key);
}
std::string GoldMakeGangWhaManager::GetStringFromDictionary(std::string key, engine::Dictionary* dictionary) {
    return TableLoader::readString(dictionary, key);
}
double GoldMakeGangWhaManager::GetDoubleFromDictionary(std::string key, engine::Dictionary* dictionary) {
    return TableLoader::readDouble(dictionary, key);
}
bool GoldMakeGangWhaManager::GetBoolFromDictionary(std::string key, engine::Dictionary* dictionary) {
    return TableLoader::readBool(dictionary, key);
}
