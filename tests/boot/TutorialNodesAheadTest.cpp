// The dragon battle's blank and hidden nodes made over the logo's frames: a few a frame after the
// logo's first frames, every one taken by the battle's build, and a battle built on them draws
// and fights frame for frame as one that made its own. Its first frame draws the skill buttons'
// black entry cover alone where that cover holds the screen.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "TutorialTestFixture.h"
#include "boot/TutorialNodesAhead.h"
#include "engine/director/Director.h"
#include "support/DrawnFrame.h"

using namespace tutorial_test;

namespace {

constexpr const char* kCover = "Popup/popupblackcover.png";
// From the black opening past the first prompt (at tick 260).
constexpr int kFramesCompared = 300;

class TutorialNodesAheadTest : public TutorialTest {
protected:
    // The logo scene's part: a running scene whose frames may make the nodes, and that hands
    // over to the battle inside its own tick.
    void logo(bool makesAhead, int frames) {
        holder = engine::Scene::create();
        if (makesAhead) TutorialNodesAhead::makeOver(holder);
        h().run(holder);
        h().step(frames);
    }

    void handOver() {
        holder->scheduleOnce(
            [](float) {
                TutorialDragonScene* scene = TutorialDragonScene::createScene();
                ASSERT_NE(scene, nullptr);
                engine::Director::getInstance()->replaceScene(scene);
            },
            0.f, "hand-over");
        h().step();
        battle = h().find<TutorialDragonScene>();
    }

    // What the battle drew on each frame and where the fight stands at the end.
    struct Run {
        std::vector<std::string> frames;
        std::string fight;
    };

    Run play() {
        Run run;
        for (int frame = 0; frame < kFramesCompared; ++frame) {
            run.frames.push_back(drawnFrame(h()));
            h().step();
        }
        std::ostringstream out;
        out << battle->hp[0] << ' ' << battle->hp[1] << ' ' << dragonStep() << ' ' << savedata.getanimationcnt1()
            << ' ' << savedata.getanimationcnt2() << ' ' << savedata.getfightcnt();
        run.fight = out.str();
        return run;
    }

    std::size_t drawnFromBattle() {
        std::size_t n = 0;
        for (const engine::DrawItem& d : h().drawList())
            n += d.texturePath() != kCover ? 1 : 0;
        return n;
    }

