#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "GearTestFixture.h"
#include "support/ReloadRetry.h"
#include "engine/director/Director.h"
#include "gear/BojoGearPopup.h"
#include "gear/EquipUpgradePopup.h"
#include "gear/GearInformationPopup.h"
#include "gear/GearInformationPopup2.h"
#include "ui/ConformPopup.h"

namespace gear_test {

// The gear information popups over the equipment screen: the screen's world with the texts the
// popups format, more crystal rows, and the ways a player opens and touches them.
class GearInfoTest : public GearTest {
public:
    void SetUp() override {
        GearTest::SetUp();
        Json::Value& table = gm()->textTable.edit();
        const std::pair<const char*, const char*> formats[] = {
            {"globalstr297", "HP"},
            {"globalstr267", "passive %s"},
            {"globalstr268", "one %d"},
            {"globalstr269", "two %d"},
            {"globalstr270", "three %d"},
            {"globalstr271", "four %d"},
            {"globalstr280", "four-one %d"},
            {"globalstr281", "four-two %d"},
            {"globalstr282", "four-three %d"},
            {"globalstr283", "four-four %d"},
            {"globalstr1648", "back %s"},
            {"globalstr1786", "enhance +%d of %d first"},
            {"globalstr1787", "up to +%d"},
            {"globalstr1815", "costs %s"},
        };
        for (const auto& [key, text] : formats) table[key]["en"] = text;
        for (int n = 1; n <= 35; ++n) table["gearpassive" + std::to_string(n)]["en"] = "gearpassive" + std::to_string(n);
        // The crystal rows of the screen's tests, and a few more the popups need.
        std::ofstream(resourceFile("Button/__CristalList.json")) << R"({"CristalList": [{"Cristal": [
            {"nAb": 1, "nStep": 24, "nGang0": 5, "nGang1": 6, "nGang2": 7, "nGang3": 8, "nGang4": 9, "nGang5": 10,
             "nSegong": 7000, "nSep": 1234567},
            {"nAb": 1, "nStep": 4, "nGang0": 2, "nGang1": 3, "nSep": 400},
            {"nAb": 2, "nStep": 7, "nGang0": 10, "nGang1": 20, "nGang2": 30, "nGang3": 40,
             "nSegong": 5000, "nSep": 999},
            {"nAb": 3, "nStep": 1, "nGang0": 1, "nGang1": 2},
            {"nAb": 3, "nStep": 9, "nGang0": 3, "nSegong": 800},
            {"nAb": 4, "nStep": 3, "nGang0": 4, "nGang1": 8},
            {"nAb": 5, "nStep": 3, "nGang0": 6, "nGang1": 12}]}]})";
        CristalManager::getInstance()->erase();
        CristalManager::getInstance()->createList();
    }

    // ---- opening
    // The screen on the category with these entries, and the release of entry `index` (0 or 1 of
    // the last row). For categories 1 to 3 the first entry is the worn one.
    void openOn(int category, const std::vector<Owned>& owned, int index, const std::vector<int>& presets = {}) {
        loadList(gearReply(owned, -1, presets), category);
        open(category);
        tap(699.f + 164.f * static_cast<float>(index), 498.f);
    }
    GearInformationPopup* info() const {
        return gear ? dynamic_cast<GearInformationPopup*>(gear->getChildByTag(GearInformationPopup::kTag)) : nullptr;
    }
    GearInformationPopup2* info2() const {
        return gear ? dynamic_cast<GearInformationPopup2*>(gear->getChildByTag(GearInformationPopup2::kTag)) : nullptr;
    }
    BojoGearPopup* chooser() const { return gear ? h().find<BojoGearPopup>(gear) : nullptr; }
    EquipUpgradePopup* upgradePopup() const { return h().find<EquipUpgradePopup>(); }
    ConformPopup* conform() const { return h().find<ConformPopup>(); }

    // Back on the town: the screen and its popups gone, and no banner left marked as showing.
    void leave() {
        backToTown();
        save.setalarmnew(0);
        save.setalarmremove(0);
    }

    // ---- touching a popup's rectangle at its centre (design points of the 1280 layout)
    static engine::Vec2 centre(const engine::Rect& r) { return {r.getMidX(), r.getMidY()}; }
    void tapAt(const engine::Vec2& at) { tap(at.x, at.y); }

    // ---- the server
    void answerEquip(int verdict, const std::string& path = "ganghwagearing2") {
        answer(path, Reply::ok("[{\"return\":" + std::to_string(verdict) + "}]"), 1);
    }
    // The texts of every label under a node.
    std::vector<std::string> textsUnder(const engine::Node* node) const {
        std::vector<std::string> out;
        for (engine::Label* label : h().findAllOf<engine::Label>(node)) out.push_back(label->getString());
        return out;
    }
    bool hasText(const engine::Node* node, const std::string& text) const {
        for (const std::string& t : textsUnder(node)) {
            if (t == text) return true;
        }
        return false;
    }


private:
    std::string resourceFile(const std::string& relative) const {
        return engine::FileUtils::getInstance().getDefaultResourceRootPath() + "/" + relative;
    }
};

}  // namespace gear_test
