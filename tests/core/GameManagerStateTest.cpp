/*
 * Checks the part of GameManager that needs no running scene: its single instance, its starting
 * values, its text and dictionary helpers and the guild figures it reads from a table. The manager
 * is built on the first getInstance() call, so tests that prepare the store or pick another
 * resource folder do so before that call. The guild tests set fields on the manager, call an
 * update method and read the result back from other fields, which keep their old value when the
 * table offers none.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "CoreTestFixture.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/DoubleObject.h"
#include "engine/base/IntegerObject.h"
#include "engine/base/StringObject.h"
#include "host/CafeSdk.h"

namespace {

class GameManagerState : public CoreTestFixture {};

TEST_F(GameManagerState, IsBuiltOnceOnFirstUse) {
    // Must come before any getInstance() call, since that call creates the instance.
    EXPECT_FALSE(GameManager::hasInstance());
    GameManager* first = GameManager::getInstance();
    EXPECT_TRUE(GameManager::hasInstance());
    EXPECT_EQ(GameManager::getInstance(), first);
}

TEST_F(GameManagerState, RegistersAsTheCommunitySdksListener) {
    GameManager* manager = GameManager::getInstance();
    EXPECT_EQ(cafe::CafeSdk::getCafeListener(), manager);
    EXPECT_EQ(cafe::CafeSdk::getNaverIdLoginListener(), manager);
    EXPECT_EQ(cafe::CafeSdk::getNaverIdLoginGetProfileListener(), manager);
}

TEST_F(GameManagerState, StartsWithTheValuesThatNoReplyHasChangedYet) {
    GameManager* manager = GameManager::getInstance();
    SaveData saveData;
    EXPECT_EQ(saveData.getstopcnt(), -1);
    EXPECT_EQ(saveData.getskilluseonoff(), -1);
    EXPECT_EQ(manager->guildLevel, 1);
    EXPECT_EQ(manager->guildMemberLimit, 10);
    EXPECT_EQ(manager->accessIndex, -1);
    EXPECT_EQ(manager->chatChannel, 1);
    EXPECT_EQ(manager->clientVersion, "7.8.5");
    EXPECT_EQ(manager->clientBuild, 176);
    EXPECT_EQ(manager->announcedBuild, 92);
    EXPECT_EQ(manager->marketCode, 1);
    EXPECT_EQ(manager->videoRewardsEnabled, 1);
    EXPECT_EQ(manager->cipheredTables, 1);
    EXPECT_EQ(manager->backAutoPause, 0);
    EXPECT_EQ(manager->liveMainScene, nullptr);
}

TEST_F(GameManagerState, ReadsTheNextVideoTimesFromTheStoreAtConstruction) {
    // The constructor reads these values, so they have to be in the store before getInstance()
    // runs for the first time.
    store().setInt("nextVideoTime", 1700000000);
    store().setInt("nextEquipVideoTime", 1700000600);
    GameManager* manager = GameManager::getInstance();
    EXPECT_EQ(manager->nextVideoTime, 1700000000);
    EXPECT_EQ(manager->nextEquipVideoTime, 1700000600);
}

TEST_F(GameManagerState, ReplaceAllGoesOnAfterEachInsertedText) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    };
    // In the first case the search resumes behind the inserted text: each of the three letters
    // becomes two, giving six, while searching the new text again would never end. An empty search
    // text leaves the input as it is.
    const Case cases[] = {
        {"aaa", "a", "aa", "aaaaaa"}, {"aaa", "b", "c", "aaa"}, {"a-b-c", "-", "", "abc"},
        {"%s and %s", "%s", "x", "x and x"}, {"abc", "", "z", "abc"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(GameManager::getInstance()->replaceAll(text, c.from, c.to), c.result);
        EXPECT_EQ(text, c.result) << "the text is changed in place";
    }
}

TEST_F(GameManagerState, DictionaryReadersTakeTheConvertersObjects) {
    engine::Dictionary* dictionary = engine::Dictionary::create();
    dictionary->setObject(engine::DoubleObject::create(1500.0), "price");
    dictionary->setObject(engine::StringObject::create("tokenvalue"), "token");
    dictionary->setObject(engine::IntegerObject::create(12), "count");
    GameManager* manager = GameManager::getInstance();
    EXPECT_EQ(manager->GetDoubleFromDictionary("price", dictionary), "1500");
    // The text reader also accepts an integer object, and whole numbers come out without decimals.
    EXPECT_EQ(manager->GetDoubleFromDictionary("count", dictionary), "12");
    EXPECT_EQ(manager->GetDoubleFromDictionary("absent", dictionary), "");
    EXPECT_EQ(manager->GetStringFromDictionary("token", dictionary), "tokenvalue");
    EXPECT_EQ(manager->GetStringFromDictionary("absent", dictionary), "");
    EXPECT_EQ(manager->GetIntFromDictionary("count", dictionary), 12);
    // A missing number gives -1 and a missing text gives "", so a stored -1 cannot be told from an
    // absent key.
    EXPECT_EQ(manager->GetIntFromDictionary("absent", dictionary), -1);
    EXPECT_EQ(manager->GetStringFromDictionary("token", nullptr), "");
    // No frame loop runs in this test to drain the pool, so the objects made by create() are
    // released by hand; dictionary must not be used after this.
    engine::AutoreleasePool::current().clear();
}

TEST_F(GameManagerState, GuildMemberLimitFollowsTheTableAndIgnoresLevelsOutsideIt) {
    GameManager* manager = GameManager::getInstance();
    // The order matters, as levels 0 and 6 keep the 20 set by level 3, and -2 keeps the 30 set by
    // level 5.
    const std::pair<int, int> cases[] = {{3, 20}, {0, 20}, {6, 20}, {1, 10}, {5, 30}, {-2, 30}};
    for (const auto& [level, limit] : cases) {
        manager->guildLevel = level;
        manager->guildDataUpdate();
        EXPECT_EQ(manager->guildMemberLimit, limit) << level;
    }
}

TEST_F(GameManagerState, ShownGuildBuffsCountEveryReachedStepInReversedSlots) {
    GameManager* manager = GameManager::getInstance();
    struct Case {
        int donations[3];
        int shown[3];
    };
    // Donation 0 feeds slot 2 and donation 2 feeds slot 0: in the third case 5000 gives 12 in slot
    // 2 and 300 gives 1 in slot 0. The fourth case follows non-zero results on the same manager,
    // so its zeros show that the slots are overwritten, not added to.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{1000, 0, 0}, {0, 0, 5}},  // exactly at "needGold"
        {{5000, 2000, 300}, {1, 2, 12}},
        {{999, 1999, 299}, {0, 0, 0}},
        {{100000, 100000, 100000}, {13, 6, 12}},
    };
    for (const Case& c : cases) {
        manager->guildSelectUserBufStatUpdate(c.donations);
        for (int slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(manager->shownGuildBuff[slot], c.shown[slot]) << slot;
        }
    }
}

TEST_F(GameManagerState, ABrokenGuildTableChangesNothing) {
    useResources("core_broken");
    GameManager* manager = GameManager::getInstance();
    manager->guildLevel = 3;
    manager->shownGuildBuff[1] = 4;
    const int donations[3] = {5000, 5000, 5000};
    manager->guildDataUpdate();
    manager->guildSelectUserBufStatUpdate(donations);
    // Level 3 would raise the limit to 20 with an intact table; 10 is the starting value.
    EXPECT_EQ(manager->guildMemberLimit, 10);
    EXPECT_EQ(manager->shownGuildBuff[1], 4);
}

TEST_F(GameManagerState, NoticesSortNewestFirst) {
    std::vector<GameManager::sGuildNoticeStruct> notices(3);
    notices[0].noticeIndex = 7;
    notices[1].noticeIndex = 12;
    notices[2].noticeIndex = 9;
    // The comparator puts the higher noticeIndex first, so the index alone decides what counts as
    // newest.
    std::sort(notices.begin(), notices.end(), GameManager::sGuildNoticeStruct::newestFirst);
    EXPECT_EQ(notices[0].noticeIndex, 12);
    EXPECT_EQ(notices[1].noticeIndex, 9);
    EXPECT_EQ(notices[2].noticeIndex, 7);
}

}  // namespace
