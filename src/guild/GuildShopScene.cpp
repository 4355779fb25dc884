#include "guild/GuildShopScene.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <utility>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/TextFormat.h"
#include "engine/Engine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "guild/GuildEconomyKit.h"
#include "lobby/InformationPopup.h"
#include "net/ServerWait.h"
#include "shop/DiaPopup.h"
#include "shop/GoldBuyPopup.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/ScreenWidgets.h"

namespace {

using Kit = GuildEconomyKit;
using engine::ui::Button;

constexpr int kShopBuy = 97;
constexpr int kWorldShopBuy = 164;
constexpr int kHelpTopic = 18;
constexpr int kPopupZ = 99999;
constexpr int kConfirmZ = 200;
constexpr int kBought = 0;
constexpr int kWorldBought = 1;
constexpr float kPanelWidth = 940.f;
constexpr float kPanelHeight = 630.f;

GameManager* gm() { return GameManager::getInstance(); }

engine::Sprite* pictureAt(engine::Node* parent, const char* file, const engine::Vec2& at, const engine::Vec2& anchor,
                          int z) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

std::string itemText(const GuildShopScene::sShopStruct& row) {
    return TextFormat::fill(Kit::text(row.nameKey), {row.rewardCount});
}

// A value of the top bar: made once on its frame, then given each new text in place.
void valueLabel(engine::Label*& label, engine::Node* frame, const std::string& text, const engine::Vec2& at) {
    if (!label) {
        label = engine::Label::create();
        label->setAnchorPoint(engine::Vec2(1.f, 0.5f));
        label->setPosition(at);
        frame->addChild(label, 102);
    }
    label->initWithTTF(text, "fonts/nanum.otf", 27.f);
    label->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2.f, -2.f));
}

}  // namespace

