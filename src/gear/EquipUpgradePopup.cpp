/*
 * Builds the panel once from the selection in SaveData, then waits for taps and server answers. A
 * tap on the action button tests the balance and starts a request; the scheduled tick polls for
 * its end and hands over to finishUpgrade or finishRefine, which read the verdict from SaveData.
 * Both success paths meet in showResult. The selection (geartouchcnt, gardeptouchcnt) is read
 * again at each step and must stay unchanged from opening to success, because the result scene
 * works out the new item from the old code.
 */
#include "gear/EquipUpgradePopup.h"

#include "core/CRISTAL_KIND.h"
#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/TextFormat.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "gear/EquipUpgradeResultPopup.h"
#include "gear/GearItem.h"
#include "gear/GearPopupKit.h"
#include "net/ServerWait.h"
#include "ui/ScreenRequests.h"

namespace {

using Kit = GearPopupKit;

const engine::Color4B kCaptionColour(235, 235, 235, 255);
const engine::Color4B kRewardColour(67, 116, 217, 255);
constexpr int kUpgraded = 0;  // the grade-up's success verdict
constexpr int kRefined = 1;
// The two requests count their verdicts differently: 0 is success for the grade-up but no verdict
// for the refine, whose success is 1. A verdict must therefore be compared with the constants of
// its own request.
constexpr int kRefineUnanswered = 0;
constexpr int kNoBalance = 10000;

engine::Label* shadowed(const std::string& text, float size, float width) {
    engine::Label* label = Kit::fitted(text, size, width);
    label->setTextColor(kCaptionColour);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
    return label;
}

// Valid for crystal categories only: 6 gives kind 1 and 10 gives kind 5. Callers test isCristal
// first, since a gear category would give zero or less.
CRISTAL_KIND kindOf(int category) { return static_cast<CRISTAL_KIND>(category - 5); }

}  // namespace

EquipUpgradePopup::~EquipUpgradePopup() = default;

bool EquipUpgradePopup::isCristal() const { return GearItem::isCristal(savedata.getgardeptouchcnt()); }

// Worked out from the selection on each call, so the figure on the button and the balance test in
// onClickUpgradebtn come from the same source. The crystal table is asked for the current step,
// not the one the refine leads to.
int EquipUpgradePopup::price() const {
    if (!isCristal()) return valuedata.upgradeGearNeedDia();
    return CristalManager::getInstance()->getSegonPrice(kindOf(savedata.getgardeptouchcnt()), savedata.getgeartouchcnt());
}

bool EquipUpgradePopup::init() {
    if (!engine::Layer::init()) return false;
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    GameManager* manager = GameManager::getInstance();
    const bool cristal = isCristal();

    engine::ui::Button* shield = engine::ui::Button::create("Popup/popupblackcover.png");
    shield->setAnchorPoint(engine::Vec2(0.f, 0.f));
    // Starts 300 left of the origin and is doubled in size, so the dimming also reaches past the
    // left edge of the 1280-wide layout. Its z-order of -1 keeps it under the panel.
    shield->setPosition(engine::Vec2(-300.f, 0.f));
    shield->setOpacity(150);
    shield->setScale(2.f);
    addChild(shield, -1);

    panel = engine::Sprite::create("Popup/equipUpgradePopup.png");
    panel->setPosition(engine::Vec2(655.f, 410.f));
    addChild(panel, 1);

    engine::Label* title = shadowed(Kit::text(cristal ? "globalstr1764" : "globalstr1647"), 20.f, 450.f);
    manager->addChild_LayerCenterOffset(panel, title, 103, -20, -105);
    // The amount depends on the +level the gear has now. The label is built for crystals too and
    // merely hidden, so rewardLabel is never null after init.
    const int reward = valuedata.upgradeGearRewardDia(savedata.gettempganghwacnt());
    const std::string rewardText = manager->insert_separator(std::to_string(reward), ',', 3);
    rewardLabel = shadowed(TextFormat::fill(Kit::text("globalstr1648"), {rewardText}), 20.f, 450.f);
    rewardLabel->setTextColor(kRewardColour);
    rewardLabel->setVisible(!cristal);
    manager->addChild_LayerCenterOffset(panel, rewardLabel, 103, -20, -135);

    buildButtons();

    // Index 0 is the left frame with the item as it is, index 1 the right frame with what it
    // becomes. The holders start without their final pictures; firstFunction fills them in.
    for (int i = 0; i < 2; ++i) {
        frames[i] = engine::Sprite::create("Gear/gearframe.png");
        manager->addChild_LayerCenterOffset(panel, frames[i], 10, i == 0 ? -150 : 115, 13);
        itemSprites[i] = Kit::holder(frames[i], engine::Vec2(4.f, 170.f), 10);
        nameLabels[i] = engine::Label::createWithTTF("", Kit::font(), 18.f);
        nameLabels[i]->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
        nameLabels[i]->setPosition(engine::Vec2(77.f, 18.f));
        nameLabels[i]->setVisible(!cristal);
        frames[i]->addChild(nameLabels[i], 11);
        starSprites[i] = Kit::holder(frames[i], engine::Vec2(77.f, 52.f), 13);
        starSprites[i]->setVisible(!cristal);
    }
    // Only the left frame carries a badge, as the level belongs to the item before the upgrade.
    // For a crystal it stays unset here, because firstFunction passes the level to setImageSprite
    // instead.
    levelBadge = Kit::holder(frames[0], engine::Vec2(133.f, 155.f), 20);

    // Must follow the loop above, since it writes into the sprites and labels made there.
    firstFunction();
    schedule(&EquipUpgradePopup::scheduleFunction);
    return true;
}

