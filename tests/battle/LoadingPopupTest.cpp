// The pre-battle loading overlay: what it loads and counts for each battle, cached pictures that
// report at once, the 300-frame limit, a done flag raised once, reports that come too late, and
// the touches it takes.
#include <filesystem>
#include <fstream>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "HudTestFixture.h"
#include "support/TreeDescription.h"
#include "battle/LoadingPopup.h"
#include "engine/base/RefPtr.h"
#include "engine/director/actions/CallFunc.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/resources/TextureCache.h"
#include "skeleton/SkeletonLoader.h"

using namespace hud_test;

namespace {

// The smallest file the texture cache takes for a picture: a PNG signature and its IHDR chunk.
std::string pngHeader() {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    auto be32 = [&bytes](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
    };
    be32(13);
    bytes += "IHDR";
    be32(4);
    be32(4);
    bytes += std::string("\x08\x06\x00\x00\x00", 5);
    be32(0);
    return bytes;
}

class Loading : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        savedata.setwhatitemgearing1(6);
        savedata.setwhatitemgearing2(6);
        savedata.setwhatitemgearing3(6);
        savedata.setloadingbackgroundcnt(0);
        savedata.setloadingmonstercnt(0);
        for (int i = 1; i <= 3; ++i) setOpponentGear(i, 0);
        entry = engine::Scene::create();
        harness->run(entry);
    }

    void setOpponentGear(int slot, int code) {
        if (slot == 1) savedata.setloadingwhatgear1(code);
        if (slot == 2) savedata.setloadingwhatgear2(code);
        if (slot == 3) savedata.setloadingwhatgear3(code);
    }

    // The overlay as an entry screen lays it over itself.
    LoadingPopup* open() {
        LoadingPopup* popup = LoadingPopup::create();
        popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
        popup->setPosition(0.f, 0.f);
        entry->addChild(popup, 99999);
        return popup;
    }

    // Frames until every load asked for has reported; the cache reads on a thread of its own, so
    // the frames wait for it a little.
    bool settle() {
        for (int frame = 0; frame < 5000; ++frame) {
            if (engine::TextureCache::getInstance().getPendingAsyncCount() == 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            harness->step();
        }
        return false;
    }

    // The pictures asked for that the resource folder does not have, from the cache's log.
    std::set<std::string> missingAsked() const {
        std::set<std::string> paths;
        const std::string lead = "async load of \"";
        for (const std::string& line : harness->logLines()) {
            const std::size_t at = line.find(lead);
            if (at == std::string::npos) continue;
            const std::size_t from = at + lead.size();
            const std::size_t to = line.find('"', from);
            if (to != std::string::npos) paths.insert(line.substr(from, to - from));
        }
        return paths;
    }

    engine::Scene* entry = nullptr;
};

struct CountCase {
    const char* name;
    int background;
    int monster;
    int stage;
    int difficulty;
    int hero[3];
    int opponent[3];
    int needed;
    std::vector<const char*> asked;
    std::vector<const char*> notAsked;
};

class LoadingCounts : public Loading, public ::testing::WithParamInterface<CountCase> {};

