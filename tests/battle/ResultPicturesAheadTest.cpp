// The pictures a battle's result showed, loaded again over the next battle that ends in a
// result of that kind: noted once the result has shown a quarter of a second, loaded a few a frame once the
// battle is under way, for battles of that result only, and let go with the battle.
#include <string>
#include <vector>

#include "BattleTestFixture.h"
#include "battle/ResultPicturesAhead.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Sprite.h"

using namespace battle_test;

namespace {

using Result = ResultPicturesAhead::Result;

const std::vector<std::string> kResultPictures = {"Popup/resultahead1.png", "Popup/resultahead2.png",
                                                  "Popup/resultahead3.png", "Popup/resultahead4.png",
                                                  "Popup/resultahead5.png"};

class ResultPictures : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        ResultPicturesAhead::reset();
    }
    void TearDown() override {
        ResultPicturesAhead::reset();
        BattleTest::TearDown();
    }

    // A result scene of the kind's battle: the five pictures, one twice, one on a child, and a
    // blank sprite; shown until it has been noted, then left for the town as a player does.
    void resultShown(Result kind) {
        engine::Scene* result = engine::Scene::create();
        for (int i : {0, 1, 0, 2}) result->addChild(engine::Sprite::create(kResultPictures[i]));
        engine::Sprite* frame = engine::Sprite::create(kResultPictures[3]);
        frame->addChild(engine::Sprite::create(kResultPictures[4]));
        result->addChild(frame);
        result->addChild(engine::Sprite::create());
        ResultPicturesAhead::noteLater(result, kind);
        harness->run(result);
        harness->step(kFramesToNote);
        harness->run(engine::Scene::create());
        harness->step();
        // The overlay before the next battle lets go of what no scene holds.
        engine::TextureCache::getInstance().removeUnusedTextures();
    }

    static std::size_t cached() {
        std::size_t n = 0;
        for (const std::string& picture : kResultPictures)
            n += engine::TextureCache::getInstance().getTextureForKey(picture) ? 1 : 0;
        return n;
    }

    // A quarter of a second and a frame or two.
    static constexpr int kFramesToNote = 17;
};

TEST_F(ResultPictures, AResultsPicturesAreNotedOnceItHasShownAWhile) {
    engine::Scene* result = engine::Scene::create();
    result->addChild(engine::Sprite::create(kResultPictures[0]));
    ResultPicturesAhead::noteLater(result, Result::Cave);
    harness->run(result);
    harness->step(5);
    EXPECT_TRUE(ResultPicturesAhead::noted(Result::Cave).empty()) << "five frames in";
    harness->run(engine::Scene::create());
    harness->step();

    resultShown(Result::Cave);
    EXPECT_EQ(ResultPicturesAhead::noted(Result::Cave), kResultPictures) << "each once, in the tree's order";
    EXPECT_TRUE(ResultPicturesAhead::noted(Result::GameOver).empty());
    EXPECT_EQ(cached(), 0u);

    // A result that deals a card after its first quarter second: noted again a second in.
    engine::Scene* dealing = engine::Scene::create();
    dealing->addChild(engine::Sprite::create(kResultPictures[0]));
    ResultPicturesAhead::noteLater(dealing, Result::Mirror);
    harness->run(dealing);
    harness->step(kFramesToNote);
    EXPECT_EQ(ResultPicturesAhead::noted(Result::Mirror), std::vector<std::string>{kResultPictures[0]});
    dealing->addChild(engine::Sprite::create(kResultPictures[1]));
    harness->step(60);
    EXPECT_EQ(ResultPicturesAhead::noted(Result::Mirror),
              (std::vector<std::string>{kResultPictures[0], kResultPictures[1]}));
    harness->run(engine::Scene::create());
    harness->step();
    engine::TextureCache::getInstance().removeUnusedTextures();
}

// A result's own pictures come first, then those the earlier results of its kind showed and it
// does not, up to 64: a lost stage's result leaves the won one's cards noted.
TEST_F(ResultPictures, AResultsNoteKeepsWhatEarlierResultsOfItsKindShowedAfterItsOwn) {
    const auto shown = [&](Result kind, const std::vector<std::string>& pictures) {
        engine::Scene* result = engine::Scene::create();
        for (const std::string& picture : pictures) result->addChild(engine::Sprite::create(picture));
        ResultPicturesAhead::noteLater(result, kind);
        harness->run(result);
        harness->step(kFramesToNote);
        harness->run(engine::Scene::create());
        harness->step();
    };
    const std::vector<std::string>& p = kResultPictures;
    shown(Result::GameOver, {p[0], p[1]});
    shown(Result::GameOver, {p[2], p[0]});
    EXPECT_EQ(ResultPicturesAhead::noted(Result::GameOver), (std::vector<std::string>{p[2], p[0], p[1]}));
    shown(Result::Cave, {p[3]});
    EXPECT_EQ(ResultPicturesAhead::noted(Result::GameOver), (std::vector<std::string>{p[2], p[0], p[1]}))
        << "another kind's result leaves it";
    EXPECT_EQ(ResultPicturesAhead::noted(Result::Cave), std::vector<std::string>{p[3]});

    // 63 new pictures leave room for one of the three before them: the newest of those.
    std::vector<std::string> many;
    for (int i = 0; i < 63; ++i) many.push_back("Popup/resultmany" + std::to_string(i) + ".png");
    shown(Result::GameOver, many);
    std::vector<std::string> expected = many;
    expected.push_back(p[2]);
    EXPECT_EQ(ResultPicturesAhead::noted(Result::GameOver), expected);
    engine::TextureCache::getInstance().removeUnusedTextures();
}

