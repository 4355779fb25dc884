/*
 * Builds the two draw cards of one column in the sideways gacha table. initWithCellSize must run
 * before setRow, because setRow places the card by the cell's content size and hands the stored
 * callback to the button. The draw tag then drives everything else: it indexes kCards, and its
 * parity picks the light picture, the lock rule and whether a free mark is possible. Lock cover
 * and free mark are decided from the stored values while the card is built, so a finished card
 * does not follow later changes by itself.
 */
#include "tools/newGachaCell.h"

#include <string>

#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "shop/GachaHallActions.h"
#include "ui/LabelTTFScroll.h"
#include "ui/RQMenu.h"
#include "ui/RQMenuItem.h"

namespace {

// Indexed by draw tag, so the order of the entries matters: even places are ten draws, odd ones
// single draws. Tag 3, for example, is the single draw of kind 2.
struct Card {
    const char* titleKey;
    const char* boxPicture;
};

// Box kind 6 shows the pictures of kind 5 with its own titles.
const Card kCards[newGachaCell::kTags] = {
    {"globalstr1259", "Popup/gachasprite2-1.png"}, {"globalstr1254", "Popup/gachasprite1-1.png"},
    {"globalstr1260", "Popup/gachasprite2-2.png"}, {"globalstr1255", "Popup/gachasprite1-2.png"},
    {"globalstr1261", "Popup/gachasprite2-3.png"}, {"globalstr1256", "Popup/gachasprite1-3.png"},
    {"globalstr1262", "Popup/gachasprite2-4.png"}, {"globalstr1257", "Popup/gachasprite1-4.png"},
    {"globalstr1263", "Popup/gachasprite2-5.png"}, {"globalstr1258", "Popup/gachasprite1-5.png"},
    {"globalstr1769", "Popup/gachasprite2-5.png"}, {"globalstr1770", "Popup/gachasprite1-5.png"},
};

const engine::Color3B kLight(235, 235, 235);
// The box picture and its light: RQTableView::updateGachaCellAnimation finds them by it.
constexpr int kLightTag = 1000;

engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return engine::Vec2(size.width / 2.f, size.height / 2.f);
}

}  // namespace

newGachaCell::~newGachaCell() = default;

