#pragma once

#include <string>

#include "ShopTestFixture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "shop/DiaPopup.h"

// The shop screens over an empty scene or the town: the purchase popup's world, the text
// formats the screens fill ("VIP %d", "level %d", "%d of %d"), store price texts "price<slot>",
// an account that has paid before (no side notice) and nothing bought.
class ShopScreensFixture : public ShopTestFixture {
public:
    void SetUp() override {
        ShopTestFixture::SetUp();
        GameManager* manager = GameManager::getInstance();
        manager->textTable["globalstr504"]["en"] = "VIP %d";
        manager->textTable["globalstr493"]["en"] = "level %d";
        manager->textTable["globalstr604"]["en"] = "%d of %d";
        manager->totalCash = 1;
        activity.answerWith("getPriceList", "(I)Ljava/lang/String;", [](const host::JavaArgs& args) {
            return host::JavaValue("price" + std::to_string(args.empty() ? -1 : args[0].asInt()));
        });
        save.setrealtempvalue5(0);
        save.setpopuptouchcnt(0);
        save.setpopuptouchcnt2(0);
        save.setmyvippoint(0);
        save.setalarmcnt(9999);
        for (int card = 1; card <= 8; ++card) save.setdiabuyonoff(card, 0);
    }

    void TearDown() override {
        GameManager::getInstance()->totalCash = 0;
        ShopTestFixture::TearDown();
    }

    static float offset() { return static_cast<float>(GameManager::getInstance()->winWidthOffset); }

    // The diamond shop over an empty scene of this width; one frame has run.
    DiaPopup* openShop(float width = 1280.f) {
        openWindow(width);
        DiaPopup* shop = DiaPopup::openOn(h().scene());
        h().step();
        return shop;
    }
    DiaPopup* shop() const { return h().find<DiaPopup>(); }

    int purchasePopups() const { return static_cast<int>(h().findAllOf<DiaOkPopup>().size()); }
    // Whether the sprite shows this picture (its path ends with it).
    static bool shows(const engine::Sprite* sprite, const std::string& picture) {
        if (!sprite || !sprite->getTexture()) return false;
        const std::string& path = sprite->getTexture()->getPath();
        return path.size() >= picture.size() && path.compare(path.size() - picture.size(), picture.size(), picture) == 0;
    }
    static std::string text(const engine::Label* label) { return label ? label->getString() : std::string("<none>"); }
};
