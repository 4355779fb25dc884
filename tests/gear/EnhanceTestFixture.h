/*
 * Builds a known world for the compose screen and offers the touches and readings its tests are
 * written with. Set-up writes the gold mine's tables to a temporary directory, installs readable
 * texts, and zeroes the counts and codes the screen works from. A test then fills the save with
 * spares or bag stones, calls openCompose, taps, and reads the screen back through its named
 * nodes. The category, the code and the mine mode travel through the save and the game manager,
 * not as arguments, so they have to be in place before the scene is created.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/GoldMakeLevelManager.h"
#include "engine/scene/Label.h"
#include "gear/EnhanceCardScene.h"
#include "gear/EnhanceScene.h"
#include "gear/GearTestFixture.h"
#include "testing/TemporaryDirectory.h"
#include "ui/RQMenuItem.h"

namespace gear_test {

// The compose screen and its reveal as the player meets them: the equipment screen's world
// with formats for the lines the compose screen fills, a gold mine of four levels (0, 100, 300
// and 600 experience; the fourth is the top) fed by stones 1..5 worth 10, 20, 30, 40 and 50 and
// stones 6..10 worth 100 each, and a fresh hand-off.
class EnhanceTest : public GearTest {
public:
    // The base world comes first, as the texts and the save changed below are built on it.
    void SetUp() override {
        GearTest::SetUp();
        std::filesystem::create_directories(m_tables.file("Button"));
        // The stream is a temporary that closes at the end of its statement, so the file is
        // complete before the mine manager reads it.
        std::ofstream(m_tables.file("Button/__GoldMakeLvList.json")) << R"({"GoldMakeLvList": [{"GoldMake": [
            {"nLevel": 1, "nExp": 0}, {"nLevel": 2, "nExp": 100}, {"nLevel": 3, "nExp": 300},
            {"nLevel": 4, "nExp": 600}]}]})";
        std::ofstream(m_tables.file("Button/__GoldMakeExpList.json")) << R"({"GoldMakeExpList": [{"GoldMake": [
            {"nId": 1, "nExp": 10}, {"nId": 2, "nExp": 20}, {"nId": 3, "nExp": 30}, {"nId": 4, "nExp": 40},
            {"nId": 5, "nExp": 50}, {"nId": 6, "nExp": 100}, {"nId": 7, "nExp": 100}, {"nId": 8, "nExp": 100},
            {"nId": 9, "nExp": 100}, {"nId": 10, "nExp": 100}]}]})";
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.addSearchPath(m_tables.path(), true);
        // Names looked up earlier must be resolved anew now that there is another path to search.
        files.purgeCachedEntries();
        GoldMakeLevelManager* mine = GoldMakeLevelManager::getInstance();
        // The tables stay for the life of the process; every test reads the same ones.
        if (mine->getLevelArray().empty()) mine->createLvList();
        if (mine->getStonArray().empty()) mine->createExpList();

        // The texts are changed in a local value and handed to the manager once, after the
        // formats, the materials and the Korean copies are in.
        Json::Value table = texts();
        const std::pair<const char*, const char*> formats[] = {
            {"globalstr537", "need %d"},       {"globalstr538", "add %d over %d"},
            {"globalstr539", "star %d %s x%d"}, {"globalstr1732", "bag star %d %s x%d"},
            {"globalstr1728", "missing %d"},   {"globalstr1850", "gold %s"},
            {"globalstr1916", "exp %s"},       {"globalstr1919", "lv %d to %d"},
            {"globalstr1915", "short %d"},     {"globalstr94", "add %d over %d"},
            {"globalstr535", "%d %s to %d %s"}, {"globalstr1731", "%d %s bag to %d %s"},
            {"globalstr1267", "star %d"},      {"globalstr1268", "bag %d"},
            {"globalstr17", "clear %d-%d"},
        };
        for (const auto& [key, text] : formats) table[key]["en"] = text;
        // Seventy names cover two bags of 7 stars with 5 materials each. The first bag has 1 to 35
        // and the second begins at 36, which is why gold mine stones read as material36 onwards.
        for (int n = 1; n <= 70; ++n) table["material" + std::to_string(n)]["en"] = "material" + std::to_string(n);
        // The Korean texts read as the English ones, for the coloured letters.
        for (const std::string& key : table.getMemberNames()) table[key]["kr"] = table[key]["en"];
        gm()->textTable = table;

        // The manager outlives a single test, so whatever an earlier test left in the mine has to
        // be reset here.
        GameManager* manager = gm();
        manager->goldMakeMode = 0;
        manager->goldMakeLevel = 1;
        manager->goldMakeExp = 0;
        manager->goldMakeAddExp = 0;
        manager->goldMakeLevelRaised = 0;
        manager->goldMakeRefresh = 0;
        for (int k = 0; k < 5; ++k) {
            manager->cristalStepCount[k] = 0;
            manager->composeBoxCounts[k] = 0;
            manager->goldMakeStones[k] = 0;
        }
        for (int s = 0; s < 7; ++s) {
            for (int i = 0; i < 5; ++i) save.setenhancevalue(s, i, 0);
        }
        // 35 is 7 stars of 5 materials, the range that bag() writes to.
        for (int i = 0; i < 35; ++i) {
            save.setbagvalue(i, 0);
            save.setbagvalue_2(i, 0);
        }
        for (int c = 1; c <= 5; ++c) {
            for (int s = 0; s < 7; ++s) {
                for (int i = 0; i < 5; ++i) save.setbooknewonoff(c, s, i, 2);
            }
        }
        for (int i = 0; i < 50; ++i) save.setsendenhance(i, 0);
        // A code left here would be taken by the screen's first tick and could start a pulse of
        // the gold label.
        save.setmainvaluenew(0);
        // A 1 left here would make the tick send a compose by itself.
        save.setwaringenhanceonoff(0);
        save.setquestvalue(8, 0);
        save.setquesttodayonoff(8, 0);
        save.setnewredonoff(1, 0);
        save.setnewredonoff(3, 0);
    }

    void TearDown() override {
        // Mine mode is switched off again so that it does not reach tests built on other fixtures.
        gm()->goldMakeMode = 0;
        GearTest::TearDown();
    }

    // The compose screen on a category, opened the way its openers do, first frame run.
    EnhanceScene* openCompose(int category, int codeOrStep = 1, bool goldMakeMode = false) {
        // The screen takes what to show from these values, so they are written before createScene.
        // The last argument of the set is either a gear code or a crystal step, depending on the
        // category.
        gm()->goldMakeMode = goldMakeMode ? 1 : 0;
        save.setgeardeptouchcnt(category);
        save.setgeartouchcnt(codeOrStep);
        save.setenhancestartouchcnt(1);
        compose = EnhanceScene::createScene();
        // A fatal assertion cannot be used in a function that returns a value, so a failure is
        // only recorded here.
        EXPECT_NE(compose, nullptr);
        engine::Director::getInstance()->pushScene(compose);
        h().step();
        return compose;
    }

    // Spare gear counts of the star shown (items 1..5).
    void spares(int star, const std::vector<int>& counts) {
        // Stars and items count from 1 for the tests and from 0 in the save: item 1 of star 3 is
        // (2, 0). A list shorter than five leaves the remaining counts alone.
        for (size_t i = 0; i < counts.size(); ++i) save.setenhancevalue(star - 1, static_cast<int>(i), counts[i]);
    }
    // A which of 1 writes the first bag, and any other value writes the second.
    void bag(int which, int star, const std::vector<int>& counts) {
        for (size_t i = 0; i < counts.size(); ++i) {
            // Star 2, third material: 5 x 1 + 2 = 7. Stars run from 1 to 7, which keeps the index
            // below 35.
            const int index = 5 * (star - 1) + static_cast<int>(i);
            if (which == 1) save.setbagvalue(index, counts[i]);
            else save.setbagvalue_2(index, counts[i]);
        }
    }

    // ---- touches on the compose screen (design points)
    static float boxX(int i) { return 231.f + 165.f * static_cast<float>(i) + 78.f; }
    // Ten frames let the flying item land, so the slots can be read at once. Pass 0 to act while
    // it is still in the air.
    void tapBox(int i, int framesAfter = 10) {
        tap(boxX(i), 460.f);
        h().step(framesAfter);
    }
    void tapSlot(int j, int framesAfter = 10) {
        tap(boxX(j), 220.f);
        h().step(framesAfter);
    }
    void pressAutoFill() { tap(470.f, 90.f); }
    // The star tab t (tag t) where it is drawn.
    void tapTab(int t) {
        // Tabs are looked for by tag because they have no fixed touch point here, and the first
        // match is used.
        for (RQMenuItem* item : h().findAllOf<RQMenuItem>(compose)) {
            if (item->getTag() != t) continue;
            // An item's position is relative to its parent, so the parent has to convert it to a
            // world point.
            h().touch(item->getParent()->convertToWorldSpace(item->getPosition()));
            h().step();
            return;
        }
        // Without this a missing tab would look like a tap that had no effect.
        ADD_FAILURE() << "no tab " << t;
    }
    void pressCompose() { tap(800.f, 90.f); }

    // ---- what the screen shows
    template <class T = engine::Node>
    T* named(const std::string& name, engine::Node* root = nullptr) const {
        // Null when the name is not found or the node is of another type. Without a root the
        // search starts at the compose scene, so openCompose has to come before it.
        return dynamic_cast<T*>(h().findByName(name, root ? root : compose));
    }
    std::string line(const std::string& name) const {
        auto* label = named<engine::Label>(name);
        // A missing label reads as an empty text, so a test expecting a text fails instead of
        // crashing.
        return label ? label->getString() : std::string();
    }
    // The bottom line that shows.
    std::string bottomLine() const {
        // The three labels share one place in the tests' eyes: the first visible one in this order
        // is taken, and an empty text means that none shows.
        for (const char* name : {"hintlabel", "remainlabel", "resultlabel"}) {
            auto* label = named<engine::Label>(name);
            if (label && label->isVisible()) return label->getString();
        }
        return {};
    }
    std::string picture(const std::string& name) const { return pictureOf(named<engine::Sprite>(name)); }
    // The picked entries as the slots show them: "<name> x<count>", slots with nothing hidden.
    std::vector<std::string> entries() const {
        std::vector<std::string> out;
        for (int j = 0; j < 5; ++j) {
            engine::Node* slot = named("slot" + std::to_string(j));
            // Hidden slots are left out, so a position in the result is the order of the entries
            // and not necessarily the slot's number.
            if (!slot || !slot->isVisible()) continue;
            // The names "name" and "count" are repeated in each slot, so the search is confined to
            // this one.
            out.push_back(named<engine::Label>("name", slot)->getString() + " x" +
                          named<engine::Label>("count", slot)->getString());
        }
        return out;
    }
    // What the five boxes hold.
    std::vector<int> boxes() const {
        std::vector<int> out;
        // The count label must hold plain digits, since the conversion throws on other text.
        for (int i = 0; i < 5; ++i) out.push_back(std::stoi(named<engine::Label>("count", named("box" + std::to_string(i)))->getString()));
        return out;
    }

    // The message text of a kind this screen raises.
    static std::string message(int kind) {
        // Kinds and text numbers are not a fixed distance apart: 70 reads text 71 but 109 reads
        // text 114. Kinds without a case use their own number, so 3 reads globalstr3.
        switch (kind) {
            case 70: return "globalstr71";
            case 72: return "globalstr73";
            case 73: return "globalstr74";
            case 74: return "globalstr75";
            case 95: return "globalstr96";
            case 109: return "globalstr114";
            case 158: return "globalstr1727";
            case 160: return "globalstr1729";
            case 178: return "globalstr1844";
            case 179: return "globalstr1845";
            case 180: return "globalstr1846";
            case 181: return "globalstr1848";
            case 189: return "globalstr1921";
            case 190: return "globalstr1948";
            case 191: return "globalstr1972";
            default: return "globalstr" + std::to_string(kind);
        }
    }
    bool shows(int kind) const { return banners(message(kind)) > 0; }
    // Counts banners whatever their text, which lets a test show that nothing was said at all.
    std::size_t bannerCount() const { return h().findAllOf<AlarmPopup>().size(); }

    // Null until openCompose is called, and set to the newest scene by each call.
    EnhanceScene* compose = nullptr;

private:
    engine::testkit::TemporaryDirectory m_tables;
};

}  // namespace gear_test