GuildShopScene* GuildShopScene::createScene() {
    auto* scene = new (std::nothrow) GuildShopScene();
    if (scene && scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

std::vector<GuildShopScene::sShopStruct> GuildShopScene::readRows(bool* broken) {
    PlayData::Guild table;
    const PlayData::Load state = PlayData::read(table);
    if (broken) *broken = state == PlayData::Load::Broken;
    return std::move(Kit::worldGuildTown() ? table.shop2 : table.shop);
}

GuildShopScene::~GuildShopScene() = default;

GuildShopScene* GuildShopScene::createInSteps() {
    auto* scene = new (std::nothrow) GuildShopScene();
    if (!scene) return nullptr;
    scene->inSteps = true;
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool GuildShopScene::init() {
    if (!buildScenery()) return false;
    const int count = static_cast<int>(rows.size());
    if (!inSteps || count == 0) {
        buildStreet();
        buildTopBar();
        for (int j = 0; j < count; ++j) addCard(j);
        startTicking();
        return true;
    }
    // The tick runs from the first frame, as on a shop made at once: the clouds move under the
    // hidden scene. The street, the panel and the card area come with the first two cards on
    // the frame after, the other cards two a frame after that, the top bar with the last (it
    // stands alone at its z-order, so it draws as if made first), then the shop shows.
    startTicking();
    std::vector<GuildHiddenBuild::Step> steps;
    for (int from = 0; from < count; from += kCardsPerStep) {
        const int to = std::min(count, from + kCardsPerStep);
        steps.push_back([this, from, to, last = to == count] {
            if (from == 0) buildStreet();
            for (int j = from; j < to; ++j) addCard(j);
            if (last) buildTopBar();
        });
    }
    hiddenBuild.start(this, std::move(steps));
    return true;
}

// What the shop needs from its first frame: the scene, its keys, the clouds its tick moves and
// the rows (read on the opener's frame, so that the cards are of the table as it was then).
bool GuildShopScene::buildScenery() {
    if (!engine::Scene::init()) return false;
    Kit::clearBanner();
    LayerListeners::keys(this);
    // Behind every other picture (their z-orders are all above), so made first they draw the same.
    for (int i = 0; i < 3; ++i) {
        clouds[i] = pictureAt(this, "GuildScene/guildbackground5.png", engine::Vec2(static_cast<float>(cloudX[i]), 720.f),
                              engine::Vec2(0.f, 1.f), -5);
        clouds[i]->setName("cloud" + std::to_string(i));
    }
    clouds[1]->setFlippedX(true);

    bool broken = false;
    rows = readRows(&broken);
    if (broken) {
        // The reader logged the parse error once; the shop says it again for its own read.
        engine::log("!!!! playData.json 파싱 오류!! 문법 확인하기.");
    }
    return true;
}

// Everything else but the cards and the top bar: the street behind, the panel and the empty card
// area.
void GuildShopScene::buildStreet() {
    GameManager* manager = gm();
    const bool world = Kit::worldGuildTown();

    pictureAt(this, "GuildScene/guildbackground1.png", engine::Vec2(0.f, 0.f), engine::Vec2(0.f, 0.f), 0);
    pictureAt(this, "GuildScene/guildbackground2.png", engine::Vec2(0.f, 314.f), engine::Vec2(0.f, 0.f), -1);
    pictureAt(this, "GuildScene/guildbackground2.png", engine::Vec2(1332.f, 314.f), engine::Vec2(0.f, 0.f), -1);
    farLayer = engine::Layer::create();
    farLayer->setContentSize(engine::Size(2360.f, 720.f));
    for (const float x : {50.f, 870.f, 1720.f}) {
        pictureAt(farLayer, "GuildScene/guildbackground3.png", engine::Vec2(x, 720.f), engine::Vec2(0.f, 1.f), 0);
    }
    addChild(farLayer, -4);
    midLayer = engine::Layer::create();
    midLayer->setContentSize(engine::Size(2360.f, 720.f));
    for (const float x : {0.f, 1280.f}) {
        pictureAt(midLayer, "GuildScene/guildbackground4.png", engine::Vec2(x, 720.f), engine::Vec2(0.f, 1.f), 0);
    }
    addChild(midLayer, -3);

    guildSpine = skeleton::SkeletonAnimation::createWithJsonFile(
        world ? "GuildScene/spine/world/1.json" : "GuildScene/spine/1.json",
        world ? "GuildScene/spine/world/1.atlas" : "GuildScene/spine/1.atlas", 1.f);
    guildSpine->setAnimation(0, "1", true);
    manager->addChild_WindowCenterOffset(this, guildSpine, 1, -470, -250);

    engine::Scale9Sprite* panel = engine::Scale9Sprite::create(
        "MainScene/alarmpopup3.png", engine::Rect(0.f, 0.f, 300.f, 55.f), engine::Rect(5.f, 5.f, 5.f, 5.f));
    panel->setPreferredSize(engine::Size(kPanelWidth, kPanelHeight));
    panel->setOpacity(220);
    panel->setName("panel");
    manager->addChild_WindowCenterOffset(this, panel, 1, 160, -40);

    // The cards lie in a clipped area over the panel; the second row runs on to the right.
    cards = engine::ui::ScrollView::create();
    cards->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    cards->setClippingEnabled(true);
    cards->setBounceEnabled(true);
    cards->setContentSize(engine::Size(kPanelWidth, kPanelHeight));
    cards->setAnchorPoint(engine::Vec2(0.f, 0.f));
    cards->setPosition(panel->getPosition() - engine::Vec2(kPanelWidth / 2.f, kPanelHeight / 2.f));
    cards->setName("cardArea");
    addChild(cards, 1);
    const int count = static_cast<int>(rows.size());
    const int columns = std::max(kCardsPerRow, count - kCardsPerRow);
    const float innerWidth = std::max(kPanelWidth, 30.f + 182.f * static_cast<float>(columns - 1) + kCardWidth + 30.f);
    cards->setInnerContainerSize(engine::Size(innerWidth, kPanelHeight));
}

// The points, gold and diamonds with the back and help buttons and the title.
void GuildShopScene::buildTopBar() {
    GameManager* manager = gm();
    const bool world = Kit::worldGuildTown();
    engine::Sprite* bar = engine::Sprite::create("MainScene/dummy.png");
    bar->setOpacity(1);
    manager->addChild_WindowCenterOffset(this, bar, 99, -500, 290);
    engine::Sprite* cover = engine::Sprite::create("Popup/scenecover.png");
    manager->addChild_LayerLeftOffset(bar, cover, 100, -136, 70, 0.f, 1.f);
    engine::Sprite* pointFrame =
        engine::Sprite::create(world ? "GuildScene/world/guildPoinFrame2.png" : "GuildScene/guildPoinFrame.png");
    manager->addChild_LayerLeftOffset(bar, pointFrame, 101, 300, 70, 0.f, 1.f);
    Button* goldButton = ScreenWidgets::makeButton("MainScene/valueframe_3.png", 0,
                                                 [this](engine::Ref* s, TouchEventType t) { onClickGoldBtn(s, t); });
    goldButton->setName("goldButton");
    manager->addChild_LayerLeftOffset(bar, goldButton, 101, 600, 70, 0.f, 1.f);
    Button* diaButton = ScreenWidgets::makeButton("MainScene/valueframe_4.png", 0,
                                                [this](engine::Ref* s, TouchEventType t) { onClickDiaBtn(s, t); });
    diaButton->setName("diaButton");
    manager->addChild_LayerLeftOffset(bar, diaButton, 101, 876, 70, 0.f, 1.f);

    Button* back = ScreenWidgets::makeButton("Button/backbutton.png", 0,
                                           [this](engine::Ref* s, TouchEventType t) { onClickBackBtn(s, t); });
    back->setName("backButton");
    manager->addChild_LayerLeftOffset(cover, back, 101, 10, 0, 0.f, 0.5f);
    engine::Label* title = Kit::label(Kit::text(world ? "globalstr2113" : "globalstr1466"), 28.f);
    title->setName("title");
    manager->addChild_LayerLeftOffset(cover, title, 102, 155, 0, 0.f, 0.5f);
    Button* help = ScreenWidgets::makeButton("Button/mulumbutton.png", 0,
                                           [this](engine::Ref* s, TouchEventType t) { onClickHelpBtn(s, t); });
    help->setName("helpButton");
    manager->addChild_LayerLeftOffset(cover, help, 102, static_cast<int>(title->getContentSize().width) + 160, 0, 0.f,
                                      0.5f);

    valueLabel(pointLabel, pointFrame, "", engine::Vec2(226.f, 28.f));
    valueLabel(goldLabel, goldButton, "", engine::Vec2(216.f, 28.f));
    valueLabel(diaLabel, diaButton, "", engine::Vec2(164.f, 27.f));
    pointLabel->setName("pointLabel");
    goldLabel->setName("goldLabel");
    diaLabel->setName("diaLabel");
    valueUpdate();
}

void GuildShopScene::addCard(int index) {
    const sShopStruct& row = rows[index];
    engine::Node* card = shopItem(index + 1, row.nameKey, row.iconName, row.rewardCount, row.needPoint, row.openLevel);
    placeCard(card, index);
}

void GuildShopScene::startTicking() { schedule(&GuildShopScene::scheduleFunction); }

// Five cards on the first row (window centre + (182 j - 280, -50)); the sixth and every later one
// on the second (182 j - 1190, -350), which runs on to the right.
void GuildShopScene::placeCard(engine::Node* card, int index) {
    const bool secondRow = index >= kCardsPerRow;
    const int column = secondRow ? index - kCardsPerRow : index;
    GameManager* manager = gm();
    const engine::Vec2 window(static_cast<float>(manager->winWidth) / 2.f + 182.f * static_cast<float>(column) - 280.f,
                              static_cast<float>(manager->winHeight) / 2.f + (secondRow ? -350.f : -50.f));
    card->setPosition(window - cards->getPosition());
    cards->getInnerContainer()->addChild(card, 1);
}

engine::Node* GuildShopScene::shopItem(int number, const std::string& nameKey, const std::string& iconName,
                                       int rewardCount, int needPoint, int openLevel) {
    GameManager* manager = gm();
    engine::Layer* card = engine::Layer::create();
    card->setContentSize(engine::Size(kCardWidth, kCardHeight));
    card->setName("shopLayer" + std::to_string(number));

    engine::Scale9Sprite* frame = engine::Scale9Sprite::create(
        "MainScene/frame.png", engine::Rect(0.f, 0.f, 154.f, 316.f), engine::Rect(32.f, 32.f, 32.f, 32.f));
    frame->setPreferredSize(engine::Size(180.f, 296.f));
    manager->addChild_LayerCenterOffset(card, frame, 105, 0, 0);

    // Its box and alignment given with the text: laid out once, not three times.
    engine::Label* name = engine::Label::createWithTTF(TextFormat::fill(Kit::text(nameKey), {rewardCount}), Kit::font(),
                                                       23.f, engine::Size(142.f, 150.f), engine::TextHAlignment::CENTER,
                                                       engine::TextVAlignment::CENTER);
    name->setName("name");
    manager->addChild_LayerCenterOffset(card, name, 106, 0, 100);

    engine::Sprite* icon = engine::Sprite::create(iconName);
    icon->setScale(iconName == "MainScene/worldraidgate.png" ? 0.5f : 1.3f);
    manager->addChild_LayerCenterOffset(card, icon, 106, 0, 10);

    Button* buy = ScreenWidgets::makeButton("Button/movebutton.png", number,
                                          [this](engine::Ref* s, TouchEventType t) { onClickBuyBtn(s, t); });
    buy->setName("buyBtn" + std::to_string(number));
    manager->addChild_LayerCenterOffset(card, buy, 107, 0, -100);
    std::string caption;
    if (savedata.getserverGuildLevel() < openLevel) {
        caption = TextFormat::fill(Kit::text("globalstr1476"), {openLevel});
        buy->setEnabled(false);
    } else {
        char price[32];
        std::snprintf(price, sizeof price, "%d P", needPoint);
        caption = price;
    }
    engine::Label* label = engine::Label::createWithTTF(caption, Kit::font(), 25.f);
    label->setName("buyBtnLabel" + std::to_string(number));
    manager->addChild_LayerCenterOffset(buy, label, 108, 0, 0);
    return card;
}

GuildShopScene::Balances GuildShopScene::storedBalances() const {
    const int points = Kit::worldGuildTown() ? gm()->worldGuildPoint : savedata.getMyDonationPointValue();
    return Balances{points, savedata.getmygoldvalue(), savedata.getmydiavalue()};
}

void GuildShopScene::valueUpdate() {
    if (!pointLabel) return;  // the top bar is not made yet
    shown = storedBalances();
    char gold[64];
    std::snprintf(gold, sizeof gold, "%.0f", shown.gold);
    valueLabel(pointLabel, nullptr, Kit::separated(shown.points), engine::Vec2());
    valueLabel(goldLabel, nullptr, gm()->insert_separator(gold, ',', 3), engine::Vec2());
    valueLabel(diaLabel, nullptr, Kit::separated(shown.diamonds), engine::Vec2());
}

void GuildShopScene::scheduleFunction(float) {
    Kit::countDownBackKey();
    Kit::retryOrGiveUp(this);
    if (++cloudX[3] >= 4) {
        cloudX[3] = 0;
        for (int i = 0; i < 3; ++i) {
            --cloudX[i];
            if (cloudX[i] <= -1280) cloudX[i] = 2560;
        }
    }
    for (int i = 0; i < 3; ++i) clouds[i]->setPosition(static_cast<float>(cloudX[i]), 720.f);
    // A buy over the shop (gold, diamonds) changes the stored balances and leaves its refresh
    // code to the hub beneath: the top bar follows the stored values themselves.
    if (pointLabel && storedBalances() != shown) valueUpdate();

    int verdict = 0;
    bool bought = false;
    if (Kit::answered(kWorldShopBuy)) {
        ServerWait::clear();
        verdict = savedata.getserverreturnvalue();
        bought = verdict == kWorldBought;
        if (!bought) Kit::alarm(this, verdict == 10000 ? 191 : verdict == 11000 ? 193 : 70, kPopupZ);
    } else if (Kit::answered(kShopBuy)) {
        ServerWait::clear();
        bought = gm()->guildReplyValue == kBought;
        if (!bought) Kit::alarm(this, 70, kPopupZ);
    } else {
        return;
    }
    if (!bought) return;
    pendingItemText += " " + Kit::text("globalstr1533");
    sound.warning2sound();
    Kit::banner(this, pendingItemText, kPopupZ);
    valueUpdate();
}

void GuildShopScene::onClickBuyBtn(engine::Ref* sender, TouchEventType type) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    chosenRow = node ? node->getTag() : 0;
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    if (chosenRow <= 0 || chosenRow > static_cast<int>(rows.size())) return;
    const sShopStruct& row = rows[chosenRow - 1];
    GameManager* manager = gm();
    const std::string price = Kit::separated(row.needPoint);
    const std::string item = itemText(row);
    const std::string body = TextFormat::fill(Kit::text("globalstr1514"), {item, price});
    manager->guildSelectIndex = row.contentType;
    const bool world = Kit::worldGuildTown();
    const int points = world ? manager->worldGuildPoint : savedata.getMyDonationPointValue();
    if (points < row.needPoint) {
        Kit::banner(this, Kit::text(world ? "globalstr2130" : "globalstr1509"), kPopupZ);
        return;
    }
    pendingItemText = item;
    Kit::confirm(this, kConfirmZ, Kit::text("globalstr1539"), body, [this](bool yes) { okBuy(yes); });
}

void GuildShopScene::okBuy(bool yes) {
    if (!yes) return;
    Kit::startRequest(this, Kit::worldGuildTown() ? kWorldShopBuy : kShopBuy);
}

void GuildShopScene::leave() {
    Kit::clearBanner();
    engine::Director::getInstance()->popScene();
}

// The shop acts on the back key whatever backbuttoncnt holds, but not while a request holds the
// wait (its purchase, or a gold or diamond buy over it) nor while the reload popup of one stands:
// the popup that waits for it credits the answer in its own tick, so the shop stays until it is in.
void GuildShopScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK) return;
    if (savedata.getwhatserverloading() != 0) return;
    hiddenBuild.finish();
    sound.normalbuttonsound();
    savedata.setbackbuttoncnt(3);
    leave();
}

void GuildShopScene::onClickBackBtn(engine::Ref* sender, TouchEventType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    leave();
}

void GuildShopScene::onClickHelpBtn(engine::Ref* sender, TouchEventType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    InformationPopup::openOn(this, kHelpTopic);
}

void GuildShopScene::onClickGoldBtn(engine::Ref* sender, TouchEventType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    Kit::clearBanner();
    GoldBuyPopup::openOn(this);
}

void GuildShopScene::onClickDiaBtn(engine::Ref* sender, TouchEventType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    savedata.setpopuptouchcnt(0);
    Kit::clearBanner();
    DiaPopup::openOn(this);
}