    engine::Scene* holder = nullptr;
};

TEST_F(TutorialNodesAheadTest, TheLogosFramesMakeAFewAFrameAndTheBattleTakesEveryOne) {
    logo(true, 0);
    const std::size_t planned = TutorialNodesAhead::planned();
    // The skill buttons, the covers, the bodies and the pools: well over a hundred and fifty.
    EXPECT_GT(planned, 150u);
    for (int frame = 0; frame < TutorialNodesAhead::kFirstFramesLeft; ++frame) {
        h().step();
        EXPECT_EQ(TutorialNodesAhead::waiting(), 0u) << "the logo's first frames make nothing";
    }
    int frames = 0;
    while (TutorialNodesAhead::waiting() < planned && frames < 100) {
        const std::size_t before = TutorialNodesAhead::waiting();
        h().step();
        ++frames;
        EXPECT_LE(TutorialNodesAhead::waiting() - before, std::size_t(TutorialNodesAhead::kPerFrame));
    }
    EXPECT_EQ(TutorialNodesAhead::waiting(), planned);

    handOver();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(TutorialNodesAhead::asked(), planned) << "the making plans what the build asks for";
    EXPECT_EQ(TutorialNodesAhead::taken(), planned) << "every node made is one the build asks for";
    EXPECT_EQ(TutorialNodesAhead::waiting(), 0u);
    // The made nodes are the battle's now, placed as its own: the pools stay hidden.
    EXPECT_FALSE(battle->hitEffect[1][19]->isVisible());
    EXPECT_EQ(battle->hitEffect[1][19]->getParent(), battle);
    EXPECT_EQ(battle->damageLabel[0][0]->getParent(), battle);
    h().step();
    EXPECT_EQ(TutorialNodesAhead::planned(), 0u) << "the making went with the logo scene";
}

// A device that joins an account which played the tutorial long ago learns so from the
// nickname's answer and goes to the title: the logo makes no more, and what it made is let go of
// a few a frame after it has gone, not in the frame the title opens.
TEST_F(TutorialNodesAheadTest, ALogoThatGoesToTheTitleStopsMakingAndLetsGoOfWhatItMadeAFewAFrame) {
    logo(true, TutorialNodesAhead::kFirstFramesLeft + 5);
    const std::size_t made = TutorialNodesAhead::waiting();
    EXPECT_GT(made, 0u);
    savedata.settutorialcnt(999);
    h().step(20);
    EXPECT_EQ(TutorialNodesAhead::waiting(), made) << "nothing more once the tutorial is behind the account";

    holder->scheduleOnce([](float) { engine::Director::getInstance()->replaceScene(engine::Scene::create()); },
                         0.f, "to-the-title");
    h().step();
    EXPECT_EQ(TutorialNodesAhead::planned(), 0u) << "the making went with the logo scene";
    std::size_t left = TutorialNodesAhead::leftToLetGo();
    EXPECT_GT(left, made - std::size_t(TutorialNodesAhead::kPerFrame) - 1);
    for (int frame = 0; left > 0 && frame < 100; ++frame) {
        h().step();
        EXPECT_LE(left - TutorialNodesAhead::leftToLetGo(), std::size_t(TutorialNodesAhead::kPerFrame));
        left = TutorialNodesAhead::leftToLetGo();
    }
    EXPECT_EQ(left, 0u);
}

TEST_F(TutorialNodesAheadTest, ABattleOnNodesMadeAheadDrawsAndFightsAsOneThatMadeItsOwn) {
    struct Case {
        const char* what;
        int language;
        float width;
        int logoFrames;  // before the hand-over: a short wait makes only part of the nodes
        bool allMade;
    };
    const Case rows[] = {
        {"captions as pictures", 0, 1280.f, 40, true},
        {"captions as texts", 2, 1280.f, 40, true},
        {"a wide window", 0, 1520.f, 40, true},
        {"a logo that hands over before all are made", 0, 1280.f, 8, false},
    };
    for (const Case& r : rows) {
        SCOPED_TRACE(r.what);
        open(r.width);
        gm()->language = r.language;
        logo(false, r.logoFrames);
        handOver();
        ASSERT_NE(battle, nullptr);
        const Run own = play();

        open(r.width);
        gm()->language = r.language;
        logo(true, r.logoFrames);
        const std::size_t planned = TutorialNodesAhead::planned();
        handOver();
        ASSERT_NE(battle, nullptr);
        if (r.allMade) {
            EXPECT_EQ(TutorialNodesAhead::taken(), planned);
        } else {
            EXPECT_GT(TutorialNodesAhead::taken(), 0u);
            EXPECT_LT(TutorialNodesAhead::taken(), planned);
        }
        const Run ahead = play();

        ASSERT_EQ(ahead.frames.size(), own.frames.size());
        for (std::size_t f = 0; f < own.frames.size(); ++f) ASSERT_EQ(ahead.frames[f], own.frames[f]) << "frame " << f;
        EXPECT_EQ(ahead.fight, own.fight);
        EXPECT_EQ(dragonStep(), 1) << "the compared frames reach the first prompt";
    }
}

TEST_F(TutorialNodesAheadTest, TheBattlesFirstFrameDrawsTheEntryCoverAloneWhereItHoldsTheScreen) {
    struct Case {
        float width;
        bool coverAlone;
    };
    // The cover: 1280 x 720 at twice its size from 300 left of the battle, which stands at the
    // window's centre: it holds windows up to 1880 wide.
    const Case rows[] = {{1280.f, true}, {1520.f, true}, {1920.f, false}};
    for (const Case& r : rows) {
        SCOPED_TRACE(testing::Message() << "window " << r.width);
        open(r.width);
        logo(true, 40);
        handOver();
        ASSERT_NE(battle, nullptr);
        if (r.coverAlone) {
            const auto& first = h().drawList();
            ASSERT_EQ(first.size(), 1u);
            EXPECT_EQ(first[0].texturePath(), kCover);
            EXPECT_EQ(int(first[0].opacity), 255);
            EXPECT_FLOAT_EQ(first[0].rect.origin.x, r.width / 2.f - 640.f - 300.f);
            EXPECT_FLOAT_EQ(first[0].rect.size.width, 2560.f);
        } else {
            EXPECT_GT(drawnFromBattle(), 20u);
        }
        h().step();
        // The field, the fighters, the HUD and the bars, under the clearing covers.
        EXPECT_GT(drawnFromBattle(), 20u);
    }
}

}  // namespace
