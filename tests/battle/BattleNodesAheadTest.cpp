// The battle's nodes made while the loading overlay shows: a battle built from them draws and
// fights frame for frame as one that made every node on its own frame, it takes what matches its
// asks, and what no battle takes goes with the overlay.
#include <chrono>
#include <sstream>
#include <thread>
#include <utility>
#include <string>
#include <vector>

#include "HudTestFixture.h"
#include "battle/BattleNodesAhead.h"
#include "battle/LoadingPopup.h"
#include "battle/SkillButtonPopup.h"
#include "engine/director/Director.h"
#include "engine/resources/TextureCache.h"
#include "support/DrawnFrame.h"

using namespace hud_test;

namespace {

// Enough overlay frames to make every ask of a battle.
constexpr int kOverlayFrames = 40;
// From the black opening into the fight.
constexpr int kFramesCompared = 150;

class NodesAhead : public HudTest {
protected:
    // What the battle drew on each frame and where the fight stands at the end.
    struct Run {
        std::vector<std::string> frames;
        std::string fight;
    };

    std::string drawn() const { return drawnFrame(*harness); }

    void entryScreen() {
        entry = engine::Scene::create();
        harness->run(entry);
        harness->step();
    }

    // The battle from the shared state, played for a while.
    Run play(BATTLE_TYPE type) {
        harness->run(BattleScene::createScene(type));
        Run run;
        for (int frame = 0; frame < kFramesCompared; ++frame) {
            run.frames.push_back(drawn());
            harness->step();
        }
        BattleScene* b = battle();
        if (b) {
            std::ostringstream out;
            out << b->hp[0] << ' ' << b->hp[1] << ' ' << savedata.getfightcnt() << ' ' << savedata.getanimationcnt1()
                << ' ' << savedata.getanimationcnt2() << ' ' << b->motionstate << ' ' << b->wavecount;
            run.fight = out.str();
        }
        entryScreen();
        return run;
    }

    void prepare(int background) {
        sharedState();
        savedata.setloadingbackgroundcnt(background);
        savedata.setloadingmonstercnt(0);
    }

    // The overlay over the entry screen for a few frames, as before a battle.
    LoadingPopup* overlay() {
        LoadingPopup* popup = LoadingPopup::create();
        entry->addChild(popup, 99999);
        harness->step(kOverlayFrames);
        return popup;
    }

