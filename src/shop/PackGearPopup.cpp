/*
 * Sells gear packs in three tabs of five, one tab for each grade, and builds itself in parts so
 * that opening it does not stall a frame. init copies what was bought and queues the parts; the
 * last part, updteBtn, shows the first tab, and scheduleFunction makes the hidden tabs' packages
 * afterwards. madePackages counts what exists and shownTab decides what is visible, so a tab
 * tapped early just makes the missing packages itself. The tags of the tab and buy buttons carry
 * the number the click handlers work with, one above the index.
 */
#include "shop/PackGearPopup.h"

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/TextFormat.h"
#include "engine/base/CreateNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "gear/GearPopupKit.h"
#include "shop/DiaOkPopup.h"
#include "shop/PackGearPersentPopup.h"
#include "ui/AlarmPopup.h"
#include "ui/BackKeyGuard.h"
#include "ui/PopupPlacement.h"
#include "ui/ScreenRequests.h"

namespace {

constexpr float kPanelWidth = 1100.f;
constexpr float kPanelHeight = 520.f;
constexpr int kPackSoldNotice = 77;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kTabOff(111, 111, 111);
const engine::Color4B kNoteColour(255, 22, 22, 255);
const char* const kNameKeys[5] = {"globalstr549", "globalstr550", "globalstr1298", "globalstr1216", "globalstr1127"};

std::string formatted(const std::string& key, int stars) { return TextFormat::fill(GearPopupKit::text(key), {stars}); }

}  // namespace

PackGearPopup* PackGearPopup::create() { return engine::createNode<PackGearPopup>(); }

PackGearPopup* PackGearPopup::openOn(engine::Node* town) {
    return PopupPlacement::addTo<PackGearPopup>(town, engine::Vec2(0.f, 0.f), kZOrder);
}

engine::Label* PackGearPopup::outlined(const std::string& text, float size) {
    engine::Label* label = engine::Label::createWithTTF(text, GearPopupKit::font(), size);
    label->enableOutline(engine::Color4B::BLACK, 1);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
    return label;
}

engine::ui::Button* PackGearPopup::button(const std::string& picture) {
    engine::ui::Button* widget = GearPopupKit::tintedButton(picture);
    widget->setOpacity(255);
    return widget;
}

bool PackGearPopup::init() {
    if (!engine::Layer::init()) return false;
    GameManager* manager = GameManager::getInstance();
    for (int grade = 0; grade < 3; ++grade) {
        boughtCount = 0;
        for (int p = 5 * grade; p < 5 * grade + 5; ++p) {
            bought[p] = manager->gearPackBought[p] == 1 ? 1 : 0;
            boughtCount += bought[p];
        }
        // Three bought packages close the whole grade: with 5, 7 and 9 bought, 6 and 8 are marked
        // too. The marks are the popup's own copy, and gearPackBought is not changed.
        if (boughtCount > 2) {
            for (int p = 5 * grade; p < 5 * grade + 5; ++p) bought[p] = 1;
        }
    }
    // Made in one frame the shop would take several frames' time: one part a frame, in the
    // order it was always made in (the drop rates' button, which stands apart from the tabs,
    // with the header), the last light so that the frame it shows on can draw it.
    build.begin(this, {1});
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    manager->blackSpriteCreate(this, 150);

    panel = engine::Scale9Sprite::create("Popup/popup.png", engine::Rect(0.f, 0.f, 635.f, 483.f),
                                         engine::Rect(50.f, 50.f, 550.f, 380.f));
    panel->setName("panel");
    panel->setContentSize(engine::Size(kPanelWidth, kPanelHeight));
    manager->addChild_WindowCenterOffset(this, panel, 1, 50, -5);

    firstTab = 1;
    // The parts depend on this order: buildRatesButton also fills names, which makePackages needs,
    // and updteBtn uses the title, the tabs and the grade note.
    build.add(this, [this] {
        buildHeader();
        buildRatesButton();
    });
    build.add(this, [this] { buildTabs(); });
    // The first tab's packages, one a part; the hidden tabs' after the shop shows (see
    // makePackages).
    for (int made = 1; made < 5; ++made) build.add(this, [this, made] { makePackages(made); });
    build.add(this, [this] {
        makePackages(5);
        buildNotes();
    });
    // Through the same call as a tap on a tab, so the first tab gets its stars, colours and
    // visible packages in one way.
    build.add(this, [this] { updteBtn(firstTab); });
    schedule(&PackGearPopup::scheduleFunction);
    return true;
}

