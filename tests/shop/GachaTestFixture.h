#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "ShopScreensFixture.h"
#include "core/ContentsType.h"
#include "engine/director/Director.h"
#include "shop/GachaBoxScene.h"
#include "shop/GachaBuyOkPopup.h"
#include "support/EffectsPlayed.h"

// The gacha screens as the engine drives them: the shop screens' world (a finished tutorial at
// stage 10 unless a test says otherwise, VIP 0), the lucky bag's count format "%d/%d", and the
// hall pushed over an empty scene, so that leaving it pops back to that scene.
class GachaTestFixture : public ShopScreensFixture {
public:
    void SetUp() override {
        ShopScreensFixture::SetUp();
        GameManager* manager = GameManager::getInstance();
        manager->textTable["globalstr899"]["en"] = "%d/%d";
        manager->textTable["globalstr1267"]["en"] = "star %d";
        // The gear names and the rate table's rows read as their keys.
        for (int n = 1; n <= 175; ++n) manager->textTable["itemname" + std::to_string(n)]["en"] = "itemname" + std::to_string(n);
        for (int n = 1; n <= 30; ++n) {
            manager->textTable["stageDropItem" + std::to_string(n)]["en"] = "stageDropItem" + std::to_string(n);
        }
        save.setgameovermovecnt(0);
        save.setmainvaluenew(0);
        save.setrealtempvalue3(0);
        save.setrealtempvalue4(0);
        save.setmygoldvalue(5000.0);
        for (int quest = 0; quest < 25; ++quest) {
            save.setquestvalue(quest, 0);
            save.setquesttodayonoff(quest, 0);
        }
        save.setnewredonoff(3, 0);
        save.settodaycontentsuse(CONTENTS_SHOP_BUY, 0);
    }

    // The hall pushed over an empty scene on a window of this width; one frame has run.
    GachaBoxScene* openHall(float width = 1280.f) {
        openWindow(width);
        GachaBoxScene* hall = GachaBoxScene::createScene();
        engine::Director::getInstance()->pushScene(hall);
        h().step();
        return hall;
    }
    // The confirmation of a draw over the hall, opened as a result scene's rebuy opens it (the
    // box and size already handed over); one frame has run.
    GachaBuyOkPopup* openConfirmation(int kind, int size) {
        openHall();
        save.setrealtempvalue4(kind);
        save.setrealtempvalue3(size);
        GachaBuyOkPopup* popup = GachaBuyOkPopup::create();
        popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
        popup->setPosition(engine::Vec2(0.f, 0.f));
        hall()->addChild(popup, 99999);
        h().step();
        return popup;
    }
    // The scene a draw led to runs now.
    bool runs(const std::string& scene) const {
        const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return running && running->getName() == scene;
    }
    GachaBoxScene* hall() const { return dynamic_cast<GachaBoxScene*>(h().scene()); }
    GachaBuyOkPopup* confirmation() const { return h().find<GachaBuyOkPopup>(); }

    // A press and release at a point of the 1280 design.
    void tapAt(float x, float y) {
        h().touch(x + offset(), y);
        h().step();
    }
    // The middle of a draw button: row 0 the single draw, 1 the ten draw.
    void tapDraw(int kind, int row) { tapAt(435.f + 183.f * static_cast<float>(kind - 1), row == 0 ? 381.f : 72.f); }
    void tapBack() { tapAt(80.f, 670.f); }
    float ratesX() const { return hall()->ratesLeft() + 70.f; }
    // The confirmation's two buttons.
    void tapOk() { tapAt(770.f, 176.f); }
    void tapCancel() { tapAt(510.f, 176.f); }

    std::string sentCode() const { return lastBody("gacha2"); }

    // How often an effect has played, and the picture a sprite shows.
    static std::size_t played(const std::string& file) {
        const std::vector<std::string> all = effectsPlayed();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), file));
    }
    static std::string picture(const engine::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
    }
    // A tap on the centre of card i of a reveal.
    template <class Reveal>
    void tapCard(Reveal* scene, int i) {
        const engine::Vec2 at = scene->cards().card(i).centre();
        tapAt(at.x, at.y);
    }
};
