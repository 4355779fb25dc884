// The two arenas in both towns on both window widths: what each button asks of the server and
// what it hands over, and the title and captions of each.
#include <functional>

#include "ArenaTestFixture.h"

using namespace arena_test;

namespace {

// One combination of arena, town and window width. The name is used only in the trace, so a
// failure inside the loops tells which combination it came from.
struct Variant {
    const char* name;
    Arena arena;
    Mode mode;
    float width;
};

// One button press and what must follow from it. `before` and `check` may be null and are tested
// before the call; `page` and `body` are called for every press, so each row must set both.
struct Press {
    const char* name;
    float x, y;
    // What the arena holds before the press.
    std::function<void(ArenaTest&, const Variant&)> before;
    // The page it sends to and the body of what it sends (the part after the head).
    std::function<std::string(const Variant&)> page;
    // Compared whole with the last body sent to the page, so the order of the parameters counts as
    // well as their values.
    std::function<std::string(const Variant&)> body;
    // The hand-off values it put.
    std::function<void(ArenaTest&, const Variant&)> check;
};

bool world(const Variant& v) { return v.mode == Mode::World; }
// The number most bodies carry for the arena. Some pages use other codes: a cross-server fight
// sends 101 or 102, a local sheet 6, and the local ranking and entry purchase 4 or 5.
int arenaNumber(const Variant& v) { return v.arena == Arena::Vs ? 1 : 2; }
std::string number(const Variant& v) { return std::to_string(arenaNumber(v)); }

class ArenaVariants : public ArenaTest {
protected:
    // Sets the player, window and town again for each pass. It has to run before `open`, since all
    // passes share one fixture and a press such as BuyAnEntry leaves its tickets at 0.
    void enter(const Variant& v) {
        resetPlayer();
        openWindow(v.width);
        gm()->lobbyMode = world(v) ? 1 : 0;
        // The index that Refresh must send back as `user_index=77`.
        save.setrecaccessindex(77);
        answer("wolrdbattlecheck", R"([{"return":1,"sangde_server":0,"sangde_index":0}])");
        gm()->worldVsTicket = 3;
        gm()->worldPureTicket = 3;
        gm()->worldVsTicketBuy = 5;
        gm()->worldPureTicketBuy = 5;
    }
};

// Every arena, town and width once, 2 x 2 x 2 = 8 rows. All three tests below walk this table, so
// a new row is run by each of them.
const Variant kVariants[] = {
    {"VsLocal1280", Arena::Vs, Mode::Local, 1280.f},    {"VsWorld1280", Arena::Vs, Mode::World, 1280.f},
    {"PureLocal1280", Arena::Pure, Mode::Local, 1280.f}, {"PureWorld1280", Arena::Pure, Mode::World, 1280.f},
    {"VsLocal1520", Arena::Vs, Mode::Local, 1520.f},    {"VsWorld1520", Arena::Vs, Mode::World, 1520.f},
    {"PureLocal1520", Arena::Pure, Mode::Local, 1520.f}, {"PureWorld1520", Arena::Pure, Mode::World, 1520.f},
};

TEST_F(ArenaVariants, EachButtonAsksWhatItsArenaAndTownAsk) {
    const Press presses[] = {
        {"FightTheSecondOpponent", 1150.f, 337.f, nullptr,
         [](const Variant& v) { return world(v) ? "worldcontentuse" : "contentsuse7"; },
         [](const Variant& v) {
             // For example, VsWorld expects `code=101&sangde_server=5&sangde_index=1002&revs=0`
             // and PureLocal `code=2&startrank=39&sangde_index=1002`.
             return world(v) ? std::string("code=") + (v.arena == Arena::Vs ? "101" : "102") +
                                   "&sangde_server=5&sangde_index=1002&revs=0"
                             : "code=" + number(v) + "&startrank=39&sangde_index=1002";
         },
         [](ArenaTest& t, const Variant& v) {
             EXPECT_EQ(t.save.gettempranklv(), 32);
             if (world(v)) {
                 EXPECT_EQ(t.gm()->worldTargetServer, 5);
             }
         }},
        {"SheetOfTheSecondOpponent", 725.f, 410.f, nullptr,
         [](const Variant& v) { return world(v) ? "worldcontentuse" : "contentsuse7"; },
         [](const Variant& v) {
             // The sheet shares its page with the fight, so the code tells them apart: across
             // servers 1 or 2 in place of 101 or 102, locally 6 for both arenas.
             return world(v) ? "code=" + number(v) + "&sangde_server=5&sangde_index=1002&revs=0"
                             : std::string("code=6&startrank=0&sangde_index=1002");
         },
         [](ArenaTest& t, const Variant& v) {
             // The name, rank and level handed over here are values the player sheet shows or
             // computes from; its own tests store the same ones before opening it.
             EXPECT_EQ(engine::SettingsStore::getInstance().getString("savrankinfor"), "Briar");
             EXPECT_EQ(t.save.getrankvalue(), 39);
             EXPECT_EQ(t.save.gettempranklv(), 32);
             if (world(v)) {
                 EXPECT_EQ(t.gm()->worldTargetServer, 5);
             }
         }},
        {"Refresh", 930.f, 60.f, nullptr,
         [](const Variant& v) { return world(v) ? "worldvspurerefresh" : "vspurerefresh2"; },
         [](const Variant& v) { return "user_index=77&code=" + number(v); },
         [](ArenaTest& t, const Variant& v) { EXPECT_EQ(t.save.getvspuretouchcnt(), arenaNumber(v)); }},
        {"BuyAnEntry", 930.f, 60.f,
         [](ArenaTest& t, const Variant&) {
             // VIP level 1 may buy one local entry; the cross-server arena has five a day.
             t.save.setmyvippoint(2000);
             // Clears the counts of both arenas and both towns, so one hook serves every variant.
             // Refresh presses the same point with the tickets `enter` gave, and there the press
             // refreshes.
             t.save.settodaycontentsuse(CONTENTS_ARENA, 0);
             t.save.settodaycontentsuse(CONTENTS_PURE_ARENA, 0);
             t.gm()->worldVsTicket = 0;
             t.gm()->worldPureTicket = 0;
         },
         [](const Variant& v) { return world(v) ? "worldbuytiket2" : "diause"; },
         [](const Variant& v) {
             // The explicit std::string is needed: a literal plus the chosen "4" or "5" would add
             // two pointers and not compile.
             return world(v) ? "code=" + number(v) : std::string("code=") + (v.arena == Arena::Vs ? "4" : "5");
         },
         nullptr},
        {"Ranking", 685.f, 60.f, nullptr, [](const Variant& v) { return world(v) ? "worldrank" : "rank"; },
         [](const Variant& v) {
             return world(v) ? "code=" + number(v) : std::string("code=") + (v.arena == Arena::Vs ? "4" : "5");
         },
         [](ArenaTest& t, const Variant& v) {
             EXPECT_EQ(t.save.getwhatrankcnt(), arenaNumber(v));
             // 4 or 5 in both towns, although the cross-server body sends 1 or 2.
             EXPECT_EQ(t.save.getsendrankcnt(), v.arena == Arena::Vs ? 4 : 5);
         }},
        {"Records", 656.f, 690.f, nullptr,
         [](const Variant& v) { return world(v) ? "worldloserecord" : "loserecordtouch2"; },
         [](const Variant& v) { return "vspure=" + number(v); },
         [](ArenaTest& t, const Variant& v) {
             // The arena hands its rank to the record list; the pure arena does not.
             if (!world(v)) {
                 EXPECT_EQ(t.save.getrealtempvalue3(), v.arena == Arena::Vs ? 40 : -1);
             }
         }},
    };
    for (const Variant& v : kVariants) {
        for (const Press& p : presses) {
            SCOPED_TRACE(std::string(v.name) + " " + p.name);
            enter(v);
            // A marker put in before the arena opens: if it is still -1 at the Records check,
            // nothing has written a rank over it.
            save.setrealtempvalue3(-1);
            if (p.before) p.before(*this, v);
            ArenaScreen* arena = open(v.arena, true, 3);
            // A failed ASSERT leaves the whole test, so the remaining variants are not run; the
            // EXPECT checks let the loop go on.
            ASSERT_NE(arena, nullptr);
            EXPECT_EQ(sent("wolrdbattlecheck"), world(v) ? 1u : 0u) << "the cross-server fight check on entry";
            EXPECT_TRUE(finishWaits());
            // Drops what opening the arena sent, once its waits are over, so that the counts below
            // belong to the press alone.
            http->clearRequests();
            tap(p.x, p.y);
            h().step(2);
            const std::string path = p.page(v);
            EXPECT_EQ(sent(path), 1u) << path;
            EXPECT_EQ(lastBody(path), p.body(v));
            // A local refresh re-reads the tickets as well.
            const std::size_t more = std::string(p.name) == "Refresh" && !world(v) ? sent("ticketallvalue") : 0u;
            // The total is the page checked above plus `more`, which is 0 except on a local
            // refresh; a request to any other page breaks the equality.
            EXPECT_EQ(http->requests().size(), 1u + more) << "nothing else is sent";
            if (p.check) p.check(*this, v);
        }
    }
}

TEST_F(ArenaVariants, TheBackButtonPopsAPushedArenaInEveryTown) {
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        enter(v);
        open(v.arena, true, 3);
        EXPECT_TRUE(finishWaits());
        // Cleared so that the empty list at the end shows that going back sends nothing.
        http->clearRequests();
        tap(80.f, 680.f);
        h().step();
        EXPECT_EQ(h().scene(), town);
        EXPECT_EQ(save.getmainvaluenew(), 99) << "the town redraws its numbers";
        EXPECT_TRUE(http->requests().empty());
    }
}