    engine::Scene* entry = nullptr;
};

TEST_F(NodesAhead, ABattleBuiltFromMadeNodesDrawsAndFightsAsOneBuiltOnItsOwnFrame) {
    struct Case {
        const char* what;
        BATTLE_TYPE before;  // the battle whose asks the overlay makes
        BATTLE_TYPE type;    // the battle that follows the overlay
        int background;
        bool takesAll;
    };
    const Case rows[] = {
        {"campaign stage after one", BATTLE_TYPE_STAGE, BATTLE_TYPE_STAGE, 2, true},
        {"cave after one", BATTLE_TYPE_CAVE, BATTLE_TYPE_CAVE, 7, true},
        {"arena after one", BATTLE_TYPE_ARENA, BATTLE_TYPE_ARENA, 12, true},
        {"dragon raid after one", BATTLE_TYPE_DRAGONRAID, BATTLE_TYPE_DRAGONRAID, 8, true},
        {"guild tower after one", BATTLE_TYPE_TOWERDEFENCE, BATTLE_TYPE_TOWERDEFENCE, 0, true},
        {"arena after a campaign stage", BATTLE_TYPE_STAGE, BATTLE_TYPE_ARENA, 12, false},
        {"dragon raid after an arena", BATTLE_TYPE_ARENA, BATTLE_TYPE_DRAGONRAID, 8, false},
    };
    for (const Case& r : rows) {
        SCOPED_TRACE(r.what);
        entryScreen();
        prepare(r.background);
        play(r.before);

        prepare(r.background);
        const Run own = play(r.type);
        ASSERT_FALSE(own.fight.empty());

        prepare(r.before == r.type ? r.background : 0);
        play(r.before);
        prepare(r.background);
        overlay();
        const std::size_t asked = BattleNodesAhead::lastBuildAsks();
        EXPECT_EQ(BattleNodesAhead::madeWaiting(), asked) << "every ask made while the overlay shows";
        const Run ahead = play(r.type);

        EXPECT_GT(BattleNodesAhead::lastBuildTaken(), 10u);
        if (r.takesAll) {
            EXPECT_EQ(BattleNodesAhead::lastBuildTaken(), BattleNodesAhead::lastBuildAsks());
        } else {
            EXPECT_LT(BattleNodesAhead::lastBuildTaken(), BattleNodesAhead::lastBuildAsks());
        }
        EXPECT_EQ(BattleNodesAhead::madeWaiting(), 0u) << "what was not taken went with the overlay";
        ASSERT_EQ(ahead.frames.size(), own.frames.size());
        for (std::size_t f = 0; f < own.frames.size(); ++f) {
            ASSERT_EQ(ahead.frames[f], own.frames[f]) << "frame " << f;
        }
        EXPECT_EQ(ahead.fight, own.fight);
    }
}

// The first battle of a process has no earlier build to follow: the overlay before it makes the
// seven fighter bodies every battle asks for and the pictures every HUD asks for, a few a frame
// after its first frames, and the battle takes them and draws and fights as one that made them
// on its own frame.
TEST_F(NodesAhead, TheFirstBattleTakesTheBodiesAndHudPicturesMadeOnItsOverlay) {
    const std::size_t guessed = 7 + SkillButtonPopup::picturesOfEveryHud().size();
    ASSERT_EQ(guessed, 7u + 38u);
    const std::pair<BATTLE_TYPE, int> rows[] = {{BATTLE_TYPE_STAGE, 2}, {BATTLE_TYPE_ARENA, 12}, {BATTLE_TYPE_CAVE, 7}};
    for (const auto& [type, background] : rows) {
        SCOPED_TRACE(testing::Message() << "battle type " << type);
        BattleNodesAhead::reset();
        entryScreen();
        prepare(background);
        const Run own = play(type);
        ASSERT_FALSE(own.fight.empty());

        BattleNodesAhead::reset();
        prepare(background);
        // The overlay's first frames finish its own pictures; then two bodies or six pictures
        // a frame: the 7 bodies by the fourth frame of making, 45 nodes by its tenth.
        entry->addChild(LoadingPopup::create(), 99999);
        std::size_t before = 0;
        for (int frame = 1; frame <= 12; ++frame) {
            harness->step();
            const std::size_t now = BattleNodesAhead::madeWaiting();
            if (frame <= 2) {
                EXPECT_EQ(now, 0u) << "frame " << frame;
            }
            EXPECT_LE(now - before, now <= 7 ? 2u : 6u) << "frame " << frame;
            if (frame == 5) {
                EXPECT_EQ(now, 6u) << "the bodies, two a frame";
            }
            before = now;
        }
        EXPECT_EQ(BattleNodesAhead::madeWaiting(), guessed);
        const Run ahead = play(type);
        EXPECT_EQ(BattleNodesAhead::lastBuildTaken(), guessed);
        EXPECT_GT(BattleNodesAhead::lastBuildAsks(), 40u);
        EXPECT_EQ(BattleNodesAhead::madeWaiting(), 0u);
        ASSERT_EQ(ahead.frames.size(), own.frames.size());
        for (std::size_t f = 0; f < own.frames.size(); ++f) {
            ASSERT_EQ(ahead.frames[f], own.frames[f]) << "frame " << f;
        }
        EXPECT_EQ(ahead.fight, own.fight);
    }
}

// The overlay makes a few nodes a frame, not all at once, and lets go of them when it goes
// without a battle; the next battle then builds every node itself.
TEST_F(NodesAhead, TheOverlayMakesAFewAFrameAndLetsGoOfThemWhenNoBattleFollows) {
    entryScreen();
    prepare(2);
    play(BATTLE_TYPE_STAGE);
    const std::size_t asked = BattleNodesAhead::lastBuildAsks();
    ASSERT_GT(asked, 40u);

    LoadingPopup* popup = LoadingPopup::create();
    entry->addChild(popup, 99999);
    EXPECT_EQ(BattleNodesAhead::madeWaiting(), 0u) << "nothing on the overlay's own first frame";
    std::size_t before = 0;
    int frames = 0;
    while (BattleNodesAhead::madeWaiting() < asked && frames < kOverlayFrames) {
        harness->step();
        ++frames;
        const std::size_t now = BattleNodesAhead::madeWaiting();
        EXPECT_GT(now, before) << "frame " << frames;
        EXPECT_LE(now - before, 14u) << "frame " << frames;
        before = now;
    }
    EXPECT_EQ(BattleNodesAhead::madeWaiting(), asked);
    EXPECT_GE(frames, 5);

    popup->removeFromParent();
    harness->step();
    EXPECT_EQ(BattleNodesAhead::madeWaiting(), 0u);
    prepare(2);
    play(BATTLE_TYPE_STAGE);
    EXPECT_EQ(BattleNodesAhead::lastBuildTaken(), 0u);
    EXPECT_EQ(BattleNodesAhead::lastBuildAsks(), asked);
}

// An entry screen without the overlay fades into its battle: the fade's frames make the nodes.
TEST_F(NodesAhead, TheFadeIntoABattleMakesThemWhereNoOverlayDid) {
    entryScreen();
    prepare(0);
    play(BATTLE_TYPE_TOWERDEFENCE);
    const std::size_t asked = BattleNodesAhead::lastBuildAsks();
    ASSERT_GT(asked, 40u);

    prepare(0);
    bool started = false;
    LoadingPopup::fadeToBattle(entry, [&started] {
        started = true;
        engine::Director::getInstance()->replaceScene(BattleScene::createScene(BATTLE_TYPE_TOWERDEFENCE));
    });
    for (int frame = 0; frame < 30 && !started; ++frame) harness->step();
    ASSERT_TRUE(started);
    harness->step();
    ASSERT_NE(battle(), nullptr);
    EXPECT_EQ(BattleNodesAhead::lastBuildAsks(), asked);
    EXPECT_EQ(BattleNodesAhead::lastBuildTaken(), asked);
    EXPECT_EQ(BattleNodesAhead::madeWaiting(), 0u);
}

// A frame makes what fits in its share by each node's cost (a picture 1, a label 2, a body 6
// of 20) and no more than 14 nodes; its first node is made whatever it costs.
TEST_F(NodesAhead, AFrameMakesTheNodesThatFitItsShareByTheirCost) {
    // 'p' a picture, 't' a text label, 's' a fighter body.
    auto asks = [](std::initializer_list<std::pair<char, int>> runs) {
        std::string kinds;
        for (const auto& [kind, count] : runs) kinds.append(static_cast<std::size_t>(count), kind);
        return kinds;
    };
    struct Case {
        const char* what;
        std::string kinds;
        std::vector<std::size_t> madeAfter;  // made and waiting after each frame of making
    };
    const Case rows[] = {
        {"bodies, three a frame", asks({{'s', 7}}), {3, 6, 7}},
        {"pictures, fourteen a frame", asks({{'p', 30}}), {14, 28, 30}},
        {"labels, ten a frame", asks({{'t', 22}}), {10, 20, 22}},
        {"a body and pictures, fourteen nodes at the most", asks({{'s', 1}, {'p', 20}}), {14, 21}},
        {"a body that does not fit after nine labels", asks({{'t', 9}, {'s', 1}, {'p', 1}}), {9, 11}},
    };
    entryScreen();
    for (const Case& r : rows) {
        SCOPED_TRACE(r.what);
        BattleNodesAhead::reset();
        BattleNodesAhead::beginBuild();
        int n = 0;
        for (char kind : r.kinds) {
            if (kind == 's') BattleNodesAhead::skeleton(BattleNodesAhead::kFighterJson, BattleNodesAhead::kFighterAtlas);
            if (kind == 'p') BattleNodesAhead::sprite("Ingame/box.png");
            if (kind == 't') BattleNodesAhead::textLabel(std::to_string(n++), "fonts/nanum.otf", 26.f);
        }
        BattleNodesAhead::endBuild();
        harness->step();
        BattleNodesAhead::startMaking();
        std::vector<std::size_t> made;
        for (int frame = 0; frame < kOverlayFrames && made.size() < r.madeAfter.size(); ++frame) {
            BattleNodesAhead::makeSome();
            made.push_back(BattleNodesAhead::madeWaiting());
            harness->step();
        }
        EXPECT_EQ(made, r.madeAfter);
    }
    BattleNodesAhead::reset();
}

// The frame on which loads of pictures report has done much already: it makes half its share,
// one body where the others make three.
TEST_F(NodesAhead, TheFrameOnWhichPicturesLoadMakesHalf) {
    entryScreen();
    BattleNodesAhead::reset();
    BattleNodesAhead::beginBuild();
    for (int i = 0; i < 20; ++i) BattleNodesAhead::skeleton(BattleNodesAhead::kFighterJson, BattleNodesAhead::kFighterAtlas);
    BattleNodesAhead::endBuild();
    harness->step();
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    bool reported = false;
    cache.addImageAsync("Ingame/notapicture.png", [&reported](engine::Texture2D*) { reported = true; });
    ASSERT_EQ(cache.getPendingAsyncCount(), 1u);
    BattleNodesAhead::makeOver(entry);
    int halfFrames = 0;
    std::size_t before = BattleNodesAhead::madeWaiting();
    for (int frame = 0; frame < kOverlayFrames && before < 20; ++frame) {
        const bool reportedBefore = reported;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        harness->step();
        const std::size_t now = BattleNodesAhead::madeWaiting();
        const bool reportsNow = reported && !reportedBefore;
        if (now < 20) {
            EXPECT_EQ(now - before, reportsNow ? 1u : 3u) << "frame " << frame;
        }
        if (reportsNow) ++halfFrames;
        before = now;
    }
    EXPECT_EQ(before, 20u);
    EXPECT_EQ(halfFrames, 1);
    entry->removeAllChildren();
    BattleNodesAhead::reset();
}

// Which made node an ask takes: one of its own kind with the same picture or text, searched from
// just after the last one taken for a stretch of the made nodes of every kind, then from the
// first one not taken up to there; an ask whose node lies past both stretches is made anew.
TEST_F(NodesAhead, AnAskTakesAMatchingNodeOfItsKindWithinTheLookAhead) {
    // 'p' a picture, 'd' digits from a picture ('P', 'D' the same asked with a C string), 't' a
    // text label; then the picture or text.
    using Asks = std::vector<std::string>;
    auto ask = [](const std::string& what) {
        const std::string name = what.substr(2);
        switch (what[0]) {
            case 'p': BattleNodesAhead::sprite(name); break;
            case 'P': BattleNodesAhead::sprite(name.c_str()); break;
            case 'd': BattleNodesAhead::digitLabel(name); break;
            case 'D': BattleNodesAhead::digitLabel(name.c_str()); break;
            default: BattleNodesAhead::textLabel(name, "fonts/nanum.otf", 26.f); break;
        }
    };
    auto build = [&](const Asks& asks) {
        BattleNodesAhead::beginBuild();
        for (const std::string& a : asks) ask(a);
        BattleNodesAhead::endBuild();
        harness->step();
    };
    const std::string a = "p:Ingame/box.png";
    const std::string b = "p:Ingame/boxlight.png";
    const std::string c = "p:Ingame/boxframe.png";
    const std::string digits = "d:Ingame/damagenumber.png";
    // a, then `count` digit labels, then b.
    auto apart = [&](int count) {
        Asks asks{a};
        asks.insert(asks.end(), count, digits);
        asks.push_back(b);
        return asks;
    };
    struct Case {
        const char* what;
        Asks before;
        Asks now;
        std::size_t taken;
    };
    const Case rows[] = {
        {"the same asks in the same order", apart(30), apart(30), 32},
        // b stands 31 nodes on, past the 24 looked at, though only one picture lies before it.
        {"a picture past the look-ahead", apart(30), {b, a}, 1},
        {"a picture within the look-ahead", apart(20), {b, a}, 2},
        // b is taken first; a, passed over, is found from the first node not taken.
        {"one passed over", {a, b, c}, {b, a, c}, 3},
        {"digits of a picture asked for as a picture", {digits}, {"p:Ingame/damagenumber.png"}, 0},
        {"another text", {"t:0"}, {"t:1"}, 0},
        {"asked with C strings", {a, digits, b}, {"P:Ingame/box.png", "D:Ingame/damagenumber.png", "P:Ingame/box.png"}, 2},
        // The third a is taken past the digits; the fourth finds none left and is made.
        {"more asks than made alike", {a, a, digits, a}, {a, a, a, a}, 3},
    };
    entryScreen();
    for (const Case& r : rows) {
        SCOPED_TRACE(r.what);
        BattleNodesAhead::reset();
        build(r.before);
        BattleNodesAhead::startMaking();
        for (int frame = 0; frame < kOverlayFrames && BattleNodesAhead::makeSome(); ++frame) harness->step();
        ASSERT_EQ(BattleNodesAhead::madeWaiting(), r.before.size());
        build(r.now);
        EXPECT_EQ(BattleNodesAhead::lastBuildAsks(), r.now.size());
        EXPECT_EQ(BattleNodesAhead::lastBuildTaken(), r.taken);
        EXPECT_EQ(BattleNodesAhead::madeWaiting(), 0u);
    }
    BattleNodesAhead::reset();
}

}  // namespace