// Adds both buttons to the panel, so the panel must exist already. Each button gets its picture as
// a child sprite under the caption.
void EquipUpgradePopup::buildButtons() {
    GameManager* manager = GameManager::getInstance();
    const bool cristal = isCristal();

    engine::ui::Button* close = Kit::tintedButton("Popup/dragonpopup_1.png");
    close->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onClickClosebtn(sender, type); });
    manager->addChild_LayerCenterOffset(close, engine::Sprite::create("Popup/dragonpopup_1.png"), 1, 0, 0);
    manager->addChild_LayerCenterOffset(close, shadowed(Kit::text("globalstr1130"), 25.f, 140.f), 2, 0, 0);
    manager->addChild_LayerCenterOffset(panel, close, 102, 140, -234);

    engine::ui::Button* action = Kit::tintedButton("Popup/dragonpopup_2.png");
    action->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onClickUpgradebtn(sender, type); });
    manager->addChild_LayerCenterOffset(action, engine::Sprite::create("Popup/dragonpopup_2.png"), 1, 0, 0);
    engine::Label* caption = engine::Label::createWithTTF("", Kit::font(), 25.f);
    // The size that the caption ended up with after fitting into 130 is reused for the price, so
    // both texts in the row have the same height even when a long translation was shrunk.
    const float size = Kit::refit(caption, Kit::text(cristal ? "globalstr1762" : "globalstr1367"), 25.f, 130.f);
    caption->setTextColor(kCaptionColour);
    caption->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
    priceLabel = engine::Label::createWithTTF(manager->insert_separator(std::to_string(price()), ',', 3), Kit::font(), size);
    priceLabel->setTextColor(kCaptionColour);
    priceLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
    engine::Sprite* icon = engine::Sprite::create(cristal ? "MainScene/gold.png" : "Popup/postdia.png");
    icon->setScale(0.8f);

    // One row centred on the button: caption, currency, price.
    const float width = caption->getContentSize().width;
    // A caption 100 wide and a price 80 wide give 180; with 70 for the currency that is 250, so
    // the row starts 125 left of the button's middle. The icon then begins 120 and the price 190
    // after that start. The halving is done in whole numbers, so an odd sum drops its half point.
    const int rowWidth = static_cast<int>(width + priceLabel->getContentSize().width);
    const engine::Size box = action->getContentSize();
    const float start = box.width / 2.f - static_cast<float>((rowWidth + 70) / 2);
    const float middle = box.height / 2.f;
    // With the anchor at the left edge and middle height, the x positions below are left edges,
    // which is what the added widths rely on.
    for (engine::Node* node : {static_cast<engine::Node*>(caption), static_cast<engine::Node*>(icon),
                               static_cast<engine::Node*>(priceLabel)}) {
        node->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    }
    caption->setPosition(engine::Vec2(start, middle));
    icon->setPosition(engine::Vec2(start + width + 20.f, middle - 5.f));
    priceLabel->setPosition(engine::Vec2(start + width + 90.f, middle));
    action->addChild(caption, 2);
    action->addChild(icon, 2);
    action->addChild(priceLabel, 2);
    manager->addChild_LayerCenterOffset(panel, action, 103, -103, -234);
}

// Fills both frames from the selection. Gear uses names, stars and a badge; a crystal is drawn
// whole by CristalManager and returns early, leaving those parts hidden or empty.
void EquipUpgradePopup::firstFunction() {
    const int category = savedata.getgardeptouchcnt();
    const int code = savedata.getgeartouchcnt();
    const int level = savedata.gettempganghwacnt();
    if (GearItem::isCristal(category)) {
        CristalManager* cristals = CristalManager::getInstance();
        cristals->setImageSprite(itemSprites[0], kindOf(category), code, level, true, 17, false, true);
        // The next step is code + 1 and is shown at level 0, since the refined crystal does not
        // keep its level.
        cristals->setImageSprite(itemSprites[1], kindOf(category), code + 1, 0, true, 0, false, true);
        for (engine::Sprite* sprite : itemSprites) sprite->setAnchorPoint(engine::Vec2(0.f, 1.f));
        return;
    }
    const int star = GearItem::starOf(code);
    const int item = GearItem::itemOf(code);
    for (int i = 0; i < 2; ++i) {
        // Leaves its result in nameText, which the next line reads, so the two calls have to stay
        // together. In the second round the star is one higher and the picture code 5 higher: code
        // 12 is shown beside 17.
        whatnameFunction(category, star + i, item);
        Kit::refit(nameLabels[i], nameText, 18.f, 140.f);
        itemSprites[i]->setTexture(GearItem::imagePath(category, code + 5 * i));
        itemSprites[i]->setAnchorPoint(engine::Vec2(0.f, 1.f));
        starSprites[i]->setTexture("Gear/star" + std::to_string(star + i) + ".png");
    }
    levelBadge->setTexture(GearItem::ganghwaBadgePath(level));
}

