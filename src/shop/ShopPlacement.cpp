/*
 * Adds shop popups and message banners to a parent, and resets the message fields in SaveData that
 * banners share.
 */
#include "shop/ShopPlacement.h"

#include "core/SaveData.h"
#include "engine/scene/Node.h"
#include "ui/AlarmPopup.h"

void ShopPlacement::addAt(engine::Node* parent, engine::Node* popup, float windowX, int z, int tag) {
    popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
    // Converting from window space cancels the parent's own offset: under an unscaled parent at x
    // 100, window x 0 becomes local x -100.
    popup->setPosition(parent->convertToNodeSpace(engine::Vec2(windowX, 0.f)));
    if (tag == -1) {
        parent->addChild(popup, z);
    } else {
        parent->addChild(popup, z, tag);
    }
}

void ShopPlacement::clearMessage() {
    SaveData data;
    data.setalarmcnt(9999);
    data.setalarmnew(0);
    data.setalarmremove(0);
}

void ShopPlacement::showBanner(engine::Node* parent, int z, int tag) {
    AlarmPopup* banner = AlarmPopup::create();
    // Without a banner the parent stays unchanged.
    if (!banner) return;
    banner->setAnchorPoint(engine::Vec2(0.f, 0.f));
    banner->setPosition(engine::Vec2(0.f, 0.f));
    if (tag == -1) {
        parent->addChild(banner, z);
    } else {
        parent->addChild(banner, z, tag);
    }
}
