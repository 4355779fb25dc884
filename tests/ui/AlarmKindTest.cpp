/*
 * Holds AlarmKind::apply, which turns a kind number into a banner's key, text, sound, colour and
 * display time, against tables written out here. One test walks the kinds from 1 to 210 through
 * those tables; others first put values into the save data, the settings store or the managers and
 * then read the text filled from them. That state is shared and outlives a case, so a case has to
 * set what its kind reads before it calls apply. The call can also write: kind 103 resets its
 * selector, and the sign-in kinds turn on a login switch.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "UiTestFixture.h"
#include <map>
#include "core/DailyRewardManager.h"
#include "engine/storage/SettingsStore.h"
#include "testing/LogCapture.h"
#include "ui/AlarmKind.h"

namespace {

using Sound = AlarmKind::Sound;

// The key number of each kind as the message table gives it, by ranges (0: no key).
struct KeyRange {
    // Both ends belong to the range.
    int first, last;
    int offset;  // key = kind + offset
};
// Kind 20 has key 22, kind 104 has 109 and kind 120 has 153. The gaps are deliberate in the tests:
// 41 and 122 name no kind, 96 has no key, and 17 and 103 are handled apart from the table.
const KeyRange kKeyRanges[] = {
    {1, 16, 0}, {18, 40, 2}, {42, 95, 1}, {97, 102, 1}, {104, 118, 5}, {119, 121, 33}, {123, 123, 33}, {124, 151, 0},
};
// Indexed by kind - 152, one entry for each kind up to 210. The keys are not in rising order, kind
// 159 has 1730 and kind 160 has 1729, so sorting the list or dropping an entry would give later
// kinds the wrong key.
const int kLateKeys[] = {1622, 1623, 1624, 1655, 1656, 1657, 1727, 1730, 1729, 1737, 1745, 1757, 1758, 1759, 1760,
                         1761, 1766, 1778, 1812, 1816, 1817, 1823, 1829, 1832, 1833, 1834, 1844, 1845, 1846, 1848,
                         1860, 1862, 1888, 1885, 1883, 1879, 1911, 1921, 1948, 1972, 1973, 1984, 2000, 2048, 2049,
                         2050, 2056, 2057, 2058, 2059, 2066, 2067, 2070, 2075, 2089, 2098, 2101, 2102, 2103};

// The ranges do not overlap, so their order does not matter. The result 0 stands for a kind the
// table does not cover.
int tableKey(int kind) {
    for (const KeyRange& r : kKeyRanges) {
        if (kind >= r.first && kind <= r.last) return kind + r.offset;
    }
    if (kind >= 152 && kind <= 210) return kLateKeys[kind - 152];
    return 0;  // 17 and 103 choose; 96 has none at set-up
}

// Kinds with the second warning sound. Those not listed use the first one, apart from 96, which is
// silent, and 115, which has a sound of its own.
const std::set<int> kWarning2 = {1, 9, 10, 12, 28, 30, 32, 33, 58, 62, 66, 80, 97, 98, 99, 103, 105, 106, 113, 114};
// Kinds whose text is filled with values. The walk over all kinds checks their key but not their
// text, which depends on state; a kind added here therefore needs a case in one of the later
// tests.
const std::set<int> kFormatted = {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 29, 31, 40, 59, 84, 93, 112, 131, 153, 156, 185, 202, 203};

// A kind that is not listed is shown for the default of 100.
int tableHoldtime(int kind) {
    static const std::map<int, int> times = {{8, 130},  {30, 240},  {40, 180},  {42, 140},  {45, 150},  {74, 200},
                                             {80, 140}, {84, 230},  {86, 300},  {89, 300},  {90, 200},  {91, 200},
                                             {92, 240}, {93, 200},  {94, 170},  {146, 200}, {152, 200}, {153, 230},
                                             {154, 200}, {155, 200}, {156, 230}, {157, 200}};
    auto it = times.find(kind);
    return it == times.end() ? 100 : it->second;
}

class AlarmKindTest : public UiTestFixture {
protected:
    void SetUp() override {
        UiTestFixture::SetUp();
        // Kinds 17 and 103 choose their text by these two values. With both at 1 each takes its
        // first text, which the walk over all kinds relies on.
        save.setnormalstrongcnt(1);
        save.setconformcnt2(1);
    }
    static std::string text(int key) { return GameManager::getInstance()->getLanguageString("globalstr" + std::to_string(key)); }
};

TEST_F(AlarmKindTest, EveryKindHasItsKeySoundAndDisplayTime) {
    for (int kind = 1; kind <= 210; ++kind) {
        // These two numbers are gaps inside the range; the next test covers them.
        if (kind == 41 || kind == 122) continue;
        // Set again in each round, because kind 103 reads it to choose and leaves it at 0.
        save.setconformcnt2(1);
        const AlarmKind::Setup setup = AlarmKind::apply(kind);
        // An unknown kind ends the whole test here, since the checks below would then have nothing
        // to compare.
        ASSERT_TRUE(setup.known) << kind;
        EXPECT_EQ(setup.holdtime, tableHoldtime(kind)) << kind;
        // The two special kinds are asked for before the set, and what matches nothing falls
        // through to the common warning.
        const Sound sound = kind == 96 ? Sound::None
                            : kind == 115 ? Sound::Passive25
                            : kWarning2.count(kind) ? Sound::Warning2
                                                    : Sound::Warning;
        EXPECT_EQ(setup.sound, sound) << kind;
        EXPECT_EQ(setup.yellow, kind == 30) << kind;
        EXPECT_EQ(setup.serverTimeRequest, kind == 96) << kind;
        // Kind 96 asks for the server time instead of bringing a text, so both text and key must
        // be empty and the checks below do not apply.
        if (kind == 96) {
            EXPECT_FALSE(setup.hasText);
            EXPECT_TRUE(setup.key.empty());
            continue;
        }
        // Kind 17 expects key 17 because the difficulty is 1, and kind 103 expects 104 because its
        // selector is 1.
        const int key = kind == 17 ? 17 : kind == 103 ? 104 : tableKey(kind);
        EXPECT_EQ(setup.key, "globalstr" + std::to_string(key)) << kind;
        ASSERT_TRUE(setup.hasText) << kind;
        if (!kFormatted.count(kind)) {
            EXPECT_EQ(setup.text, "text " + std::to_string(key)) << kind;
        }
    }
}

TEST_F(AlarmKindTest, NumbersThatNameNoKindSetNothing) {
    // Besides the two gaps these are the neighbours of the range, 0 and 211, and numbers far from
    // it or negative. They must leave the defaults: no text, no sound and a display time of 100.
    for (int kind : {0, 41, 122, 211, 9999, -1}) {
        const AlarmKind::Setup setup = AlarmKind::apply(kind);
        EXPECT_FALSE(setup.known) << kind;
        EXPECT_FALSE(setup.hasText) << kind;
        EXPECT_EQ(setup.sound, Sound::None) << kind;
        EXPECT_EQ(setup.holdtime, 100) << kind;
    }
}

// The state function runs before apply. The expected text is a function as well, so that a
// remaining time is worked out by the manager at the moment of comparison.
struct FormattedCase {
    const char* what;
    int kind;
    std::function<void(SaveData&, GameManager&)> state;
    std::function<std::string(GameManager&)> expected;
};

// The time cases expect 86400 - (time + 46800) % 86400. A time of 39600 past a full day gives
// remainder 0 and so a whole day, not zero; one second later gives 86399, and time 0 gives 39600.
// For -1 the sum wraps in 32 bits to 46799, which leaves 39601.
TEST_F(AlarmKindTest, FormattedKindsFillTheirValues) {
    // The inner function keeps its own copy of the string, since the parameter is gone by the time
    // the case is run.
    auto literal = [](std::string s) { return [s](GameManager&) { return s; }; };
    auto none = [](SaveData&, GameManager&) {};
    // The levels the town's contents open at.
    const FormattedCase cases[] = {
        {"unlock of content 1", 15, none, literal("Opens at level 2")},
        {"unlock of content 2", 16, none, literal("Opens at level 4")},
        {"unlock of content 4", 18, none, literal("Opens at level 0")},
        {"unlock of content 7", 21, none, literal("Opens at level 21")},
        {"unlock of content 10", 24, none, literal("Opens at level 13")},
        {"difficulty 2, chapter 3, stage 7", 17,
         [](SaveData& s, GameManager&) { s.setnormalstrongcnt(2), s.setrealtempvalue8(3), s.setrealtempvalue9(7); },
         literal("Hard 3-7")},
        {"difficulty 1", 17,
         [](SaveData& s, GameManager&) { s.setnormalstrongcnt(1), s.setrealtempvalue8(1), s.setrealtempvalue9(10); },
         literal("Normal 1-10")},
        {"difficulty 3", 17,
         [](SaveData& s, GameManager&) { s.setnormalstrongcnt(3), s.setrealtempvalue8(7), s.setrealtempvalue9(2); },
         literal("Hell 7-2")},
        {"difficulty outside the three reads the first text", 17,
         [](SaveData& s, GameManager&) { s.setnormalstrongcnt(0), s.setrealtempvalue8(2), s.setrealtempvalue9(5); },
         literal("Normal 2-5")},
        {"player level", 29, [](SaveData& s, GameManager&) { s.setmainlv(42); }, literal("Level 42 needed")},
        {"a full day until the reset", 31, [](SaveData&, GameManager& m) { m.currentServerTime = 86400 * 300 + 39600; },
         [](GameManager& m) { return "Again in " + m.getRemainTime(86400); }},
        {"one second later", 31, [](SaveData&, GameManager& m) { m.currentServerTime = 86400 * 300 + 39601; },
         [](GameManager& m) { return "Again in " + m.getRemainTime(86399); }},
        {"the settings notice counts the same way", 59, [](SaveData&, GameManager& m) { m.currentServerTime = 0; },
         [](GameManager& m) { return "Again in " + m.getRemainTime(86400 - 46800); }},
        {"a server time before 1970 wraps as unsigned", 59, [](SaveData&, GameManager& m) { m.currentServerTime = -1; },
         [](GameManager& m) { return "Again in " + m.getRemainTime(86400 - static_cast<int>((4294967295u + 46800u) % 86400u)); }},
        {"an amount with separators", 40, [](SaveData& s, GameManager&) { s.setrealtempvalue3(1234567); },
         literal("1,234,567 gold")},
        {"stones", 93, [](SaveData& s, GameManager&) { s.setenhancejeryu1(3), s.setenhancejeryu2(9); },
         literal("Stones 3 and 9")},
        {"tries left with 1 used", 112, [](SaveData& s, GameManager&) { s.setrealtempvalue22(1); }, literal("3 tries left")},
        {"tries left with 5 used", 112, [](SaveData& s, GameManager&) { s.setrealtempvalue22(5); }, literal("-1 tries left")},
        {"fixed limit", 131, none, literal("At most 15")},
        {"preset saved", 202, [](SaveData&, GameManager& m) { m.worldGuildState = 4; }, literal("Preset 4 saved")},
        {"preset chosen", 203, [](SaveData&, GameManager& m) { m.worldGuildState = 2; }, literal("Preset 2 chosen")},
        {"guild versus replaces kind 56", 56, [](SaveData& s, GameManager&) { s.setwhatcontentcnt(2); },
         literal("guild versus text")},
        {"guild versus replaces kind 63", 63, [](SaveData& s, GameManager&) { s.setwhatcontentcnt(2); },
         literal("guild versus text")},
        {"another battle keeps kind 56", 56, [](SaveData& s, GameManager&) { s.setwhatcontentcnt(77); },
         literal("text 57")},
        {"another battle keeps kind 63", 63, [](SaveData& s, GameManager&) { s.setwhatcontentcnt(1); },
         literal("text 64")},
    };
    // The cases run in order on the same save data and manager, with nothing reset between them.
    // That is why the rows for kinds 56 and 63 each set the battle themselves: 2 replaces the
    // text, and 77 or 1 must bring the usual one back.
    for (const FormattedCase& c : cases) {
        GameManager& manager = *GameManager::getInstance();
        c.state(save, manager);
        const AlarmKind::Setup setup = AlarmKind::apply(c.kind);
        // The text is compared after this and both checks carry the case's name, as one kind
        // appears in several rows.
        EXPECT_TRUE(setup.hasText) << c.what;
        EXPECT_EQ(setup.text, c.expected(manager)) << c.what;
    }
}

// The need is (step + 1) * 100, and what is missing is the need less the remainder of the tickets
// by it. Step 0 with 130 tickets gives 100 - 30 = 70, step 2 gives 300 - 130 = 170. An exact
// multiple counts as a new round: step 1 with 200 gives 200. With -30 the remainder is -30, so 130
// are missing.
TEST_F(AlarmKindTest, TicketsMissingForADailyRewardStep) {
    struct Case {
        int step, tickets;
        const char* expected;
    };
    const Case cases[] = {
        {0, 130, "70 tickets missing"},  {2, 130, "170 tickets missing"}, {0, 0, "100 tickets missing"},
        {1, 200, "200 tickets missing"}, {0, -30, "130 tickets missing"},  // the remainder keeps t's sign
        {-1, 50, "0 tickets missing"},  // no step: nothing to divide by
    };
    for (const Case& c : cases) {
        // The ticket count is read from the daily reward list, so a new list is made for each case
        // before apply is called.
        DailyRewardManager::getInstance()->createList("0_0", "0_0", c.tickets, false, 1, 30, 1);
        // A step of -1 would make the need 0, and the expected answer is then 0 missing instead of
        // a division.
        GameManager::getInstance()->dailyRewardStep = c.step;
        EXPECT_EQ(AlarmKind::apply(185).text, c.expected) << c.step << " " << c.tickets;
    }
}

// The found name is shown whether or not it is the player's own; the switch depends on the match.
// The comparison is exact, so "Rowan" and "rowan" differ, and two empty names count as equal.
TEST_F(AlarmKindTest, SignInKindsShowTheFoundNameAndSetTheirSwitchOnAMatch) {
    struct Case {
        int kind;
        const char* found;
        const char* own;
        // Each kind has one switch and its own value for it: 84 sets the first to 1, 153 the
        // second to 3 and 156 the third to 5. The other two must stay 0.
        int googleSwitch, gameCenterSwitch, appleSwitch;
    };
    const Case cases[] = {
        {84, "Rowan", "Rowan", 1, 0, 0},  {84, "Rowan", "Ash", 0, 0, 0},   {153, "Rowan", "Rowan", 0, 3, 0},
        {156, "Rowan", "Rowan", 0, 0, 5}, {156, "Rowan", "rowan", 0, 0, 0}, {153, "", "", 0, 3, 0},
    };
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    for (const Case& c : cases) {
        // All three start at 0, so a switch turned on by the case before cannot be taken for this
        // one's.
        save.setgoogleloginonoff(0);
        save.setgamecenterloginonoff(0);
        save.setappleIDloginonoff(0);
        // Both names are read from the settings store, the found one and the player's own, so they
        // must be there before apply runs.
        store.setString("savgooglenickname", c.found);
        store.setString("savsetmyidchar", c.own);
        const AlarmKind::Setup setup = AlarmKind::apply(c.kind);
        EXPECT_EQ(setup.text, std::string("Account ") + c.found + " found") << c.kind << c.own;
        EXPECT_EQ(save.getgoogleloginonoff(), c.googleSwitch) << c.kind << c.own;
        EXPECT_EQ(save.getgamecenterloginonoff(), c.gameCenterSwitch) << c.kind << c.own;
        EXPECT_EQ(save.getappleIDloginonoff(), c.appleSwitch) << c.kind << c.own;
    }
}

TEST_F(AlarmKindTest, KindOneHundredThreeChoosesByConformcnt2AndResetsIt) {
    // The range goes past the five valid choices on both sides. Choice 1 reads key 104 and choice
    // 5 reads key 108; -1, 0, 6 and 7 give no text.
    for (int choice = -1; choice <= 7; ++choice) {
        save.setconformcnt2(choice);
        const AlarmKind::Setup setup = AlarmKind::apply(103);
        const bool inTable = choice >= 1 && choice <= 5;
        EXPECT_EQ(setup.hasText, inTable) << choice;
        if (inTable) {
            EXPECT_EQ(setup.text, "text " + std::to_string(103 + choice));
        }
        // An invalid choice loses just the text: the sound is still set, and the selector still
        // goes back to 0, so a choice serves one banner.
        EXPECT_EQ(setup.sound, Sound::Warning2);
        EXPECT_EQ(save.getconformcnt2(), 0) << choice;
    }
}

// Each kind's text is read once a language: what a language lacks still reads as empty, with one
// log line for that language, and the languages around it keep their own texts.
TEST_F(AlarmKindTest, ATextMissingInALanguageIsLoggedOnceForThatLanguage) {
    struct Step {
        int language;
        const char* text;
        // Running totals since the start of the test, not lines added by the step.
        std::size_t japaneseLines, frenchLines;
    };
    // Language 9 is logged once on its first use and stays at one line when asked again, even
    // after other languages came between. Language 2 adds its own single line, and languages 0 and
    // 8 have the text and add none.
    const Step steps[] = {
        {0, "text 1", 0, 0}, {9, "", 1, 0}, {9, "", 1, 0},      {2, "", 1, 1},
        {8, "ko text 1", 1, 1}, {9, "", 1, 1}, {0, "text 1", 1, 1},
    };
    // Created before the first apply, so that the first miss is among the captured lines.
    engine::testkit::LogCapture log;
    GameManager* manager = GameManager::getInstance();
    for (const Step& step : steps) {
        // The language changes between calls without anything else being reset, so a text
        // remembered for one language must not be handed out for the next.
        manager->language = step.language;
        EXPECT_EQ(AlarmKind::apply(1).text, step.text) << step.language;
        EXPECT_EQ(log.linesWith("\"globalstr1\" has no jp text").size(), step.japaneseLines) << step.language;
        EXPECT_EQ(log.linesWith("\"globalstr1\" has no fr text").size(), step.frenchLines) << step.language;
    }
}

TEST_F(AlarmKindTest, TheServerTimeTextShowsTheTimeUntilTheDailyReset) {
    GameManager* manager = GameManager::getInstance();
    manager->remainInitTime04 = 3700;
    // The expected time is formatted by the same manager call, so the test fixes which seconds are
    // shown and not how they are written.
    EXPECT_EQ(AlarmKind::serverTimeText(), "Reset in " + manager->getRemainTime(3700));
    // A reset time already past is shown as 0 seconds, not as a negative time.
    manager->remainInitTime04 = -5;
    EXPECT_EQ(AlarmKind::serverTimeText(), "Reset in " + manager->getRemainTime(0));
}

}  // namespace
