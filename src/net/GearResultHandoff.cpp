#include "net/GearResultHandoff.h"

#include "core/SaveData.h"

void GearResultHandoff::setComposeResults(const int (&codes)[kComposeSlots]) {
    SaveData data;
    for (int i = 0; i < kComposeSlots; ++i) data.setsendenhance(i, codes[i]);
}

void GearResultHandoff::setMergeRows(const int (&index)[kMergeRows], const int (&count)[kMergeRows], int rows) {
    SaveData data;
    if (rows < 0) rows = 0;
    if (rows > kMergeRows) rows = kMergeRows;
    for (int k = 0; k < kMergeRows; ++k) {
        data.setsendenhance(k, k < rows ? index[k] : -1);
        data.setsendenhance(k + kMergeRows, k < rows ? count[k] : 0);
    }
    data.setrealtempvalue3(rows);
}

void GearResultHandoff::setDeEnhanceResults(int first, int second) {
    SaveData data;
    data.setbobcard(0, first);
    data.setbobcard(1, second);
}

void GearResultHandoff::setDrawResults(const int (&codes)[kDrawSlots]) {
    SaveData data;
    for (int i = 0; i < kDrawSlots; ++i) data.setsendenhance(i, codes[i]);
}

void GearResultHandoff::setPackResults(int category, int star, int first, int second) {
    SaveData data;
    data.setrealtempvalue3(2);
    data.setrealtempvalue4(star);
    data.setgeardeptouchcnt(category);
    for (int i = 0; i < kComposeSlots; ++i) data.setsendenhance(i, 0);
    data.setsendenhance(0, first);
    data.setsendenhance(1, second);
}

void GearResultHandoff::setVideoGear(int code, int category) {
    SaveData data;
    data.setsendenhance(0, code);
    data.setrealtempvalue4(category);
}