void newGachaCell::initWithCellSize(const engine::Size& size, int64_t, const Callback& callback) {
    setContentSize(size);
    m_callback = callback;
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

const char* newGachaCell::titleKeyOf(long tag) { return tag >= 0 && tag < kTags ? kCards[tag].titleKey : ""; }

// Names the text for the cover but does not test whether the card is locked; lockShown does that
// with the same tag groups, so the two must change together.
const char* newGachaCell::lockKeyOf(long tag) {
    if (tag < 0 || tag >= kTags) return "";
    if (tag <= 7) return tag % 2 == 0 ? "globalstr1177" : "globalstr1160";
    return tag <= 9 ? "globalstr1161" : "globalstr1768";
}

// What is shown locked is what the hall refuses (GachaHallActions::drawVerdict), kind 6 too.
bool newGachaCell::lockShown(long tag) {
    const SaveData data;
    const int stage = data.getnowstage();
    if (tag < 0 || tag >= kTags) return false;
    // The limits are inclusive on the locked side: tag 9 is still locked at stage 25 and opens at
    // 26, kind 6 opens at 41. Up to tag 7 the ten draws look at the VIP level alone and the single
    // draws at the stage alone.
    if (tag <= 7) return tag % 2 == 0 ? GachaHallActions::vipLevel() <= 0 : stage <= 10;
    return tag <= 9 ? stage <= 25 : stage <= 40;
}

void newGachaCell::setRow(long tag, int slot) {
    if (tag < 0 || tag >= kTags) return;
    const int t = static_cast<int>(tag);
    const engine::Size cell = getContentSize();
    engine::Sprite* card = engine::Sprite::create("Button/newgachacardbg.png");
    const float h = card->getBoundingBox().size.height;
    // Slot 0 stands on the cell's bottom edge and slot 1 a card height plus 15 above it: with h =
    // 300 the centres are at 150 and 465.
    card->setPosition(cell.width / 2.f, h / 2.f + (h + 15.f) * static_cast<float>(slot));
    card->setTag(t);
    addChild(card);
    const engine::Size cardSize = card->getContentSize();

    RQMenu* menu = RQMenu::create();
    menu->setTag(t);
    menu->setPosition(0.f, 0.f);
    card->addChild(menu);
    // The button picture follows the slot while the light follows the tag's parity, so the caller
    // has to pair even tags with slot 0 and odd ones with slot 1.
    const char* button = slot == 0 ? "Button/newgachacardbutton2.png" : "Button/newgachacardbutton.png";
    RQMenuItem* item = RQMenuItem::create(button, button, m_callback);
    item->setPosition(cardSize.width / 2.f, 50.f);
    item->setTag(t);
    menu->addChild(item);

    engine::Sprite* box = engine::Sprite::create(kCards[t].boxPicture);
    box->setTag(kLightTag);
    box->setScale(0.7f);
    box->setPosition(cell.width / 2.f, 120.f);
    card->addChild(box);
    engine::Sprite* light = engine::Sprite::create(t % 2 == 0 ? "Popup/newgachaboxlightpopup_2.png"
                                                              : "Popup/newgachaboxlightpopup_1.png");
    // Box and light can share one tag because they have different parents: the box is looked up
    // under the card, the light under the box. As the box's child the light also takes on its 0.7
    // scale.
    light->setTag(kLightTag);
    light->setPosition(centreOf(box));
    box->addChild(light);
    // The blink RQTableView::updateGachaCellAnimation restarts.
    light->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(0.8f, 90), engine::DelayTime::create(0.1f),
                                 engine::FadeIn::create(0.5f), engine::DelayTime::create(0.2f))));

    GameManager* manager = GameManager::getInstance();
    const std::string title = manager->getLanguageString(kCards[t].titleKey);
    const std::string font = manager->getLanguageString3();
    LabelTTFScroll* label = LabelTTFScroll::create(title.c_str(), font.c_str(), 19.f, 130.f, engine::Color3B::WHITE,
                                                   true, true);
    label->setAnchorPoint(engine::Vec2(0.5f, 1.f));
    label->setPosition(cardSize.width / 2.f, cardSize.height + 30.f);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
    label->setColor(kLight);
    card->addChild(label, 3);

    // The cover is only a picture on the button. The item stays enabled, so a press on a locked
    // card still reaches the callback.
    if (lockShown(t)) {
        engine::Sprite* cover = engine::Sprite::create("ButtonCover/gachabongin1-10.png");
        cover->setName("lockCover");
        cover->setPosition(centreOf(item));
        item->addChild(cover, 0);
        const engine::Size coverSize = cover->getContentSize();
        const std::string text = manager->getLanguageString(lockKeyOf(t));
        float size = 22.f;
        engine::Label* lock = engine::Label::createWithTTF(text, font, size);
        // Shrinks the font a point at a time until the text fits 100 wide. The lower bound on size
        // ends the loop even for a text that never fits.
        while (lock->getContentSize().width > 100.f && size > 1.f) {
            size -= 1.f;
            lock->initWithTTF(text, font, size);
        }
        lock->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
        lock->setColor(kLight);
        lock->setPosition(coverSize.width / 2.f + 15.f, coverSize.height / 2.f);
        cover->addChild(lock);
    }

    // The tutorial's free single draws: kinds 1 to 3 at step 6, 2 and 3 at 7, 3 at 8.
    const int step = data.gettutorialcnt();
    const int kind = t / 2 + 1;
    // step - 5 is the lowest kind still free: at step 7 it is 2, so tags 3 and 5 get the mark and
    // tag 1 does not.
    if (step != 999 && t % 2 == 1 && kind <= 3 && step >= 6 && step <= 8 && kind >= step - 5) {
        engine::Sprite* free = engine::Sprite::create("Tutorial/gachatutorialfree.png");
        free->setName("freeMark");
        free->setPosition(centreOf(item));
        item->addChild(free, 10);
    }
}