TEST_P(LoadingCounts, EveryPictureCountedIsAskedForAndReports) {
    const CountCase& c = GetParam();
    savedata.setloadingbackgroundcnt(c.background);
    savedata.setloadingmonstercnt(c.monster);
    savedata.setrealtempvalue9(c.stage);
    savedata.setnormalstrongcnt(c.difficulty);
    savedata.setwhatitemgearing1(c.hero[0]);
    savedata.setwhatitemgearing2(c.hero[1]);
    savedata.setwhatitemgearing3(c.hero[2]);
    for (int i = 0; i < 3; ++i) setOpponentGear(i + 1, c.opponent[i]);
    LoadingPopup* popup = open();
    EXPECT_EQ(popup->needcnt, c.needed);
    ASSERT_TRUE(settle());
    EXPECT_EQ(popup->loadedcnt, c.needed) << "missing pictures report too, duplicates each time";
    EXPECT_EQ(savedata.getloadingcnt(), 1) << "before the frame limit";
    const std::set<std::string> asked = missingAsked();
    for (const char* path : c.asked) EXPECT_EQ(asked.count(path), 1u) << path;
    for (const char* path : c.notAsked) EXPECT_EQ(asked.count(path), 0u) << path;
    EXPECT_EQ(asked.count("MainScene/fighter2.png"), 1u);
    EXPECT_EQ(asked.count("Effect/35-2.png"), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Battles, LoadingCounts,
    ::testing::Values(
        CountCase{"NoBackground", 0, 0, 1, 1, {6, 6, 6}, {5, 9, 10}, 35, {}, {"Effect/5.png", "MainScene/story1.png"}},
        CountCase{"NegativeBackground", -2, 1, 1, 1, {6, 6, 6}, {0, 0, 0}, 35, {}, {"MainScene/monster-2_1.png"}},
        CountCase{"HeroGear", 0, 0, 1, 1, {5, 31, 30}, {0, 0, 0}, 37, {"Effect/5.png", "Effect/30.png"},
                  {"Effect/31.png"}},
        CountCase{"ChapterOneStageNine", 1, 0, 9, 1, {6, 6, 6}, {0, 0, 0}, 42,
                  {"Effect/5.png", "MainScene/story1.png", "MainScene/story5.png", "MainScene/storybackground1_1.png"},
                  {"MainScene/storybackground2_1.png"}},
        CountCase{"StageOverridesTheMonster", 2, 1, 8, 2, {6, 6, 6}, {0, 0, 0}, 43,
                  {"Effect/9.png", "MainScene/storybackground2_2.png", "MainScene/monster2_1.png"}, {"Effect/5.png"}},
        CountCase{"MonsterOnly", 3, 2, 5, 3, {6, 6, 6}, {0, 0, 0}, 43,
                  {"Effect/25.png", "MainScene/storybackground1_3.png", "MainScene/monster3_2.png"}, {}},
        CountCase{"DifficultyOutOfRange", 4, 0, 1, 0, {6, 6, 6}, {0, 0, 0}, 41, {"MainScene/storybackground1_4.png"},
                  {}},
        CountCase{"ChapterSevenIsTheCave", 7, 1, 9, 1, {6, 6, 6}, {0, 0, 0}, 36, {"MainScene/cavescene.png"},
                  {"MainScene/story1.png", "Effect/5.png"}},
        CountCase{"DragonRaid", 8, 0, 1, 1, {6, 6, 6}, {0, 0, 0}, 48,
                  {"MainScene/dragonscene.png", "MainScene/dragon/dragonRaid1/dragon.png",
                   "MainScene/dragon/dragonRaid4/dragon3.png"},
                  {}},
        CountCase{"Hell", 9, 0, 1, 1, {6, 6, 6}, {0, 0, 0}, 36, {"MainScene/hellscene.png"}, {}},
        CountCase{"Mirror", 10, 0, 1, 1, {6, 6, 6}, {0, 0, 0}, 36, {"MainScene/mirrorscene.png"}, {}},
        CountCase{"PureArenaSameGearTwice", 11, 0, 1, 1, {16, 1, 1}, {16, 16, 33}, 39,
                  {"MainScene/purescene.png", "Effect/16.png"}, {"Effect/33.png"}},
        CountCase{"Arena", 12, 0, 1, 1, {6, 6, 6}, {20, 0, -5}, 37, {"MainScene/vsscene.png", "Effect/20.png"}, {}}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

TEST_F(Loading, CachedPicturesReportDuringTheSetUp) {
    savedata.setloadingbackgroundcnt(8);
    savedata.setwhatitemgearing1(9);
    open();
    ASSERT_TRUE(settle());
    const std::set<std::string> paths = missingAsked();
    ASSERT_EQ(paths.size(), 49u);

    // The resource folder gets every one of them; a second overlay reads them into the cache.
    engine::testkit::TemporaryDirectory pictures;
    const std::string header = pngHeader();
    for (const std::string& path : paths) {
        const std::filesystem::path file = pictures.file(path);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << header;
    }
    engine::FileUtils::getInstance().addSearchPath(pictures.path(), true);
    engine::FileUtils::getInstance().purgeCachedEntries();
    open();
    ASSERT_TRUE(settle());
    // The screen below still shows them, so the cache keeps them.
    std::vector<engine::RefPtr<engine::Texture2D>> inUse;
    for (const std::string& path : paths) {
        engine::Texture2D* texture = engine::TextureCache::getInstance().getTextureForKey(path);
        ASSERT_NE(texture, nullptr) << path;
        inUse.emplace_back(texture);
    }

    savedata.setloadingcnt(0);
    LoadingPopup* popup = open();
    EXPECT_EQ(popup->loadedcnt, 49);
    EXPECT_EQ(savedata.getloadingcnt(), 1) << "done before the set-up returns";
}

// The skeleton of the monster a campaign stage or a cave fights is read while the overlay
// waits, so that the battle's first frame finds it read; a stage with a fighter reads no monster.
TEST_F(Loading, TheComingMonsterIsReadAheadAndTheBattleDoesNotReadItAgain) {
    struct AheadCase {
        const char* what;
        int background;  // the chapter for a campaign stage, 7 for a cave
        int stage;       // campaign stage, or the cave
        BATTLE_TYPE type;
        const char* json;
        int readAhead;
    };
    const AheadCase rows[] = {
        {"cave 3", 7, 3, BATTLE_TYPE_CAVE, "MainScene/monster3_2.json", 1},
        {"chapter 2 stage 10", 2, 10, BATTLE_TYPE_STAGE, "MainScene/monster2_2.json", 1},
        {"chapter 3 stage 1", 3, 1, BATTLE_TYPE_STAGE, "MainScene/monster3_1.json", 1},
        {"chapter 2 stage 2 has a fighter", 2, 2, BATTLE_TYPE_STAGE, "MainScene/monster2_1.json", 0},
    };
    for (const AheadCase& r : rows) {
        SCOPED_TRACE(r.what);
        std::mutex mutex;
        std::map<std::string, int> reads;
        skeleton::SkeletonLoader::setFileReader([&](const std::string& path) -> std::optional<std::string> {
            {
                std::lock_guard<std::mutex> lock(mutex);
                ++reads[path];
            }
            engine::FileUtils& files = engine::FileUtils::getInstance();
            const std::string full = files.fullPathForFilename(path);
            if (full.empty()) return std::nullopt;
            return files.getStringFromFile(full);
        });
        auto readsOf = [&](const std::string& path) {
            std::lock_guard<std::mutex> lock(mutex);
            return reads[path];
        };
        savedata.setloadingbackgroundcnt(r.background);
        if (r.type == BATTLE_TYPE_CAVE) {
            savedata.setrealtempvalue7(r.stage);
        } else {
            savedata.setrealtempvalue8(r.background);
            savedata.setrealtempvalue9(r.stage);
        }
        open();
        harness->step();
        EXPECT_EQ(readsOf(r.json), r.readAhead);
        if (r.readAhead == 1) {
            harness->run(BattleScene::createScene(r.type));
            EXPECT_EQ(readsOf(r.json), 1) << "the battle finds it read";
            entry = engine::Scene::create();
            harness->run(entry);
        }
        skeleton::SkeletonLoader::setFileReader(nullptr);
    }
}

TEST_F(Loading, TheWaitEndsOnThe300thFrameAtTheLatest) {
    savedata.setloadingbackgroundcnt(13);  // counted, but nothing to load for it
    LoadingPopup* popup = open();
    EXPECT_EQ(popup->needcnt, 36);
    const int opened = harness->frames();
    ASSERT_TRUE(settle());
    EXPECT_EQ(popup->loadedcnt, 35);
    EXPECT_EQ(savedata.getloadingcnt(), 0);
    const int waited = harness->frames() - opened;
    ASSERT_LT(waited, 299);
    harness->step(299 - waited);
    EXPECT_EQ(savedata.getloadingcnt(), 0);
    harness->step();
    EXPECT_EQ(savedata.getloadingcnt(), 1);
}

TEST_F(Loading, TheDoneFlagIsRaisedOnceSoTheBattleStartsOnce) {
    savedata.setloadingbackgroundcnt(13);
    open();
    harness->step(300);
    ASSERT_EQ(savedata.getloadingcnt(), 1);
    savedata.setloadingcnt(0);  // the entry screen starts the battle
    harness->step(100);
    EXPECT_EQ(savedata.getloadingcnt(), 0);

    // Nor does a report after the last one raise it again.
    savedata.setloadingbackgroundcnt(0);
    LoadingPopup* popup = open();
    ASSERT_TRUE(settle());
    ASSERT_EQ(savedata.getloadingcnt(), 1);
    savedata.setloadingcnt(0);
    popup->loadingcallback(nullptr);
    harness->step(400);
    EXPECT_EQ(savedata.getloadingcnt(), 0);
}

TEST_F(Loading, AReportAfterTheOverlayHasGoneReachesNothing) {
    savedata.setloadingbackgroundcnt(8);
    // Made and taken away within one frame: the frame's end frees it while its loads are out.
    entry->runAction(engine::CallFunc::create([this] {
        LoadingPopup* popup = open();
        popup->removeFromParent();
    }));
    harness->step();
    EXPECT_GT(engine::TextureCache::getInstance().getPendingAsyncCount(), 0u);
    ASSERT_TRUE(settle());
    EXPECT_EQ(savedata.getloadingcnt(), 0);
}

// Two overlays out at once, asking for some of the same pictures: each counts its own reports,
// the dragon raid's 48 and the cave's 36, none of the other's.
TEST_F(Loading, TwoOverlaysCountOnlyTheirOwnReports) {
    savedata.setloadingbackgroundcnt(8);
    LoadingPopup* raid = open();
    savedata.setloadingbackgroundcnt(7);
    LoadingPopup* cave = open();
    ASSERT_EQ(raid->needcnt, 48);
    ASSERT_EQ(cave->needcnt, 36);
    ASSERT_TRUE(settle());
    EXPECT_EQ(raid->loadedcnt, 48);
    EXPECT_EQ(cave->loadedcnt, 36);
    EXPECT_EQ(savedata.getloadingcnt(), 1);
}

TEST_F(Loading, TheOverlayTakesEveryTouch) {
    int below = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](engine::Touch*, engine::Event*) {
        ++below;
        return true;
    };
    entry->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, entry);
    harness->touch(100.f, 100.f);
    ASSERT_EQ(below, 1);
    open();
    harness->touch(100.f, 100.f);
    harness->touch(1200.f, 700.f);
    EXPECT_EQ(below, 1);
}

TEST_F(Loading, TheMarkSpinsAndTheLineSaysWhatHappens) {
    LoadingPopup* popup = open();
    harness->step(10);
    EXPECT_FLOAT_EQ(popup->loadingsprite->getRotation(), 40.f);
    EXPECT_TRUE(harness->showsText("Loading the battle"));
    EXPECT_EQ(popup->loadingsprite->getPosition(), engine::Vec2(640.f, 390.f));
}

// The overlay made over frames shows the face the one made at once has, and its mark turns from
// the frame it shows on.
TEST_F(Loading, MadeOverFramesItShowsTheFaceOfTheOneMadeAtOnce) {
    auto face = [](const engine::Node* overlay) {
        std::string lines;
        for (const engine::Node* child : overlay->getChildren()) lines += TreeDescription::of(child);
        return lines;
    };
    const std::string atOnce = face(open());
    entry->removeAllChildren();
    ASSERT_TRUE(LoadingPopup::addOverFrames(entry, engine::Vec2(0.f, 0.f)));
    LoadingPopup* popup = nullptr;
    for (int frame = 0; frame < 5 && !popup; ++frame) {
        harness->step();
        popup = harness->find<LoadingPopup>();
    }
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(face(popup), atOnce);
    harness->step(10);
    EXPECT_FLOAT_EQ(popup->loadingsprite->getRotation(), 40.f);
}

// The pictures nothing holds leave the cache before the overlay asks for its own: made at once,
// in the call; made over frames, on the frame after the opener's (which takes the entry's
// reply), while a picture the screen below holds stays either way.
TEST_F(Loading, ThePicturesNothingHoldsLeaveTheCacheBeforeTheOverlaysAreAskedFor) {
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    auto cacheTwo = [&] {
        cache.addImage("Popup/unheldpicture.png");
        engine::RefPtr<engine::Texture2D> held(cache.addImage("Popup/heldpicture.png"));
        harness->step();  // the frame's pool lets the unheld one go
        return held;
    };
    const engine::RefPtr<engine::Texture2D> heldForOnce = cacheTwo();
    ASSERT_NE(cache.getTextureForKey("Popup/unheldpicture.png"), nullptr);
    open();
    EXPECT_EQ(cache.getTextureForKey("Popup/unheldpicture.png"), nullptr) << "made at once";
    EXPECT_NE(cache.getTextureForKey("Popup/heldpicture.png"), nullptr);

    entry->removeAllChildren();
    const engine::RefPtr<engine::Texture2D> heldOverFrames = cacheTwo();
    ASSERT_TRUE(LoadingPopup::addOverFrames(entry, engine::Vec2(0.f, 0.f)));
    EXPECT_NE(cache.getTextureForKey("Popup/unheldpicture.png"), nullptr) << "the opener's frame leaves the cache";
    harness->step();
    EXPECT_EQ(cache.getTextureForKey("Popup/unheldpicture.png"), nullptr) << "the frame after the opener's";
    EXPECT_NE(cache.getTextureForKey("Popup/heldpicture.png"), nullptr);
    EXPECT_EQ(harness->find<LoadingPopup>(), nullptr) << "before the overlay shows";
}

// Made over frames, as the entry screens open it: the head at once, the pictures on the two
// frames after it, laid over the entry on the third; it asks for and counts what the overlay made
// at once asks for, from the values of the frame that opened it.
struct OverFramesCase {
    const char* name;
    int background;
    int monster;
    int stage;
    int difficulty;
    int needed;
    std::vector<const char*> asked;
};

class LoadingOverFrames : public Loading, public ::testing::WithParamInterface<OverFramesCase> {};

TEST_P(LoadingOverFrames, ItShowsOnTheThirdFrameAndLoadsWhatTheOpenerAskedFor) {
    const OverFramesCase& c = GetParam();
    savedata.setloadingbackgroundcnt(c.background);
    savedata.setloadingmonstercnt(c.monster);
    savedata.setrealtempvalue9(c.stage);
    savedata.setnormalstrongcnt(c.difficulty);
    savedata.setloadingcnt(1);
    ASSERT_TRUE(LoadingPopup::addOverFrames(entry, engine::Vec2(-120.f, 0.f)));
    EXPECT_EQ(savedata.getloadingcnt(), 0) << "the head resets the flag in the opener's frame";
    // What the opener changes after it asked for the overlay is not what it loads.
    savedata.setloadingbackgroundcnt(7);
    savedata.setloadingmonstercnt(0);
    savedata.setnormalstrongcnt(1);

    harness->step(2);
    EXPECT_EQ(harness->find<LoadingPopup>(), nullptr) << "made on the frames after the opener's";
    harness->step();
    auto* popup = harness->find<LoadingPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), entry);
    EXPECT_EQ(popup->getLocalZOrder(), 99999);
    EXPECT_EQ(popup->getPosition(), engine::Vec2(-120.f, 0.f));
    EXPECT_EQ(popup->getAnchorPoint(), engine::Vec2(0.f, 0.f));
    EXPECT_EQ(popup->needcnt, c.needed);
    ASSERT_TRUE(settle());
    EXPECT_EQ(popup->loadedcnt, c.needed);
    EXPECT_EQ(savedata.getloadingcnt(), 1);
    const std::set<std::string> asked = missingAsked();
    for (const char* path : c.asked) EXPECT_EQ(asked.count(path), 1u) << path;
    EXPECT_EQ(asked.count("MainScene/cavescene.png"), 0u);
    EXPECT_EQ(asked.count("Effect/35-2.png"), 1u);
    EXPECT_EQ(asked.count("Effect/gearlight6.png"), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Battles, LoadingOverFrames,
    ::testing::Values(OverFramesCase{"ChapterTwoWithItsMonster", 2, 1, 8, 2, 43,
                                     {"Effect/9.png", "MainScene/storybackground2_2.png", "MainScene/monster2_1.png"}},
                      OverFramesCase{"DragonRaid", 8, 0, 1, 1, 48,
                                     {"MainScene/dragonscene.png", "MainScene/dragon/dragonRaid4/dragon3.png"}}),
    [](const ::testing::TestParamInfo<OverFramesCase>& info) { return std::string(info.param.name); });

}  // namespace