TEST_F(ArenaVariants, TitlesAndCaptionsOfEachArenaAndTown) {
    struct Texts {
        const char* title;
        const char* caption;  // beside the best rank and above each opponent's power
        const char* secondRow;
    };
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        enter(v);
        ArenaScreen* arena = open(v.arena, true, 3);
        ASSERT_NE(arena, nullptr);
        // The opponents' cards are not there at once, and the label counts below include their
        // captions.
        stepUntilCardsMade(arena);
        const bool vs = v.arena == Arena::Vs;
        // Five skills at grade 1 without runes: 5 x 100 of skill power.
        const Texts t = !world(v) ? Texts{vs ? "Arena" : "Pure Arena", "Best rank", vs ? "500" : "No skills"}
                                  : Texts{vs ? "World Arena" : "World Pure Arena", vs ? "World score" : "World pure score",
                                          vs ? "500" : "No skills"};
        EXPECT_EQ(arena->titleLabel->getString(), t.title);
        // Across servers the caption stands once beside the best rank and on three cards, 1 + 3 =
        // 4, leaving "Power" once. Locally it is the reverse, so the two counts add up to 5 in
        // either town.
        EXPECT_EQ(engine::testkit::findLabelsContaining(h(), t.caption).size(), world(v) ? 4u : 1u);
        EXPECT_EQ(engine::testkit::findLabelsContaining(h(), "Power").size(), world(v) ? 1u : 4u);
        EXPECT_EQ(arena->mySkillPowerLabel->getString(), t.secondRow);
        for (const char* shared : {"Rank", "Skill power", "Ranking", "Fight", "Records"}) {
            EXPECT_NE(engine::testkit::findLabel(h(), shared), nullptr) << shared;
        }
        // The scene stands at the wide-screen offset; the help button 5 points after the title.
        EXPECT_EQ(arena->getPosition(), engine::Vec2(offset(), 0.f));
        // Measured inside the scene, which carries the offset itself, so the sum is the same on
        // both widths: a title 100 wide puts the button at 263.
        EXPECT_FLOAT_EQ(arena->helpButton->getPositionX(), arena->titleLabel->getContentSize().width + 163.f);
    }
}

}  // namespace