void PackGearPopup::buildHeader() {
    GameManager* manager = GameManager::getInstance();
    engine::ui::Button* close = button("Button/xBtn2.png");
    close->setName("close");
    close->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onClickCloseBtn(sender, type); });
    manager->addChild_LayerRightOffset(panel, close, 106, 15, static_cast<int>(kPanelHeight) / 2 - 15, 1.f, 0.5f);

    // Made with the first tab's 6 stars; updteBtn rewrites it for each tab.
    title = outlined(formatted("globalstr1713", 6), 28.f);
    title->setName("title");
    manager->addChild_LayerCenterOffset(panel, title, 6, 0, static_cast<int>(kPanelHeight) / 2 - 33);

    engine::Label* note = GearPopupKit::fitted(GearPopupKit::text("globalstr1974"), 25.f, 300.f);
    note->enableOutline(engine::Color4B::BLACK, 1);
    note->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
    note->setTextColor(engine::Color4B(255, 0, 0, 255));
    note->setPosition(engine::Vec2(900.f, 50.f));
    panel->addChild(note, 5);
}

void PackGearPopup::buildTabs() {
    GameManager* manager = GameManager::getInstance();
    static constexpr int kTabRaise[3] = {150, 90, 30};
    for (int t = 0; t < 3; ++t) {
        engine::ui::Button* tab = button("Button/buttonskill.png");
        tab->setName("tab" + std::to_string(t + 1));
        // The tag, 1 to 3, is what onClickGradeSelectBtn hands to updteBtn. The labels run the
        // other way: tag 1 has 6 stars, tag 3 has 4.
        tab->setTag(t + 1);
        tab->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            onClickGradeSelectBtn(sender, type);
        });
        manager->addChild_LayerLeftOffset(panel, tab, 106, -120, kTabRaise[t], 0.f, 0.5f);
        engine::Label* label = GearPopupKit::fitted(formatted("globalstr1713", 6 - t), 18.f, 125.f);
        label->enableOutline(engine::Color4B::BLACK, 1);
        label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
        manager->addChild_LayerCenterOffset(tab, label, 108, 0, 0);
        tabs[t] = tab;
        tabLabels[t] = label;
    }
}

void PackGearPopup::buildRatesButton() {
    GameManager* manager = GameManager::getInstance();
    engine::ui::Button* percent = button("Popup/bosanglistbutton.png");
    percent->setName("percent");
    percent->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onClickPercentBtn(sender, type); });
    manager->addChild_LayerLeftOffset(panel, percent, 107, 15, 230, 0.f, 0.5f);
    manager->addChild_LayerCenterOffset(percent, outlined(GearPopupKit::text("globalstr544"), 18.f), 108, 0, 0);

    // One name for each place in a tab, shared by the three grades. It has to be filled before the
    // first package is made, since packageAdd gets the text by copy and does not look it up later.
    for (int i = 0; i < 5; ++i) names[i] = GearPopupKit::text(kNameKeys[i]);
}

void PackGearPopup::buildNotes() {
    GameManager* manager = GameManager::getInstance();
    gradeNote = outlined(formatted("globalstr1705", 6), 20.f);
    gradeNote->setName("gradeNote");
    gradeNote->setTextColor(kNoteColour);
    manager->addChild_LayerLeftOffset(panel, gradeNote, 10, 24, -190, 0.f, 0.5f);
    engine::Label* second = outlined(GearPopupKit::text("globalstr1706"), 20.f);
    second->setTextColor(kNoteColour);
    manager->addChild_LayerLeftOffset(panel, second, 10, 24, -220, 0.f, 0.5f);
}

// Makes packages until upTo exist in all, so upTo is a total and not a number to add. Calls may
// repeat or ask for too many: what exists is skipped and the count stops at kPackages.
void PackGearPopup::makePackages(int upTo) {
    for (; madePackages < upTo && madePackages < kPackages; ++madePackages) {
        const int p = madePackages;
        // Package 7 has place 7 % 5 = 2, so x is 12 + 215 * 2 = 442, and it belongs to tab 7 / 5 +
        // 1 = 2.
        const int i = p % 5;
        engine::Layer* package = packageAdd(i, p, names[i]);
        package->setPosition(engine::Vec2(static_cast<float>(12 + 215 * i), 60.f));
        panel->addChild(package, 1);
        packages[p] = package;
        soldOut[p]->setVisible(bought[p] == 1);
        // While shownTab is 0 no tab has been chosen, and the later updteBtn sets what shows.
        // After that, packages made for hidden tabs must be hidden at once or they would lie over
        // the shown ones.
        if (shownTab != 0) package->setVisible(p / 5 + 1 == shownTab);
    }
}

