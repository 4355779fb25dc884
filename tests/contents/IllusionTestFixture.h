#pragma once

#include <string>

#include "CaveTestFixture.h"
#include "contents/IllusionPopup.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "net/IllusionEndReply.h"

namespace illusion_test {

// The cave's set-up (store, pictures, texts, scripted server, window) with the illusion trial's
// values at rest: no run stored, no entry used, VIP 0, no guild buff, nothing handed to a battle.
// Gear names read as their keys ("itemname106").
class IllusionTest : public cave_test::CaveTest {
protected:
    void SetUp() override {
        CaveTest::SetUp();
        Json::Value table = texts();
        for (int n = 1; n <= 175; ++n) table["itemname" + std::to_string(n)]["en"] = "itemname" + std::to_string(n);
        gm()->textTable = table;
        clearRun();
        savedata.settodaycontentsuse(CONTENTS_ILLUSION, 0);
        savedata.setmyvippoint(0);
        savedata.setillusionbest(0);
        savedata.setmydiavalue(1000);
        GameManager* manager = gm();
        for (int n = 0; n < 3; ++n) manager->myGuildBuff[n] = manager->shownGuildBuff[n] = 0;
        for (int& code : manager->illusionEntry) code = 0;
        for (int& offer : manager->illusionOffers) offer = 0;
        manager->selectedTag = 0;
        manager->guildSecondArg = 0;
        IllusionEndReply::sent();
    }

    void clearRun() {
        for (int k = 1; k <= 6; ++k) {
            savedata.setillusionRandomItem(0, k);
            savedata.setillusionSelectItem(0, k);
            savedata.setillusionSelectgangwha(0, k);
        }
        savedata.setillusionSelectStep(0);
    }
    // A run as the enter reply leaves it: the six packed offers stored.
    void storeOffers(const std::array<int, 6>& offers) {
        for (int k = 1; k <= 6; ++k) savedata.setillusionRandomItem(offers[static_cast<std::size_t>(k - 1)], k);
    }
    void storeChoice(int slot, int code, int level = 0) {
        savedata.setillusionSelectItem(code, slot);
        savedata.setillusionSelectgangwha(level, slot);
    }

    // The screen as the town adds it: (0, 0), anchor (0, 0), z 99999; one frame run.
    IllusionPopup* openScreen() {
        IllusionPopup* screen = IllusionPopup::createScene();
        EXPECT_NE(screen, nullptr);
        screen->setAnchorPoint(engine::Vec2(0.f, 0.f));
        screen->setPosition(engine::Vec2(0.f, 0.f));
        below->addChild(screen, 99999);
        h().step();
        return screen;
    }
    IllusionPopup* screen() const { return h().find<IllusionPopup>(); }
    static std::string pictureOf(const engine::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
    }

    // A point of the screen's frame (1280 x 650, its lower left at (x-offset, 30)).
    void tapFrame(float x, float y) { h().touch(x + offset(), y + 30.f); }
    void tapCentre(const engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        const engine::Vec2 world = node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
        h().touch(world.x, world.y);
    }
    void tapEnter() { tapCentre(screen()->enterButton); }
    void tapOffer(int g) { tapCentre(screen()->offers[g].select); }
    void tapOfferFrame(int g) { tapCentre(screen()->offers[g].frame); }
    void tapSlot(int w) { tapCentre(screen()->slots[w].button); }
    void tapDifficulty(int d) { tapCentre(screen()->difficultyButtons[d]); }
    void tapStart(int d) { tapCentre(screen()->startButtons[d]); }
    // Past the reveal of the slot being shown (1.6 s).
    void pastReveal() { h().step(96); }

    static std::string enterReply(int verdict, const std::array<int, 6>& offers, int used = 1, int diamonds = 900) {
        std::string body = R"([{"return":)" + std::to_string(verdict) + R"(,"result_illusionbuy":)" + std::to_string(used) +
                           R"(,"result_dia":)" + std::to_string(diamonds);
        for (int k = 1; k <= 6; ++k)
            body += ",\"item_id_in_category" + std::to_string(k) + "\":\"" + std::to_string(offers[static_cast<std::size_t>(k - 1)]) + "\"";
        return body + "}]";
    }
    static constexpr std::array<int, 6> kOffers = {211221252, 240230250, 230210240, 270280220, 320250270, 260310210};
};

}  // namespace illusion_test