TEST_F(ResultPictures, TheNextBattleOfTheKindLoadsThemAFewAFrameAndLetsGoWhenItGoes) {
    struct Case {
        const char* what;
        Result notedFor;
        BATTLE_TYPE battle;
        std::size_t loaded;
    };
    const std::size_t all = kResultPictures.size();
    const Case rows[] = {
        {"a stage after a stage's result", Result::GameOver, BATTLE_TYPE_STAGE, all},
        {"a cave after a cave's result", Result::Cave, BATTLE_TYPE_CAVE, all},
        {"the raid after an arena's result", Result::Versus, BATTLE_TYPE_DRAGONRAID, all},
        {"an arena after a stage's result", Result::GameOver, BATTLE_TYPE_ARENA, 0},
    };
    for (const Case& r : rows) {
        SCOPED_TRACE(r.what);
        ResultPicturesAhead::reset();
        sharedState();
        resultShown(r.notedFor);
        ASSERT_EQ(cached(), 0u);

        ASSERT_NE(start(r.battle), nullptr);
        harness->step(ResultPicturesAhead::kFirstFrames - 1);
        EXPECT_EQ(cached(), 0u) << "nothing in the battle's first second";
        EXPECT_EQ(ResultPicturesAhead::held(), 0u);
        std::size_t before = 0;
        for (int frame = 0; frame < 10; ++frame) {
            harness->step();
            EXPECT_LE(ResultPicturesAhead::held() - before, std::size_t(ResultPicturesAhead::kPerFrame));
            before = ResultPicturesAhead::held();
        }
        EXPECT_EQ(ResultPicturesAhead::held(), r.loaded);
        EXPECT_EQ(cached(), r.loaded);

        harness->run(engine::Scene::create());
        harness->step();
        EXPECT_EQ(ResultPicturesAhead::held(), 0u) << "let go with the battle";
        engine::TextureCache::getInstance().removeUnusedTextures();
        EXPECT_EQ(cached(), 0u);
    }
}

// Before any result of its kind has been seen, a battle loads what a won result of its kind shows
// every time (in English: the stage result's 20, the tower's 23 with its three controls, the
// cave's 15), at the same pace, and lets go of it with the battle.
TEST_F(ResultPictures, BeforeTheFirstResultOfItsKindABattleLoadsWhatAWinOfItAlwaysShows) {
    struct Case {
        const char* what;
        BATTLE_TYPE battle;
        std::size_t loaded;
        const char* loadedPicture;  // none when nothing loads
        const char* otherPicture;   // one of another result's
    };
    const Case rows[] = {
        {"a first stage", BATTLE_TYPE_STAGE, 20, "Button/en/gameoverbutton4.png", "Button/checkbox2.png"},
        {"a first tower floor", BATTLE_TYPE_INFINITETOWER, 23, "Button/checkbox2.png", "MainScene/cavescene.png"},
        {"a first cave", BATTLE_TYPE_CAVE, 15, "MainScene/cavescene.png", "Button/en/gameoverbutton1.png"},
        {"a first arena", BATTLE_TYPE_ARENA, 0, nullptr, "Popup/cardbox.png"},
    };
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    for (const Case& r : rows) {
        SCOPED_TRACE(r.what);
        ResultPicturesAhead::reset();
        sharedState();
        cache.removeUnusedTextures();
        if (r.loadedPicture) {
            ASSERT_EQ(cache.getTextureForKey(r.loadedPicture), nullptr);
        }

        ASSERT_NE(start(r.battle), nullptr);
        harness->step(ResultPicturesAhead::kFirstFrames - 1);
        EXPECT_EQ(ResultPicturesAhead::held(), 0u) << "nothing in the battle's first second";
        harness->step(13);  // two a frame: twelve frames for the tower's 23
        EXPECT_EQ(ResultPicturesAhead::held(), r.loaded);
        if (r.loadedPicture) {
            EXPECT_NE(cache.getTextureForKey(r.loadedPicture), nullptr);
        }
        EXPECT_EQ(cache.getTextureForKey(r.otherPicture), nullptr);

        harness->run(engine::Scene::create());
        harness->step();
        EXPECT_EQ(ResultPicturesAhead::held(), 0u) << "let go with the battle";
        cache.removeUnusedTextures();
        if (r.loadedPicture) {
            EXPECT_EQ(cache.getTextureForKey(r.loadedPicture), nullptr);
        }
    }
}

}  // namespace
