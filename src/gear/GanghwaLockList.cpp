/*
 * Holds one fixed table and answers from it which items have a switch, reading and writing the
 * switches through SaveData.
 */
#include "gear/GanghwaLockList.h"

#include "core/SaveData.h"

const std::array<GanghwaLockList::Item, GanghwaLockList::kCount>& GanghwaLockList::items() {
    // The position matters: GanghwaLockPopup turns a cell's row and column into an index here.
    static constexpr std::array<Item, kCount> kItems = {{{1, 31}, {2, 31}, {3, 31}, {5, 31}, {1, 33},
                                                         {2, 33}, {3, 33}, {5, 33}, {1, 26}, {2, 26},
                                                         {3, 26}, {5, 26}, {1, 28}, {2, 28}, {3, 28},
                                                         {5, 28}, {4, 33}, {4, 35}, {4, 28}, {4, 30}}};
    return kItems;
}

bool GanghwaLockList::lists(int category, int code) {
    for (const Item& item : items()) {
        if (item.category == category && item.code == code) return true;
    }
    return false;
}

bool GanghwaLockList::locked(int category, int code) {
    // An unlisted item is never locked, even though its unwritten switch would read 0.
    return lists(category, code) && SaveData().getganghwaLockvalue(category, code) == 0;
}

void GanghwaLockList::lockAll() {
    SaveData savedata;
    for (const Item& item : items()) savedata.setganghwaLockvalue(item.category, item.code, 0);
}