void EquipUpgradePopup::whatnameFunction(int category, int star, int item) {
    // For a category above 5 nameText keeps its earlier value.
    if (category > 5) return;
    nameText = GameManager::getInstance()->getLanguageString(GearItem::textKey(category, star, item));
}

void EquipUpgradePopup::onClickClosebtn(engine::Ref* sender, engine::ui::Widget::TouchEventType event) {
    // The listener is called for each phase of a touch; the handler goes on only when followTint
    // returns true.
    if (!Kit::followTint(sender, event)) return;
    // Its request still stands (its answer may be in, waiting on the back key's hold): the popup
    // takes that answer, or the grade-up the server made would end on the old screen's counters.
    if (ScreenRequests::standsFor(this) || ScreenRequests::isDone(kUpgradeCode) || ScreenRequests::isDone(kRefineCode)) {
        return;
    }
    sound.normalbuttonsound();
    removeFromParent();
}

void EquipUpgradePopup::onClickUpgradebtn(engine::Ref* sender, engine::ui::Widget::TouchEventType event) {
    if (!Kit::followTint(sender, event)) return;
    sound.normalbuttonsound();
    if (isCristal()) {
        // The balance has to cover the price, and an exact match is enough. Gold is compared as
        // double, so the whole-number price is widened rather than the balance cut down. With too
        // little, message 4 appears and no request is sent; diamonds below use message 3.
        if (savedata.getmygoldvalue() < static_cast<double>(price())) return Kit::message(this, 4);
        return Kit::startRequest(this, kRefineCode);
    }
    if (savedata.getmydiavalue() < price()) return Kit::message(this, 3);
    Kit::startRequest(this, kUpgradeCode);
}

bool EquipUpgradePopup::onTouchBegan(engine::Touch*, engine::Event*) { return true; }
void EquipUpgradePopup::onTouchMoved(engine::Touch*, engine::Event*) {}
void EquipUpgradePopup::onTouchEnded(engine::Touch*, engine::Event*) {}

void EquipUpgradePopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // A count above 0 means that a back key was handled a moment ago, so this one is ignored.
    // Setting it to 3 below gives the same protection to the screen beneath once this popup has
    // gone.
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    // Its request's wait still stands (the reload popup asks what comes next): the popup takes the
    // answer its retry brings, so the key is held here and goes to no screen beneath.
    if (ScreenRequests::standsFor(this)) {
        savedata.setbackbuttoncnt(3);
        return;
    }
    sound.normalbuttonsound();
    Kit::dismissMessages();
    savedata.setbackbuttoncnt(3);
    removeFromParent();
}

void EquipUpgradePopup::scheduleFunction(float) {
    // The hold is counted down here, one per tick, and answers wait meanwhile: after a hold of 3,
    // three ticks pass and the fourth looks at the requests.
    if (savedata.getbackbuttoncnt() >= 1) {
        savedata.setbackbuttoncnt(savedata.getbackbuttoncnt() - 1);
        return;
    }
    if (ScreenRequests::isDone(kUpgradeCode)) return finishUpgrade();
    if (ScreenRequests::isDone(kRefineCode)) finishRefine();
}

void EquipUpgradePopup::finishUpgrade() {
    // Cleared before the verdict is examined, so that each way out below, refusals included,
    // leaves no wait behind.
    ServerWait::clear();
    const int verdict = savedata.getserverreturnvalue();
    if (verdict == kNoBalance) return Kit::message(this, 191);
    // Only the success verdict is a new gear; any other answer (a missing verdict too) is refused.
    if (verdict != kUpgraded) return Kit::message(this, 70);
    // The value 3 reports changed balances. It is set before the scene is replaced.
    savedata.setmainvaluenew(3);
    showResult();
}

void EquipUpgradePopup::finishRefine() {
    ServerWait::clear();
    const int verdict = savedata.getserverreturnvalue();
    // Without a verdict the popup simply stays open, with no message, and the action can be tapped
    // again.
    if (verdict == kRefineUnanswered) return;
    if (verdict == kNoBalance) return Kit::message(this, 191);
    if (verdict != kRefined) {
        // The equipment screen beneath shows it.
        savedata.setalarmcnt(70);
        return;
    }
    showResult();
}

void EquipUpgradePopup::showResult() {
    // A null scene is not handed to the director: the popup stays on screen and the log keeps a
    // trace. The selection is not advanced here, because the result scene adds the 5 or the 1
    // itself.
    if (engine::Scene* result = EquipUpgradeResultPopup::createScene()) {
        engine::Director::getInstance()->replaceScene(result);
    } else {
        engine::log("!!!! EquipUpgradePopup: the result scene could not be built");
    }
}
