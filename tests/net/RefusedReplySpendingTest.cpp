// Every request that spends, grants or changes what the server holds, run by the request runner
// against the loopback server over real HTTP as the far-on player of the town's road, with the
// reply to its first sending spoiled after the server applied it: an empty array, or the reply
// without its verdict. The reply is refused and sent again with its first key, which the server
// answers as the first sending: the page is applied once, the screen takes the server's answer
// with no reload popup, and what the device holds of it is what the server holds, before and
// after a restart.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <optional>
#include <string>
#include <vector>

#include "GameRules.h"
#include "GameServer.h"
#include "GameWorld.h"
#include "GuildState.h"
#include "HostileMode.h"
#include "PlatformGifts.h"
#include "RoadPlayerSeed.h"
#include "RunnerTestScreen.h"
#include "WorldWarState.h"
#include "core/GameManager.h"
#include "engine/storage/SettingsStore.h"
#include "net/IllusionEndReply.h"
#include "support/LoopbackTown.h"

namespace {

using gameserver::GameServer;
using gameserver::GearEntry;
using gameserver::HostileMode;
using gameserver::Player;
using gameserver::Spoil;
using gameserver::SpoilRule;

// The server's clock for the whole run: it is handed to the town, and the post's expiry, the arena
// day and the ticket counts below are worked out from it, so numbers reckoned by hand do not move
// with the real time.
constexpr std::int64_t kServerNow = 1766830000;
// The player is planted under this key and both boots use it, which is why the restart at the end
// of a test loads the same account again.
constexpr const char* kDevice = "5eed0a115eed0a115eed0a115eed0a77";

// The singleton outlives a test, so whatever a handoff or a reply writes into it has to be put
// back in TearDown.
GameManager& gm() { return *GameManager::getInstance(); }

// The uid of the player's gear of a category (1..) and code at a +level.
int uidOf(const Player& p, int category, int code, int plus) {
    // Categories count from 1 and the vector from 0; a category of 0 would wrap to a huge index.
    // When several entries match, the first one's uid is returned.
    for (const GearEntry& e : p.gear[static_cast<std::size_t>(category - 1)]) {
        if (e.code == code && e.plus == plus) return e.uid;
    }
    // A miss is recorded without stopping the test, and the caller goes on with 0. The level
    // lowering row relies on this by checking that the uid is not 0.
    ADD_FAILURE() << "no gear " << code << " at +" << plus << " in category " << category;
    return 0;
}

// Rivals get their user index on the server, so the rows ask for it by device key, for example
// road-rival-2 for the second. An unknown rival gives 0 and records no failure here.
int rivalIndex(const GameServer& server, int rival) {
    const std::optional<Player> p = server.playerByDeviceKey("road-rival-" + std::to_string(rival));
    return p ? p->userIndex : 0;
}

// The player's guild of the road, Hearth, with the player as its master.
void masterOfHearth(GameServer& server, int user) {
    // The assertion inside the lambda only leaves the lambda when the guild is not found. The test
    // therefore asks HasFatalFailure right after setUp before it goes on.
    server.editGuilds([user](gameserver::GuildState& state) {
        gameserver::Guild* hearth = state.byName(gameserver::RoadPlayerSeed::kGuildName);
        ASSERT_NE(hearth, nullptr);
        hearth->masterIndex = user;
    });
}

// What the device holds after the answer, set against what the server holds: every balance the
// screen's answer writes, and the verdict its screen reads (worked out by hand from the player).
using Agreement = std::function<void(const SaveData&, const Player&)>;

void verdictIs(const SaveData& save, int verdict) { EXPECT_EQ(save.getserverreturnvalue(), verdict); }
void diamondsAgree(const SaveData& save, const Player& p) { EXPECT_EQ(save.getmydiavalue(), p.diamonds); }
void goldAgrees(const SaveData& save, const Player& p) { EXPECT_DOUBLE_EQ(save.getmygoldvalue(), p.gold); }
// The server's tickets are worked out for a given moment by ticketsNow rather than read from a
// field, so the device's number is compared at the fixed clock.
void ticketsAgree(const SaveData& save, const Player& p) {
    EXPECT_EQ(save.getmyticketvalue(), gameserver::GameRules::ticketsNow(p, kServerNow));
}

// One row of the table. The test takes its parts in the order setUp, handoff, before, the spoiled
// request, agrees. setUp and handoff may be null and are then skipped; agrees is called unchecked
// and must be set.
struct Page {
    const char* name;
    const char* path;
    // The number the runner starts the request by. It has to belong to path, because the spoiling
    // and the counting of sendings go by path alone: with a path that does not fit, nothing is
    // spoiled and no sending is counted.
    int code;
    // The member that names the verdict, which the second spoiling takes out.
    const char* verdictKey;
    // What the server holds besides the road's player.
    std::function<void(GameServer&, int user)> setUp;
    // What the screen hands the request (and those of `before`), on the device.
    std::function<void(SaveData&, GameManager&, const GameServer&, int user)> handoff;
    // Requests a screen runs first, answered whole (the fight the end reports, ...).
    std::vector<int> before;
    // Runs once, after the answer is taken and before the restart, with a fresh copy of the player
    // from the server.
    Agreement agrees;
};

// The table is built once, on first use, and cases() copies its rows. Every test plants its player
// anew, and the sums in the rows start from 105000 diamonds and 1000000 gold. Amounts are chosen
// against that start: a price of 100 leaves 104900 when applied once and 104800 when applied
// twice, so an exact balance tells the two apart.
const std::vector<Page>& pages() {
    static const std::vector<Page> all = {
        // ----- gear
        {"TheEquip", "/ganghwagearing2.php", 13, "return", nullptr,
         [](SaveData& s, GameManager&, const GameServer&, int) {
             // This is the helmet of code 29 in category 1 at +6, the same entry the level rows
             // look up with uidOf.
             s.setgeartouchcnt(29);
             s.setgeardeptouchcnt(1);
             s.settempganghwacnt(6);
         },
         {},
         [](const SaveData& s, const Player& p) {
             verdictIs(s, 1);
             EXPECT_EQ(p.equipped[0], 29);
         }},
        {"TheAuxiliaryEquip", "/ganghwagearingbojo2.php", 14, "return", nullptr,
         [](SaveData& s, GameManager&, const GameServer&, int) {
             s.setgeartouchcnt(5);
             s.setrealtempvalue3(1);
             s.settempganghwacnt(0);
         },
         {},
         [](const SaveData& s, const Player& p) {
             verdictIs(s, 1);
             // The auxiliary piece lands in the fourth slot, while the helmet of the row before is
             // read from the first.
             EXPECT_EQ(p.equipped[3], 5);
         }},
        // Preset 2 held nothing: it takes what is worn.
        {"ThePreset", "/presetsetting.php", 146, "return", nullptr,
         [](SaveData&, GameManager& m, const GameServer&, int) { m.worldGuildState = 2; }, {},
         [](const SaveData& s, const Player& p) {
             // The answer is the number of the preset asked for, 2, not a plain 1. The handoff
             // passes that number in worldGuildState, a field the war rows fill with 5 for their
             // own use.
             verdictIs(s, 2);
             EXPECT_EQ(p.activePreset, 2);
         }},
        // Four spare one-star helmets of item 1 become one two-star helmet.
        {"TheCompose", "/enhance3.php", 10, "returnvalue",
         [](GameServer& server, int user) {
             server.editWorld([user](gameserver::GameWorld& w) {
                 // The player is dereferenced unchecked, which holds because SetUp planted it.
                 // Each helmet takes its own new uid, so the four are separate entries although
                 // code and level are the same.
                 Player& p = *w.find(user);
                 for (int i = 0; i < 4; ++i) p.gear[0].push_back(GearEntry{w.newGearUid(), 1, 0, 0});
             });
         },
         [](SaveData& s, GameManager&, const GameServer&, int) {
             // Slot 0 stands for item 1 and holds the count to spend, 4. The other four slots are
             // zeroed so that nothing else goes into the composition.
             s.setrecenhanceweapon(0, 4);
             for (int k = 1; k < 5; ++k) s.setrecenhanceweapon(k, 0);
             s.setgeardeptouchcnt(1);
             s.setrealtempvalue4(2);
         },
         {},
         [](const SaveData& s, const Player& p) {
             // Success reads 0 on this page and 1 on the equip pages. The numbers belong to each
             // page, so a new row cannot take its verdict from a neighbour.
             verdictIs(s, 0);
             diamondsAgree(s, p);
             // Codes run five to a star, so 1 to 5 are the one-star helmets and 6 is the first
             // two-star one.
             EXPECT_EQ(s.getsendenhance(0), 6);
         }},
        // One set of the first bag's five one-star materials becomes one two-star material.
        {"TheMerge", "/merge_stuff2.php", 10, "returnvalue", nullptr,
         [](SaveData& s, GameManager&, const GameServer&, int) {
             // The 1 counts sets, not pieces: one set is spent, and one material is made from it.
             s.setrecenhanceweapon(0, 1);
             s.setgeardeptouchcnt(100);
             s.setrealtempvalue4(2);
         },
         {},
         [](const SaveData& s, const Player& p) {
             verdictIs(s, 0);
             // The bag counts from 0, so index 5 is the sixth material, the first one after the
             // five one-star ones.
             EXPECT_EQ(p.bag1[5], 1);
             EXPECT_EQ(s.getrealtempvalue3(), 1) << "the reveal's one row";
         }},
        // The spare six-star helmet at +0 splits into two five-star ones.
        {"TheSplit", "/deenhance2.php", 6, "return", nullptr,
         [](SaveData& s, GameManager&, const GameServer&, int) {
             s.setgeartouchcnt(27);
             s.setgeardeptouchcnt(1);
         },
         {},
         [](const SaveData& s, const Player& p) {
             verdictIs(s, 1);
             // The piece that is split is the spare of code 27, so the helmet the device shows as
             // worn still has to be the one in the server's first slot.
             EXPECT_EQ(s.getwhatitemgearing1(), p.equipped[0]);
         }},
        // The +6 helmet raised with the spare +0 one of its star: raised (1) or not (2), the
        // material and the gold spent either way.
        {"TheLevelRaise", "/ganghwaplus3.php", 59, "returnvalue", nullptr,
         [](SaveData& s, GameManager& m, const GameServer& server, int user) {
             // The request names the gear by uid, which the server gave out when the player was
             // planted, so it is looked up there and not written as a number.
             m.selectedGearUid = uidOf(*server.player(user), 1, 29, 6);
             s.setrecweaponjeryu(27);
             s.settempganghwacnt(6);
             // The three bag materials are cleared so that the spare helmet is the only material
             // offered.
             for (int i = 0; i < 3; ++i) s.setrecganghwabagjeryu(i, 0);
         },
         {},
         [](const SaveData& s, const Player& p) {
             // The raise may succeed or fail, so the expected verdict is derived from the server's
             // own state: an entry of code 29 at +7 means 1, none means 2. The gold is checked
             // exactly in both cases, and a second application would leave 800000 instead of
             // 900000.
             bool raised = false;
             for (const GearEntry& e : p.gear[0]) raised = raised || (e.code == 29 && e.plus == 7);
             verdictIs(s, raised ? 1 : 2);
             EXPECT_DOUBLE_EQ(p.gold, 1000000.0 - 100000.0) << "a six-star step's gold, spent once";
         }},
        {"TheLevelLowering", "/ganghwaminus2.php", 58, "returnvalue", nullptr,
         [](SaveData& s, GameManager& m, const GameServer& server, int user) {
             m.selectedGearUid = uidOf(*server.player(user), 1, 29, 6);
             s.setgeartouchcnt(29);
             s.setgeardeptouchcnt(1);
             s.settempganghwacnt(6);
             s.setrecgearingcnt(0);
         },
         {},
         [](const SaveData& s, const Player& p) {
             verdictIs(s, 1);
             // The lowering takes the helmet from +6 straight to +0, not down one step. If no such
             // entry exists, uidOf adds its own failure that names the code and level.
             EXPECT_EQ(uidOf(p, 1, 29, 0) != 0, true);
         }},
        // The spare six-star helmet at +6 graded up for 100,000 diamonds.
        {"TheGradeUp", "/gear_upgrade2.php", 103, "returnvalue", nullptr,
         [](SaveData&, GameManager& m, const GameServer& server, int user) {
             m.selectedGearUid = uidOf(*server.player(user), 1, 28, 6);
         },
         {},
         [](const SaveData& s, const Player& p) {
             verdictIs(s, 0);
             // The price of 100000 leaves 5000 of the 105000, which would not pay for a second
             // grade step.
             diamondsAgree(s, p);
         }},
        // A helmet found and not yet looked at: its first look pays 15 diamonds.
        {"TheBooksFirstLook", "/booknewtouch.php", 25, "return", nullptr,
         [](SaveData& s, GameManager&, const GameServer&, int) {
             s.setgeardeptouchcnt(1);
             s.setgeartouchcnt(8);
         },
         {},
         [](const SaveData& s, const Player& p) {
             verdictIs(s, 1);
             // Category 1 and code 8 are handed over counting from 1, while the book counts both
             // from 0, hence row 0 and index 7.
             EXPECT_EQ(p.book[0][7], 2);
             EXPECT_EQ(p.diamonds, 105000 + 15) << "paid once";
         }},
        // ----- skills: the first skill's sixth rune at grade 1, its grade step, its tier step
        {"TheRune", "/skilllunupgrade.php", 20, "return", nullptr,
         [](SaveData& s, GameManager&, const GameServer&, int) {
             s.setrealtempvalue2(1);
             s.setwhatluncnt(6);
             // Items and counts are read in pairs: two of item 4, five of item 3 and five of item
             // 1. Pairs of zeros fill the unused places, and the loop writes items to row 0 and
             // counts to row 1.
             const int items[6] = {4, 3, 1, 0, 0, 0};
             const int counts[6] = {2, 5, 5, 0, 0, 0};
             for (int j = 0; j < 6; ++j) {
                 s.setsendskilllun(0, j, items[j]);
                 s.setsendskilllun(1, j, counts[j]);
             }
         },
         {},
         [](const SaveData& s, const Player& p) {
             verdictIs(s, 1);
             EXPECT_EQ(p.skills[0].runes[5], 1);
             // Index 3 is item 4, of which two are spent. The 18 left means a start of 20, and a
             // second application would show as 16.
             EXPECT_EQ(p.bag1[3], 18) << "spent once";
         }},
        {"TheGradeStep", "/skillupgrade.php", 21, "return",
         [](GameServer& server, int user) { server.editPlayer(user, [](Player& p) { p.skills[0].runes.fill(1); }); },
         [](SaveData& s, GameManager&, const GameServer&, int) { s.setrealtempvalue2(1); }, {},
         [](const SaveData& s, const Player& p) {
             verdictIs(s, 1);
             EXPECT_EQ(p.skills[0].level, 2);
         }},
        {"TheTierStep", "/skillup.php", 57, "return",
         [](GameServer& server, int user) { server.editPlayer(user, [](Player& p) { p.skills[0].level = 6; }); },
         [](SaveData& s, GameManager&, const GameServer&, int) { s.setrealtempvalue2(1); }, {},
         [](const SaveData& s, const Player& p) {
             // This page answers 2, the same number as the tier reached, where the grade step
             // above answers 1. The setup has put the skill at level 6 beforehand.
             verdictIs(s, 2);
             EXPECT_EQ(p.skills[0].tier, 2);
         }},
        // ----- shop
        {"ASingleDraw", "/gacha2.php", 11, "return", nullptr,
         [](SaveData& s, GameManager&, const GameServer&, int) {
             s.setrealtempvalue4(1);
             s.setrealtempvalue3(1);
         },
         {}, [](const SaveData& s, const Player& p) {
             verdictIs(s, 1);
             EXPECT_EQ(p.diamonds, 105000 - 100) << "spent once";
         }},
        {"TheLuckyBag", "/boddary3.php", 2, "return", nullptr, nullptr, {},
         [](const SaveData& s, const Player& p) {
             verdictIs(s, 1);
             // What the bag gives is not checked. The count of draws is enough to tell one
             // application from two.
             EXPECT_EQ(p.gacha.bagDraws, 1);
         }},
        {"TheGoldBuy", "/diause.php", 8, "return", nullptr,
         [](SaveData& s, GameManager&, const GameServer&, int) { s.setwhatsendtouchcnt(3); }, {},
         [](const SaveData& s, const Player& p) {
             verdictIs(s, 1);
             EXPECT_EQ(p.shop.goldBuys, 1);
         }},
        {"TheVideoDiamonds", "/diashop.php", 50, "return",
         [](GameServer& server, int user) { server.editPlayer(user, [](Player& p) { p.shop.videoDiamondsDay = 0; }); },
         [](SaveData& s, GameManager&, const GameServer&, int) { s.setpopuptouchcnt(1); }, {},
         [](const SaveData& s, const Player& p) {
             verdictIs(s, 1);
             EXPECT_EQ(p.diamonds, 105000 + 50) << "granted once";
         }},
        // The day's first video: 4 diamonds, paid on the device as on the server.
        {"TheDailyVideo", "/adsgift.php", 62, "return", nullptr,
         [](SaveData& s, GameManager& m, const GameServer&, int) {
             s.setpopuptouchcnt(1);
             m.dailyVideoCount = 0;
         },
         {},
         [](const SaveData& s, const Player& p) {
             verdictIs(s, 1);
             EXPECT_EQ(p.dailyVideo.taken, 1);
             // The reward is added on both sides separately, so both must stand at 105004. Had the
             // device also paid on the refused reply, it would be four ahead of the server.
             diamondsAgree(s, p);
         }},
        {"TheGearVideo", "/equip_ad2.php", 102, "returnvalue", nullptr,
         [](SaveData& s, GameManager&, const GameServer&, int) { s.setpopuptouchcnt(1); }, {},
         [](const SaveData& s, const Player& p) {
             verdictIs(s, 0);
             EXPECT_EQ(p.equipVideo.taken, 1);
         }},
        // The platform confirmed the road's coupon of 300 diamonds; its report grants them.
        {"TheCoupon", "/diashoporvel3.php", 67, "return",
         [](GameServer& server, int user) {
             // The platform knows a user by server number and user index together, so the coupon's
             // use is entered under the name that userOf builds from both.
             server.editWorld([user](gameserver::GameWorld& w) {
                 w.platform().coupons["WELCOME300"].usedBy.insert(
                     gameserver::PlatformGifts::userOf(w.options().serverNumber, user));
             });
         },
         [](SaveData& s, GameManager&, const GameServer&, int) { s.setpopuptouchcnt(10300); }, {},
         [](const SaveData& s, const Player& p) {
             verdictIs(s, 1);
             // The coupon's 300 diamonds go out as 10300 and the five mailed tickets further down
             // as 20005, both to the same path. Only the request codes, 67 and 64, keep the two
             // rows apart.
             EXPECT_EQ(p.diamonds, 105000 + 300) << "granted once";
         }},
        // A platform mail of 100 diamonds, granted on the device, reported.
        {"ThePlatformMailsDiamonds", "/csdia.php", 63, "return",
         [](GameServer& server, int user) {
             server.editWorld([user](gameserver::GameWorld& w) {
                 w.platform().mails[gameserver::PlatformGifts::userOf(w.options().serverNumber, user)].push_back(
                     {"road-gift-3", "d100", "Diamonds"});
             });
         },
         [](SaveData& s, GameManager&, const GameServer&, int) { s.setpopuptouchcnt(100); }, {},
         [](const SaveData& s, const Player& p) {
             // No verdict is compared in this row; the balance on the server and its match on the
             // device decide.
             EXPECT_EQ(p.diamonds, 105000 + 100) << "granted once";
             diamondsAgree(s, p);
         }},
        // A platform mail of five tickets, reported.
        {"ThePlatformMailsTickets", "/diashoporvel3.php", 64, "return",
         [](GameServer& server, int user) {
             server.editWorld([user](gameserver::GameWorld& w) {
                 w.platform().mails[gameserver::PlatformGifts::userOf(w.options().serverNumber, user)].push_back(
                     {"road-gift-2", "t5", "Tickets"});
             });
         },
         [](SaveData& s, GameManager&, const GameServer&, int) { s.setpopuptouchcnt(20005); }, {},
         [](const SaveData& s, const Player&) { verdictIs(s, 1); }},
        {"TheAttendance", "/chulsuc.php", 4, "return", nullptr, nullptr, {},
         [](const SaveData& s, const Player& p) {
             verdictIs(s, 1);
             // The day itself is not pinned: whatever differs from -1 counts as an attendance
             // entered.
             EXPECT_NE(p.attendanceDay, -1);
         }},
        // ----- mail, daily rewards, level pass, quests
        {"APostsDiamonds", "/postboxget2.php", 27, "return",
         [](GameServer& server, int user) {
             server.editPlayer(user, [](Player& p) {
                 p.mail.filled = true;
                 // The 6 and the 77 have to match claimedPostKind and the post index of the
                 // handoff, or the claim would name another post. The time lies 86400 seconds, one
                 // day, past the fixed clock, so the post has not run out.
                 p.mail.posts.push_back({6, 0, kServerNow + 86400, 77});
             });
         },
         [](SaveData& s, GameManager& m, const GameServer&, int) {
             s.setsendpostindex(77);
             m.claimedPostKind = 6;
         },
         {},
         [](const SaveData& s, const Player& p) {
             verdictIs(s, 1);
             EXPECT_EQ(p.diamonds, 105000 + 100) << "granted once";
             diamondsAgree(s, p);
         }},
        {"TheDailySeason", "/dailyrewardget.php", 123, "return", nullptr, nullptr, {},
         [](const SaveData& s, const Player&) { verdictIs(s, 1); }},
        {"TheLevelPassState", "/levelpassmyinfo.php", 143, "return", nullptr, nullptr, {},
         [](const SaveData& s, const Player&) { verdictIs(s, 1); }},
        // Every free row the player's level 80 reached, claimed at once.
        {"TheLevelPassClaim", "/levelpassget.php", 142, "return", nullptr,
         [](SaveData&, GameManager& m, const GameServer&, int) { m.levelPassSelectTag = 2000000; }, {143},
         [](const SaveData& s, const Player& p) {
             // Request 143 runs first so that the pass's state is loaded before the claim. A claim
             // of many rows can pay in several kinds at once, so four balances are compared rather
             // than one sum.
             verdictIs(s, 1);
             diamondsAgree(s, p);
             goldAgrees(s, p);
             ticketsAgree(s, p);
             EXPECT_EQ(s.getmysotangvalue(), p.sweepTickets);
         }},
        // The day's first draw of the first box: the draw quest's 100 diamonds.
        {"ADrawQuestsReward", "/quest3.php", 19, "return",
         [](GameServer& server, int user) {
             server.editPlayer(user, [](Player& p) {
                 // The quest is made ready and unclaimed at index 3. The handoff sends 4 for the
                 // same quest because the request counts from 1.
                 p.questValue[3] = 1;
                 p.questTaken[3] = 0;
             });
         },
         [](SaveData& s, GameManager&, const GameServer&, int) { s.setsendtouchcnt(4); }, {},
         [](const SaveData& s, const Player& p) {
             verdictIs(s, 1);
             EXPECT_EQ(p.diamonds, 105000 + 100) << "paid once";
         }},
        {"TheTutorialReward", "/tutorialbosang.php", 46, "return",
         [](GameServer& server, int user) { server.editPlayer(user, [](Player& p) { p.tutorialRewardTaken = false; }); },
         nullptr, {},
         [](const SaveData& s, const Player& p) {
             verdictIs(s, 1);
             EXPECT_TRUE(p.tutorialRewardTaken);
         }},
        // ----- tickets and the illusion trial
        {"AStagesTicket", "/ticketuse3.php", 98, "return", nullptr,
         [](SaveData& s, GameManager&, const GameServer&, int) {
             s.setsendticketcnt(1);
             s.setsendvalue1(101);
         },
         {22},
         [](const SaveData& s, const Player& p) {
             // The verdict is left out here because this page's verdict is the kind it echoes. The
             // two ticket balances show whether the use was booked the same on both sides.
             ticketsAgree(s, p);
             EXPECT_EQ(s.getmysotangvalue(), p.sweepTickets);
         }},
        {"TheIllusionEntry", "/illusion_enter4.php", 104, "return", nullptr, nullptr, {},
         [](const SaveData& s, const Player& p) {
             verdictIs(s, 0);
             diamondsAgree(s, p);
             // Slot 9 of the day's uses on the device is the counterpart of the server's count of
             // illusion entries.
             EXPECT_EQ(s.gettodaycontentsuse(9), p.illusion.entriesUsed);
             EXPECT_EQ(p.illusion.entriesUsed, 1) << "entered once";
         }},
        {"TheIllusionEnd", "/illusion_end2.php", 105, "return", nullptr,
         [](SaveData& s, GameManager&, const GameServer&, int) { s.setillusionStep(3); }, {104},
         [](const SaveData&, const Player& p) {
             // The end's answer is read from IllusionEndReply and not from the save's verdict. Its
             // three rows go with the step 3 handed over, and the run it closes was opened by
             // request 104.
             EXPECT_EQ(IllusionEndReply::verdict(), 0);
             EXPECT_EQ(IllusionEndReply::rows(), 3);
             EXPECT_FALSE(p.illusion.runOpen);
         }},
        // ----- arenas: a fight against Cobalt, its entry and its won end; the World's
        {"AnArenaFight", "/contentsuse7.php", 5, "return", nullptr,
         [](SaveData& s, GameManager&, const GameServer& server, int) {
             s.setsendvalue1(1);
             s.setsendvalue2(3);
             s.setsendvalue3(rivalIndex(server, 2));
         },
         {},
         [](const SaveData& s, const Player& p) {
             verdictIs(s, 1);
             // The entry leaves the fight open and the end row below expects it closed; together
             // they pin both halves of one fight.
             EXPECT_TRUE(p.arena.fight[0].open);
         }},
        {"AnArenaEnd", "/drahellvspureend3.php", 9, "return", nullptr,
         [](SaveData& s, GameManager&, const GameServer& server, int) {
             // These are the same three values as in the entry row, because this one handoff also
             // feeds request 5, which opens the fight. If they differed, the end would report a
             // fight that was not entered.
             s.setsendvalue1(1);
             s.setsendvalue2(3);
             s.setsendvalue3(rivalIndex(server, 2));
             s.setsenddrahellcode(3);
             s.setdrahellnowvalue(0);
         },
         {5, 98},
         [](const SaveData& s, const Player& p) {
             verdictIs(s, 1);
             EXPECT_FALSE(p.arena.fight[0].open);
         }},
        {"AWorldFight", "/worldcontentuse.php", 128, "return", nullptr,
         [](SaveData& s, GameManager& m, const GameServer& server, int) {
             m.worldPendingFight = 0;
             s.setsendvalue1(102);
             s.setsendvalue2(1);
             s.setsendvalue3(rivalIndex(server, 1));
         },
         {},
         [](const SaveData& s, const Player& p) {
             verdictIs(s, 1);
             // One ticket off a start of five; a second application would leave 3.
             EXPECT_EQ(p.arena.worldTickets[1], 4) << "one ticket spent";
         }},
        {"AWorldEnd", "/worldvsend2.php", 134, "return", nullptr,
         [](SaveData& s, GameManager& m, const GameServer& server, int) {
             m.worldPendingFight = 0;
             s.setsendvalue1(102);
             s.setsendvalue2(1);
             s.setsendvalue3(rivalIndex(server, 1));
             s.setwhatrankcnt(2);
             // Row 12 carries the fight's result next to the opponent's index, so the rival here
             // has to be the one named in setsendvalue3 above.
             s.setsendvspuregear(12, 0, 1);
             s.setsendvspuregear(12, 1, rivalIndex(server, 1));
             s.setgameovercnt(1);
             s.setLoseRecodeIndex(0);
         },
         {128},
         [](const SaveData& s, const Player&) { verdictIs(s, 1); }},
        {"AWorldTicketBuy", "/worldbuytiket2.php", 135, "return",
         [](GameServer& server, int user) {
             server.editPlayer(user, [](Player& p) {
                 // The emptied tickets are stamped with the current day. Under another day the
                 // count would not stand for today, and the purchase would not start from zero.
                 p.arena.day = gameserver::GameRules::dayOf(kServerNow);
                 p.arena.worldTickets[1] = 0;
             });
         },
         [](SaveData& s, GameManager&, const GameServer&, int) { s.setwhatrankcnt(2); }, {},
         [](const SaveData& s, const Player& p) {
             verdictIs(s, 1);
             diamondsAgree(s, p);
             EXPECT_EQ(p.diamonds, 105000 - 30) << "bought once";
         }},
        // ----- guilds: one founded, a donation, the shop, the mark; the world guild war
        {"TheFounding", "/guildmake.php", 77, "return",
         [](GameServer& server, int user) {
             server.editGuilds([user](gameserver::GuildState& state) {
                 for (auto& [index, guild] : state.guilds) {
                     // Membership is held twice, in the guild's member list and in the player's
                     // guildIndex. Both are cleared, because with either left over the player
                     // would still count as a member on one side.
                     std::erase_if(guild.members, [user](const gameserver::GuildMember& m) { return m.userIndex == user; });
                 }
             });
             server.editPlayer(user, [](Player& p) { p.guildIndex = 0; });
         },
         [](SaveData& s, GameManager& m, const GameServer&, int) {
             m.selectedName = "Ember";
             // The device starts without a guild as well, so an index other than 0 afterwards must
             // have come with the answer.
             s.setserverGuildIndex(0);
         },
         {},
         [](const SaveData& s, const Player& p) {
             verdictIs(s, 55);
             EXPECT_EQ(p.diamonds, 105000 - 999) << "founded once";
             EXPECT_NE(s.getserverGuildIndex(), 0);
         }},
        {"AGoldDonation", "/guild_donationgold.php", 96, "returnvalue", nullptr,
         [](SaveData&, GameManager& m, const GameServer&, int) {
             // For this page guildSelectIndex is the amount of gold, 1000, while the guild shop
             // below uses the same field for the article chosen.
             m.guildSelectIndex = 1000;
             m.guildSecondArg = 1;
         },
         {},
         [](const SaveData& s, const Player& p) {
             // The donation and the guild shop leave their answer in guildReplyValue of the game
             // manager, so the save's verdict is not looked at.
             EXPECT_EQ(gm().guildReplyValue, 0);
             goldAgrees(s, p);
             EXPECT_DOUBLE_EQ(p.gold, 1000000.0 - 1000.0) << "given once";
         }},
        // Five stamina tickets for ten donation points.
        {"TheGuildShop", "/guild_usershop2.php", 97, "returnvalue",
         [](GameServer& server, int user) {
             // With 25 points the player could pay the ten twice, so a double purchase would go
             // through and show as 5 instead of 15.
             server.editGuilds([user](gameserver::GuildState& state) { state.donors[user].points = 25; });
         },
         [](SaveData&, GameManager& m, const GameServer&, int) { m.guildSelectIndex = 3; }, {},
         [](const SaveData& s, const Player&) {
             EXPECT_EQ(gm().guildReplyValue, 0);
             EXPECT_EQ(s.getMyDonationPointValue(), 15) << "bought once";
         }},
        {"TheGuildMark", "/guildmarkchange.php", 89, "return", masterOfHearth,
         [](SaveData&, GameManager& m, const GameServer&, int) { m.guildPendingAction = 7; }, {},
         [](const SaveData& s, const Player& p) {
             EXPECT_EQ(p.diamonds, 105000 - 300) << "changed once";
             diamondsAgree(s, p);
         }},
        {"TheDollsKind", "/worldguilddollchange.php", 154, "return", masterOfHearth,
         [](SaveData&, GameManager& m, const GameServer&, int) { m.dollChoice = 9; }, {},
         [](const SaveData& s, const Player&) { verdictIs(s, 1); }},
        {"TheDollsName", "/worldguilddollname.php", 155, "return", masterOfHearth,
         [](SaveData&, GameManager&, const GameServer&, int) {
             // The new name travels through the settings store. The nickname row uses the same
             // key, so each of the two writes its own name in its handoff.
             engine::SettingsStore::getInstance().setString("savlastidchange", "Owl");
         },
         {},
         [](const SaveData& s, const Player& p) {
             verdictIs(s, 1);
             diamondsAgree(s, p);
         }},
        {"TheDollsDonation", "/worldguilddolldonation.php", 157, "return", nullptr,
         [](SaveData&, GameManager& m, const GameServer&, int) { m.guildSelectIndex = 30000; }, {},
         [](const SaveData& s, const Player& p) {
             verdictIs(s, 1);
             goldAgrees(s, p);
             EXPECT_DOUBLE_EQ(p.gold, 1000000.0 - 30000.0) << "given once";
         }},
        // The doll's attack a level up from what the donation put in its pool.
        {"TheDollsUpgrade", "/worldguilddollupgrade.php", 156, "return", masterOfHearth,
         [](SaveData&, GameManager& m, const GameServer&, int) {
             // One handoff serves two requests: 157 donates the 30000 first and fills the doll's
             // pool, and the upgrade then draws on it for the attack.
             m.guildSelectIndex = 30000;
             m.guildSecondArg = 1;
         },
         {157},
         [](const SaveData& s, const Player&) {
             verdictIs(s, 1);
             EXPECT_EQ(gm().dollAttackLevel, 2);
         }},
        {"TheWarsMatching", "/wroldguildmatching.php", 161, "return", nullptr, nullptr, {},
         [](const SaveData& s, const Player&) { verdictIs(s, 1); }},
        {"TheWarsStart", "/wroldguildstart.php", 162, "return", nullptr, nullptr, {161},
         [](const SaveData& s, const Player&) { verdictIs(s, 1); }},
        {"TheWarsEnd", "/wroldguildend.php", 163, "return", nullptr,
         [](SaveData& s, GameManager& m, const GameServer&, int) {
             // The result is handed over before matching and start have run, so these fields have
             // to survive requests 161 and 162 until the end reads them.
             m.worldGuildOpponentDollHp = 1000;
             m.worldGuildState = 5;
             s.setgameovercnt(1);
         },
         {161, 162},
         [](const SaveData& s, const Player&) {
             verdictIs(s, 1);
             // A won battle brings 30 points; booked twice it would show 60.
             EXPECT_EQ(gm().worldGuildPoint, 30) << "booked once";
         }},
        // Three stamina tickets for the thirty points the won battle brought.
        {"TheWarsShop", "/wroldguildshop.php", 164, "return", nullptr,
         [](SaveData& s, GameManager& m, const GameServer&, int) {
             m.worldGuildOpponentDollHp = 1000;
             m.worldGuildState = 5;
             s.setgameovercnt(1);
             // The first three values win the battle in request 163, and this one picks the
             // article for the shop request that follows.
             m.guildSelectIndex = 1;
         },
         {161, 162, 163},
         [](const SaveData& s, const Player& p) {
             verdictIs(s, 1);
             // The article costs exactly the 30 points won, so 0 shows that the win was booked
             // once and spent once.
             EXPECT_EQ(gm().worldGuildPoint, 0) << "bought once";
             ticketsAgree(s, p);
         }},
        // ----- the account: the nickname changed for 300 diamonds
        {"TheNicknameChange", "/uservalue.php", 45, "return", nullptr,
         [](SaveData& s, GameManager&, const GameServer&, int) {
             s.setsenduservaluecnt(9);
             engine::SettingsStore::getInstance().setString("savlastidchange", "Ranger");
         },
         {},
         [](const SaveData& s, const Player& p) {
             // A changed name answers 55, as the founding of a guild does, not 1.
             verdictIs(s, 55);
             EXPECT_EQ(p.nickname, "Ranger");
             EXPECT_EQ(p.diamonds, 105000 - 300) << "changed once";
         }},
    };
    return all;
}

// Holds its own copy of the row, so a case does not depend on the table staying where it is.
struct RefusedCase {
    Page page;
    Spoil how;
};

// GoogleTest finds this by its name and argument types when it prints a parameter. Without it a
// failing case would be shown as raw bytes, since a page is mostly function objects.
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.page.name << ", " << HostileMode::name(c.how); }

