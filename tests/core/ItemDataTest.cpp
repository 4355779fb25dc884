/*
 * Checks that ItemData::create picks its values out of the hand-off fields in SaveData, which have
 * to be filled before the call.
 */
#include <gtest/gtest.h>

#include "CoreTestFixture.h"
#include "core/ItemData.h"
#include "core/SaveData.h"
#include "engine/base/AutoreleasePool.h"

namespace {

class ItemDataTest : public CoreTestFixture {};

TEST_F(ItemDataTest, CardTakesItsSlotOfTheResultHandOff) {
    struct Case {
        int category;
        int target;
        int code;
        int second;
        const char* path;
    };
    const Case cases[] = {
        {100, 3, 12, 4, "Item/5/3-3.png"},
        {101, 6, 14, 1, "Item/7/6-5.png"},
        {1, 2, 0, 9, "Item/7/2-1.png"},
    };
    SaveData saveData;
    for (const Case& c : cases) {
        saveData.setgeardeptouchcnt(c.category);
        saveData.setrealtempvalue4(c.target);
        saveData.setsendenhance(4, c.code);
        // The second value lies ten places after the code: slot 4 reads index 4 and index 14.
        saveData.setsendenhance(14, c.second);
        ItemData* item = ItemData::create(4);
        EXPECT_EQ(item->itemCode, c.code);
        EXPECT_EQ(item->secondValue, c.second);
        EXPECT_EQ(item->imagePath, c.path);
    }
    // No item is released by hand, so the pool is emptied before the test ends.
    engine::AutoreleasePool::current().clear();
}

}  // namespace