// Builds one package without placing it on the panel: position picks the picture, package gives
// the grade, price and tag. Larger z values lie on top, from the frame at 105 to the sold-out
// cover at 128.
engine::Layer* PackGearPopup::packageAdd(int position, int package, std::string name) {
    GameManager* manager = GameManager::getInstance();
    engine::Layer* layer = engine::Layer::create();
    layer->setName("package" + std::to_string(package));
    layer->setContentSize(engine::Size(210.f, 430.f));

    engine::Scale9Sprite* frame = engine::Scale9Sprite::create("MainScene/frame.png", engine::Rect(0.f, 0.f, 154.f, 316.f),
                                                               engine::Rect(32.f, 32.f, 32.f, 32.f));
    frame->setContentSize(engine::Size(210.f, 360.f));
    manager->addChild_LayerCenterOffset(layer, frame, 105, 0, 0);
    engine::Label* nameLabel = outlined(name, 23.f);
    nameLabel->setName("name");
    manager->addChild_LayerCenterOffset(layer, nameLabel, 117, 0, 140);

    // Grade 0 is the 6-star tab, so the amounts go down from 4,000 as the index rises.
    const int grade = package / 5;
    static const char* const kAmounts[3] = {"4,000", "2,800", "2,000"};
    static const char* const kDiamonds[3] = {"Popup/diasprite6.png", "Popup/diasprite5.png", "Popup/diasprite4.png"};
    engine::Sprite* diamonds = engine::Sprite::create(kDiamonds[grade]);
    diamonds->setName("diamonds");
    diamonds->setScale(grade == 0 ? 0.65f : 0.8f);
    manager->addChild_LayerCenterOffset(layer, diamonds, 109, 0, 30);
    engine::Label* amount = outlined(std::string(kAmounts[grade]) + " " + GearPopupKit::text("globalstr547"), 23.f);
    amount->setName("amount");
    manager->addChild_LayerCenterOffset(layer, amount, 106, 0, 20);

    engine::Sprite* picture = engine::Sprite::create("Popup/gachasprite1-" + std::to_string(position + 1) + ".png");
    picture->setName("picture");
    picture->setScale(0.45f);
    manager->addChild_LayerCenterOffset(layer, picture, 109, 0, -75);
    manager->addChild_LayerCenterOffset(layer, outlined(TextFormat::fill(GearPopupKit::text("globalstr171"), {std::string("2")}), 23.f),
                                        106, 0, -105);

    engine::ui::Button* buy = button("Popup/serverpopupbutton.png");
    buy->setName("buy");
    buy->setScale(0.6f);
    // One above the index, so that 0 stays free and the handler can refuse it.
    buy->setTag(package + 1);
    buy->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onClickBuyBtn(sender, type); });
    manager->addChild_LayerCenterOffset(layer, buy, 107, 0, -145);
    // Read once, when the package is made: a value of 1 or more puts the text in place of the
    // store price. Prices start at slot 16, so package 3 asks for slot 19.
    const bool reserved = savedata.getsendvspuregear(11, package) >= 1;
    engine::Label* price = engine::Label::createWithTTF(
        reserved ? GearPopupKit::text("globalstr2001") : manager->getIAPPrice(package + 16), GearPopupKit::font(), 36.f);
    price->setName("price");
    price->setTextColor(engine::Color4B(205, 240, 255, 255));
    price->enableOutline(engine::Color4B(0, 48, 111, 255), 2);
    manager->addChild_LayerCenterOffset(buy, price, 108, 0, 0);

    engine::Scale9Sprite* cover = engine::Scale9Sprite::create(
        "ButtonCover/cavechoosecover.png", engine::Rect(0.f, 0.f, 210.f, 276.f), engine::Rect(10.f, 10.f, 180.f, 260.f));
    cover->setName("soldOut" + std::to_string(package));
    cover->setContentSize(engine::Size(210.f, 364.f));
    // Lies over the buy button, but onClickBuyBtn also asks isBought, so the sale does not depend
    // on the picture.
    manager->addChild_LayerCenterOffset(layer, cover, 128, 0, 0);
    soldOut[package] = cover;
    engine::Sprite* stamp = engine::Sprite::create("Button/soldout.png");
    manager->addChild_LayerCenterOffset(cover, stamp, 129, 0, 0);
    engine::Label* stampText = GearPopupKit::fitted(GearPopupKit::text("globalstr1176"), 26.f, 130.f);
    stampText->setTextColor(engine::Color4B(255, 30, 30, 255));
    stampText->enableOutline(engine::Color4B::BLACK, 2);
    stampText->setRotation(-12.f);
    manager->addChild_LayerCenterOffset(stamp, stampText, 130, 0, 4);
    return layer;
}