// Each case gets a loopback server with a hostile mode that has no rule yet, the road's player
// booted on the device, and a screen that counts its answers and reload popups. A row's
// preparations therefore run against an unspoiled server until the test adds its rule.
class RefusedReplies : public LoopbackTown, public ::testing::WithParamInterface<RefusedCase> {
protected:
    RefusedReplies()
        : LoopbackTown(94, kServerNow, {"battle"}, Json::Value(Json::objectValue), std::make_shared<HostileMode>()) {}

    void SetUp() override {
        // The base comes first because it brings up the server that is edited next. The player is
        // planted before the boot so that the account found for the key is the prepared one, and
        // the user index is known only after the boot.
        LoopbackTown::SetUp();
        server.editWorld([](gameserver::GameWorld& world) { gameserver::RoadPlayerSeed::plant(world, kDevice); });
        // A fatal failure here makes GoogleTest skip the test body, so the body never runs with
        // user at 0 or without a screen. TearDown still runs.
        ASSERT_TRUE(bootAccount(kDevice));
        user = save.getrecaccessindex();
        screen = RunnerTestScreen::create();
        boot->addChild(screen);
    }

    void TearDown() override {
        GameManager& m = gm();
        // The game manager is shared by all cases in the process, so the fields that rows and
        // replies write are put back to empty. A new row that hands over another of its fields
        // needs a line here, or its value reaches the next case.
        m.guildSelectIndex = m.guildSecondArg = m.guildPendingAction = 0;
        m.selectedGearUid = 0;
        m.worldGuildState = 0;
        m.worldGuildOpponentDollHp = 0;
        m.worldGuildPoint = 0;
        m.dollChoice = 0;
        m.dollAttackLevel = 0;
        m.levelPassSelectTag = 0;
        m.claimedPostKind = 0;
        m.worldPendingFight = 0;
        m.dailyVideoCount = 0;
        // These three are not set by a handoff. They are cleared so that a state left standing by
        // a video or shop request cannot carry over.
        m.videoRequestBusy = 0;
        m.purchaseInProgress = 0;
        m.storePurchaseSending = 0;
        m.selectedName.clear();
        m.guildReplyValue = 0;
        LoopbackTown::TearDown();
    }

