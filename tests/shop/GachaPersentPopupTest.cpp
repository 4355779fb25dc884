// The draw rates over the hall: the table opens at its top whatever the picture's height, the
// item rows stand in blocks of five by star, and the close button and the back key.
#include <string>

#include "GachaTestFixture.h"
#include "engine/extension/ScrollView.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "shop/GachaPersentPopup.h"

namespace {

class GachaRates : public GachaTestFixture {
public:
    GachaPersentPopup* openRates() {
        openHall();
        tapAt(ratesX(), 690.f);
        return h().find<GachaPersentPopup>();
    }
    GachaPersentPopup* rates() const { return h().find<GachaPersentPopup>(); }
    // The label of this text laid on the table picture.
    engine::Label* tableLabel(const std::string& text) const {
        for (engine::Label* label : h().findAllOf<engine::Label>(rates()->table())) {
            if (label->getString() == text) return label;
        }
        return nullptr;
    }
};

TEST_F(GachaRates, TheTableOpensAtItsTopForAnyPictureHeight) {
    struct Case {
        const char* folder;
        float height;
    };
    for (const Case& c : {Case{"short", 1600.f}, Case{"tall", 2400.f}}) {
        SCOPED_TRACE(c.folder);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        std::vector<std::string> paths = files.getSearchPaths();
        paths.insert(paths.begin(), std::string(THORNVEIL_FIXTURES) + "/gacha/" + c.folder);
        files.setSearchPaths(paths);
        files.purgeCachedEntries();
        engine::TextureCache::getInstance().removeAllTextures();
        GachaPersentPopup* popup = openRates();
        ASSERT_NE(popup, nullptr);
        EXPECT_FLOAT_EQ(popup->table()->getContentSize().height, c.height);
        EXPECT_FLOAT_EQ(popup->scroll()->getContentSize().height, c.height + 20.f);
        // The offset 398 - H puts the picture's top (at H + 10) at the view's top (418).
        EXPECT_FLOAT_EQ(popup->scroll()->getContentOffset().y, 398.f - c.height);
        EXPECT_FLOAT_EQ(popup->scroll()->getContentOffset().y + popup->table()->getPosition().y, 408.f);
        paths.erase(paths.begin());
        files.setSearchPaths(paths);
        files.purgeCachedEntries();
        engine::TextureCache::getInstance().removeAllTextures();
    }
}

TEST_F(GachaRates, TheRowsStandInBlocksOfFiveByStar) {
    openRates();
    struct Case {
        const char* text;
        float y;
    };
    const Case cases[] = {
        {"stageDropItem1", 1498.f},   {"stageDropItem5", 1406.f},   {"stageDropItem6", 1377.f},
        {"stageDropItem30", 801.f},   {"itemname106", 712.f},       {"itemname111", 591.f},
        {"itemname135", 15.f},        {"globalstr1410", 1526.f},    {"globalstr1216", 740.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Label* label = tableLabel(c.text);
        ASSERT_NE(label, nullptr);
        EXPECT_FLOAT_EQ(label->getPosition().y, c.y);
    }
    // Each star's title stands level with the middle row of its block: 1452 - 121 (k - 1).
    std::vector<float> titles;
    for (engine::Label* label : h().findAllOf<engine::Label>(rates()->table())) {
        if (label->getString() == "star 6") titles.push_back(label->getPosition().y);
    }
    EXPECT_EQ(titles, (std::vector<float>{847.f, 61.f}));
}

TEST_F(GachaRates, CloseOnlyOnAReleaseOverTheButtonOrByTheBackKey) {
    openRates();
    h().touchDown(1042.f, 565.f);
    h().touchMove(700.f, 300.f);
    h().touchUp(700.f, 300.f);
    h().step();
    ASSERT_NE(rates(), nullptr);
    tapAt(1042.f, 565.f);
    EXPECT_EQ(rates(), nullptr);

    openRates();
    h().step(4);
    h().backKey();
    h().step();
    EXPECT_EQ(rates(), nullptr);
    EXPECT_NE(hall(), nullptr);
}

}  // namespace
