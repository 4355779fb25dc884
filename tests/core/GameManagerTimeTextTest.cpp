/*
 * Checks the texts and numbers GameManager makes from durations and from the clock. The duration
 * tests pass seconds in and compare the text, whose unit words depend on manager->language. The
 * clock test fixes the wall time through engine::Clock, and the fixture sets the time zone to UTC
 * so that local time is predictable.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "CoreTestFixture.h"
#include "core/GameManager.h"
#include "engine/base/Clock.h"

namespace {

class GameManagerTimeText : public CoreTestFixture {
protected:
    // With TZ at UTC, the seconds that timegm computes read back as the same date and hour in
    // local time. tzset makes the C library take up the new zone.
    void SetUp() override {
        CoreTestFixture::SetUp();
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    // The wall override belongs to the clock, not to the fixture, so it is removed here before the
    // next test runs.
    void TearDown() override {
        engine::Clock::setWallOverride(std::nullopt);
        CoreTestFixture::TearDown();
    }
};

// Smaller units are cut off, not rounded: 86399 seconds are 23h 59m 59s and read "23h 59m".
// Negative input reads like 0.
TEST_F(GameManagerTimeText, RemainingTimeShowsTheTwoLargestUnits) {
    // Unit words of the English test table: d, h, m, s.
    const std::pair<int, const char*> cases[] = {
        {-5, "00s"},          {0, "00s"},           {59, "59s"},          {60, "01m 00s"},
        {3599, "59m 59s"},    {3600, "01h 00m"},    {86399, "23h 59m"},   {86400, "01d 00h"},
        {90061, "01d 01h"},   {864000, "10d 00h"},  {8640000, "100d 00h"},
    };
    GameManager* manager = GameManager::getInstance();
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(manager->getRemainTime(seconds), text) << seconds;
    }
}

TEST_F(GameManagerTimeText, RemainingTimeUsesTheUnitWordsOfTheLanguage) {
    GameManager* manager = GameManager::getInstance();
    manager->language = 8;
    EXPECT_EQ(manager->getRemainTime(90061), "01일 01시간");
    manager->language = 2;
    EXPECT_EQ(manager->getRemainTime(61), "01min 01s");
}

TEST_F(GameManagerTimeText, HoursMinutesSecondsAreNotLimitedToADay) {
    GameManager* manager = GameManager::getInstance();
    // 90061 is 25 * 3600 + 61, so the hours run past 24 instead of turning into a day.
    EXPECT_EQ(manager->getTimeLeftInStringHMS(90061), "25:01:01");
    EXPECT_EQ(manager->getTimeLeftInStringHMS(0), "00:00:00");
    EXPECT_EQ(manager->getRemainTimeGlobalText(4), "04:00(GMT+9)");
}

TEST_F(GameManagerTimeText, SeparatorGoesBeforeEveryGroupCountedFromTheRight) {
    struct Case {
        const char* text;
        char separator;
        int group;
        const char* result;
    };
    // A group of 0 returns the text unchanged, and a full leading group gets no separator:
    // "123456" gives "123,456".
    const Case cases[] = {
        {"1000", ',', 3, "1,000"},       {"100", ',', 3, "100"},
        {"123", ',', 3, "123"},          {"123456", ',', 3, "123,456"},
        {"1234567", ',', 3, "1,234,567"}, {"12345678901", ',', 3, "12,345,678,901"},
        {"", ',', 3, ""},                {"12345", '.', 2, "1.23.45"},
        {"123", ',', 0, "123"},
    };
    GameManager* manager = GameManager::getInstance();
    for (const Case& c : cases) {
        EXPECT_EQ(manager->insert_separator(c.text, c.separator, c.group), c.result) << c.text;
    }
}

TEST_F(GameManagerTimeText, DayAndTimeAreDecimalNumbersOfTheLocalClock) {
    GameManager* manager = GameManager::getInstance();
    std::tm fields{};
    // tm_year counts from 1900 and tm_mon from 0, so month 2 is March and the day reads 20240305.
    fields.tm_year = 2024 - 1900;
    fields.tm_mon = 2;
    fields.tm_mday = 5;
    fields.tm_hour = 0;
    fields.tm_min = 0;
    fields.tm_sec = 7;
    engine::Clock::setWallOverride(static_cast<int64_t>(timegm(&fields)));
    EXPECT_EQ(manager->getCurrentDay(), 20240305);
    EXPECT_EQ(manager->getCurrentTime(), 7);
    // 7 + 34200 - 2 is 34205 seconds after midnight, or 09:30:05. As a decimal number that is
    // 93005, without the leading zero.
    engine::Clock::advanceWallOverride(9 * 3600 + 30 * 60 - 2);
    EXPECT_EQ(manager->getCurrentTime(), 93005);
}

}  // namespace