    // The code run as a screen runs it, until its answer is taken (or the frames run out).
    bool runToItsAnswer(int code) {
        // The count is taken before the start, so an answer that arrives at once is still seen as
        // new. If no answer comes within 1200 frames the result is false, and the callers stop the
        // test on it.
        const int before = screen->completions;
        screen->start(code, 1);
        return frameUntil([&] { return screen->completions > before; }, 1200);
    }

    int user = 0;
    // Made anew in SetUp and hung under boot; the fixture does not delete it.
    RunnerTestScreen* screen = nullptr;
};

// Prepares the server and the device, runs the earlier requests, spoils one reply and runs the
// page itself. It then checks three things in turn: how often the server applied the page, whether
// both sides agree, and whether a second boot changes anything.
TEST_P(RefusedReplies, AreSentAgainAppliedOnceAndTheDeviceHoldsWhatTheServerHolds) {
    const Page& c = GetParam().page;
    if (c.setUp) c.setUp(server, user);
    // An assertion in a helper ends only the helper, so a failed setUp has to be asked for here
    // before the case goes on.
    ASSERT_FALSE(HasFatalFailure());
    if (c.handoff) c.handoff(save, gm(), server, user);
    // These run before the rule is added. Their replies arrive whole, and the single spoiling is
    // left for the page under test.
    for (const int code : c.before) ASSERT_TRUE(runToItsAnswer(code)) << "request " << code << " first";

    SpoilRule rule;
    rule.path = c.path;
    rule.how = GetParam().how;
    // The key matters for the spoiling that takes out a member and is set in both cases. It
    // differs between pages, return on some and returnvalue on others, so it comes from the row.
    rule.key = c.verdictKey;
    // One spoiling only: the first sending is hit and the next one gets a whole reply. With more,
    // the re-send would be spoiled too.
    rule.times = 1;
    hostileMode->add(rule);
    // Marks the end of the log so far. The boot and the earlier requests lie before it and are
    // left out of the counts.
    const std::size_t from = server.requests().size();
    ASSERT_TRUE(runToItsAnswer(c.code));
    // The screen may be done while other requests are still under way. They are given up to 300
    // frames to finish so that the log is complete before it is counted.
    frameUntil([] { return engine::HttpClient::getInstance().pendingRequests() == 0; }, 300);

    // Proves that the rule took hold. Without this a path that never matched would pass as a page
    // that needed no second sending.
    EXPECT_EQ(hostileMode->spoiled(), 1);
    EXPECT_EQ(screen->reloadPopups, 0);
    // The page was applied once, its spoiled answer to the first sending: every other sending of
    // it (the re-send of the refused reply) was answered as that one.
    const auto sendings = [&] {
        // Counts the log again on each call from the same starting point, so the call after the
        // restart covers everything since the page was first sent. A sending the server marked as
        // a repeat was answered from the first; the others count as applied.
        int applied = 0;
        int repeated = 0;
        const auto requests = server.requests();
        for (std::size_t i = from; i < requests.size(); ++i) {
            if (requests[i].path != c.path) continue;
            EXPECT_EQ(requests[i].status, 200);
            EXPECT_EQ(requests[i].refusal, "") << "the page refused what the case hands it";
            (requests[i].repeat ? repeated : applied) += 1;
        }
        return std::make_pair(applied, repeated);
    };
    // An empty array is no answer; a reply without its verdict key may still be a whole one (the
    // ticket use's verdict is the kind it echoes), which is then taken at once.
    const auto [applied, repeated] = sendings();
    EXPECT_EQ(applied, 1);
    if (GetParam().how == Spoil::EmptyArray) {
        EXPECT_EQ(repeated, 1) << "the refused reply is sent again";
    } else {
        // Both 0 and 1 are right here: 0 when the reply was still whole enough to be taken, 1 when
        // it was refused and sent again.
        EXPECT_LE(repeated, 1);
    }
    c.agrees(save, *server.player(user));

    // A restart: the device loads the account again, and nothing is applied again.
    save.setmydiavalue(-1);
    // Neither balance can be -1 on the server, so the comparison after the boot holds only if the
    // boot wrote both values anew.
    save.setmygoldvalue(-1.0);
    ASSERT_TRUE(bootAccount(kDevice));
    const Player stored = *server.player(user);
    // The whole pair has to stay as it was. After a refused empty array it is (1, 1) before and
    // after; a re-send at the boot would make it (1, 2), and a second application (2, 1).
    EXPECT_EQ(sendings(), std::make_pair(1, repeated)) << "applied again by the restart";
    EXPECT_EQ(save.getmydiavalue(), stored.diamonds);
    EXPECT_DOUBLE_EQ(save.getmygoldvalue(), stored.gold);
}

// Each row becomes two cases, one for each way of spoiling, so a page added to the table is tested
// both ways without further work.
std::vector<RefusedCase> cases() {
    std::vector<RefusedCase> out;
    for (const Page& page : pages()) {
        out.push_back({page, Spoil::EmptyArray});
        out.push_back({page, Spoil::WithoutKey});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Spendings, RefusedReplies, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) {
                             // GoogleTest wants names that are unique and made of letters and
                             // digits, so page names carry no spaces and the ending tells the two
                             // cases of a row apart, as in TheEquipAsAnEmptyArray and
                             // TheEquipWithoutItsVerdict.
                             return std::string(info.param.page.name) +
                                    (info.param.how == Spoil::EmptyArray ? "AsAnEmptyArray" : "WithoutItsVerdict");
                         });

}  // namespace
