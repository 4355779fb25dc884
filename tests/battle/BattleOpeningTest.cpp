// The battle's first frame: the HUD's black start cover hides the whole screen, and that frame
// draws the cover alone; from the next frame on, as the cover clears, the whole field draws.
#include <fstream>
#include <string>

#include "HudTestFixture.h"
#include "support/TestWindow.h"
#include "engine/director/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "testing/TemporaryDirectory.h"

using namespace hud_test;

namespace {

class BattleOpening : public HudTest {
protected:
    // The start cover at the size of the game's own picture: 800 x 360, shown at twice that.
    void SetUp() override {
        HudTest::SetUp();
        std::ofstream(m_sizes.file("sizes.txt")) << kCover << " 800 360\n";
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setSearchPaths({m_sizes.path(), battle_test::fixtures() + "/battle/res"});
        files.purgeCachedEntries();
        engine::TextureCache::getInstance().reloadSizeManifest();
    }

    std::size_t drawnFromBattle() const {
        std::size_t n = 0;
        for (const engine::DrawItem& d : harness->drawList()) n += d.texturePath() != kCover ? 1 : 0;
        return n;
    }
    std::size_t coversDrawn() const {
        std::size_t n = 0;
        for (const engine::DrawItem& d : harness->drawList()) n += d.texturePath() == kCover ? 1 : 0;
        return n;
    }

    // As an entry screen opens a battle: it takes the place of the running scene, which it
    // enters at the end of the frame's updates, so that its first draw comes before its first tick.
    void openBattle(BATTLE_TYPE type) {
        harness->run(engine::Scene::create());
        harness->step();
        sharedState();
        engine::Director::getInstance()->replaceScene(BattleScene::createScene(type));
        harness->step();
    }

    static constexpr const char* kCover = "Popup/popupblackcover.png";

private:
    engine::testkit::TemporaryDirectory m_sizes;
};

TEST_F(BattleOpening, TheFirstFrameDrawsTheStartCoverAloneAndTheNextTheWholeField) {
    for (BATTLE_TYPE type : {BATTLE_TYPE_STAGE, BATTLE_TYPE_ARENA, BATTLE_TYPE_CAVE}) {
        SCOPED_TRACE(testing::Message() << "battle type " << type);
        openBattle(type);
        ASSERT_NE(battle(), nullptr);
        const auto& first = harness->drawList();
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(first[0].texturePath(), kCover);
        EXPECT_EQ(int(first[0].opacity), 255);
        // 800 x 360 at twice its size, from 300 left of the design: all of the 1280 x 720 screen.
        EXPECT_FLOAT_EQ(first[0].rect.origin.x, -300.f);
        EXPECT_FLOAT_EQ(first[0].rect.origin.y, 0.f);
        EXPECT_FLOAT_EQ(first[0].rect.size.width, 1600.f);
        EXPECT_FLOAT_EQ(first[0].rect.size.height, 720.f);

        harness->step();
        // The field, the fighters and the HUD, under the start cover at 235 and the fade.
        EXPECT_GT(drawnFromBattle(), 20u);
        EXPECT_EQ(coversDrawn(), 2u);
    }
}

// A window wider than the cover reaches: the first frame draws the whole battle, as the edges
// beside the cover show it.
TEST_F(BattleOpening, AWindowTheCoverDoesNotReachDrawsTheWholeBattleAtOnce) {
    openTestWindow(harness, 1920.f);
    openBattle(BATTLE_TYPE_STAGE);
    ASSERT_NE(battle(), nullptr);
    EXPECT_GT(drawnFromBattle(), 20u);
    EXPECT_EQ(coversDrawn(), 2u);
}

}  // namespace