// Shows a tab by its number from 1 to 3 and ignores others. Tab 2 gives 7 - 2 = 5 stars and
// packages 5 to 9.
void PackGearPopup::updteBtn(int tab) {
    if (tab < 1 || tab > 3) return;
    title->setString(formatted("globalstr1713", 7 - tab));
    gradeNote->setString(formatted("globalstr1705", 7 - tab));
    GameManager* manager = GameManager::getInstance();
    for (int t = 0; t < 3; ++t) {
        manager->FindChildNodeSetColor(tabs[t], kTabOff);
        tabs[t]->setColor(kTabOff);
    }
    manager->FindChildNodeSetColor(tabs[tab - 1], kWhite);
    tabs[tab - 1]->setColor(kWhite);
    // Set before makePackages, which uses it to decide whether a new package shows.
    shownTab = tab;
    // Makes whatever is still missing up to the end of this tab, so the last loop finds its five
    // packages made. Tab 3 asks for 15, which includes those of tab 2.
    makePackages(5 * tab);
    for (engine::Layer* package : packages) {
        // Later tabs may not be made yet, so their entries can be null.
        if (package) package->setVisible(false);
    }
    for (int p = 5 * (tab - 1); p < 5 * tab; ++p) packages[p]->setVisible(true);
}

void PackGearPopup::onClickCloseBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (!GearPopupKit::followTint(sender, type)) return;
    removeFromParent();
}

void PackGearPopup::onClickGradeSelectBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (!GearPopupKit::followTint(sender, type)) return;
    const int tag = static_cast<engine::Node*>(sender)->getTag();
    if (tag < 1) return;
    sound.normalbuttonsound();
    updteBtn(tag);
}

void PackGearPopup::onClickPercentBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (!GearPopupKit::followTint(sender, type)) return;
    sound.normalbuttonsound();
    // The rates lie on top of the shop as its child and go with it when it closes.
    PopupPlacement::addTo<PackGearPersentPopup>(this, engine::Vec2(0.f, 0.f));
}

void PackGearPopup::onClickBuyBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (!GearPopupKit::followTint(sender, type)) return;
    const int tag = static_cast<engine::Node*>(sender)->getTag();
    if (tag < 1 || tag > kPackages) return;
    sound.normalbuttonsound();
    if (isBought(tag - 1)) {
        GearPopupKit::banner(this, GearPopupKit::text("globalstr1707"));
        return;
    }
    // The product follows the button alone, whichever tab shows.
    DiaOkPopup::openFor(this, kFirstProduct - 1 + tag);
}

void PackGearPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    // Holds a reference until the function ends, so the members used here stay valid even if the
    // calls release the popup.
    engine::RefPtr<PackGearPopup> keep(this);
    sound.normalbuttonsound();
    GearPopupKit::dismissMessages();
    savedata.setbackbuttoncnt(3);
    removeFromParent();
}

void PackGearPopup::scheduleFunction(float) {
    // Nothing is made here before the shop shows, and the first tick after that only sets
    // shownDrawn, which lets a frame be drawn before the hidden packages take up time. The total
    // asked for may pass kPackages, as makePackages stops there.
    if (isShown()) {
        if (shownDrawn) makePackages(madePackages + kPackagesPerFrame);
        shownDrawn = true;
    }
    BackKeyGuard::countDown();
    if (savedata.getserverpackonoff() == kPackSoldNotice) savedata.setserverpackonoff(1);
    const int kind = savedata.getalarmcnt();
    if (kind != 0 && kind != 9999) {
        // The old banner goes first, so that these banners do not pile up on the shop.
        if (engine::Node* old = getChildByTag(kBannerTag)) old->removeFromParent();
        if (AlarmPopup* banner = AlarmPopup::create()) {
            banner->setAnchorPoint(engine::Vec2(0.f, 0.f));
            banner->setPosition(engine::Vec2(0.f, 0.f));
            addChild(banner, PopupPlacement::kPopupZ, kBannerTag);
        }
    }
}
