#pragma once

#include <string>
#include <vector>

#include "GearInfoTestFixture.h"
#include "gear/GanghwaScene.h"

namespace gear_test {

// The +level screen and its popups, opened as the detail popups open them: the hand-off values
// of the selected item, its uid, pushed over the town's stand-in (or the equipment screen) with
// its first frame run. The second difficulty's progress reaches stage 100 unless a test says
// otherwise, the bag holds no stone and the player 2,000,000 gold.
class GanghwaTest : public GearInfoTest {
public:
    void SetUp() override {
        GearInfoTest::SetUp();
        Json::Value& table = gm()->textTable.edit();
        const std::pair<const char*, const char*> formats[] = {
            {"globalstr594", "rate %d%%"}, {"globalstr558", "stone %d"}, {"globalstr591", "refund %s"},
            {"globalstr18", "clear %d-%d first"},
        };
        for (const auto& [key, text] : formats) table[key]["en"] = text;
        save.setnowstage_2(100);
        for (int i = 0; i < 35; ++i) save.setbagvalue_2(i, 0);
        save.setmygoldvalue(2000000.0);
        save.setrecgearingcnt(0);
        save.setrealtempvalue20(0);
        save.setrealtempvalue21(0);
        save.setrealtempvalue23(0);
        for (int k = 0; k < 5; ++k) save.settempganghwajeryuvalue(k, 0);
    }

    GanghwaScene* openScreen(int category, int code, int level, int uid = 77) {
        save.setgeardeptouchcnt(category);
        save.setgeartouchcnt(code);
        save.settempganghwacnt(level);
        gm()->selectedGearUid = uid;
        screen = GanghwaScene::createScene();
        EXPECT_NE(screen, nullptr);
        engine::Director::getInstance()->pushScene(screen);
        h().step();
        return screen;
    }

    // The key of a numbered message as the text table names it.
    static std::string keyOfKind(int kind) {
        switch (kind) {
            case 4: return "globalstr4";
            case 65: return "globalstr66";
            case 70: return "globalstr71";
            case 107: return "globalstr112";
            case 109: return "globalstr114";
            case 110: return "globalstr115";
            case 111: return "globalstr116";
            case 113: return "globalstr118";
            case 114: return "globalstr119";
            case 115: return "globalstr120";
            case 129: return "globalstr129";
            case 130: return "globalstr130";
            case 191: return "globalstr1972";
            default: return "kind " + std::to_string(kind);
        }
    }
    std::size_t shown(int kind) const { return banners(keyOfKind(kind)); }

    // The design centres of the screen's elements.
    static constexpr float kBackX = 80.f, kBackY = 670.f;
    static constexpr float kGoldX = 900.f, kCountersY = 690.f, kDiamondX = 1150.f;
    static constexpr float kLowerX = 475.f, kEnhanceX = 749.f, kLowerButtonsY = 75.f;
    static constexpr float kMaterialX = 806.f, kMaterialY = 523.f;
    static float stoneX(int slot) { return 469.f + 170.f * static_cast<float>(slot); }
    static constexpr float kStoneY = 230.f;

    // The confirm of the dialog on top (ConformPopup, the lowering, the final de-enhance).
    void confirmDialog() { tap(770.f, 176.f); }

    GanghwaScene* screen = nullptr;
};

}  // namespace gear_test
