/*
 * Runs a screen with a sideways table of draw columns, two balance labels and a row of touch
 * areas. Cell buttons report a tag that onClickConfirm turns into a draw, while the other touches
 * go through m_buttons to act; both hand the work to GachaHallActions. The tick animates the
 * tutorial hand and marker, refreshes the balances when asked, and follows pending waits. The
 * scene is shifted sideways by winWidthOffset, so touches are shifted back before they are
 * compared with the areas.
 */
#include "tools/newGachaBoxScene.h"

#include <cstdio>

#include "battle/TutorialRingPulse.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/Engine.h"
#include "shop/ShopLabel.h"
#include "tools/newGachaCell.h"
#include "ui/RQTableView.h"

using engine::Vec2;

namespace {

const engine::Color3B kLight(235, 235, 235);

// The anchor defaults to the bottom left corner. The parent owns the sprite, so the returned
// pointer is good only while the sprite stays in the tree.
engine::Sprite* place(engine::Node* parent, const char* picture, float x, float y, int z, float ax = 0.f,
                      float ay = 0.f) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setAnchorPoint(Vec2(ax, ay));
    sprite->setPosition(Vec2(x, y));
    parent->addChild(sprite, z);
    return sprite;
}

// Where the hand and the marker stand at tutorial steps 6 to 9 (the single draws of kinds 1 to
// 3, then the back button); at any other step both stay at the scene's origin.
struct TutorialPlace {
    Vec2 hand;
    Vec2 marker;
};
// Indexed by tutorial step - 6, so the order must follow the steps: step 7 takes the second entry,
// with the hand at (640, 357).
const TutorialPlace kTutorialPlaces[] = {
    {{457.f, 357.f}, {437.f, 382.f}},
    {{640.f, 357.f}, {620.f, 382.f}},
    {{823.f, 357.f}, {803.f, 382.f}},
    {{105.f, 660.f}, {85.f, 685.f}},
};

// Undoes the sideways shift that init gives the scene. With an offset of 100, a touch at x 877
// becomes 777, the left edge of the GOLD area.
Vec2 designPoint(const engine::Touch* touch) {
    return touch->getLocation() - Vec2(static_cast<float>(GameManager::getInstance()->winWidthOffset), 0.f);
}

}  // namespace

newGachaBoxScene::~newGachaBoxScene() = default;

bool newGachaBoxScene::init() {
    if (!engine::Scene::init()) return false;
    GameManager* manager = GameManager::getInstance();
    setPosition(Vec2(static_cast<float>(manager->winWidthOffset), manager->getWindowCenterOffset().y - 360.f));
    data.setalarmcnt(9999);
    data.setalarmnew(0);
    data.setalarmremove(0);
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    // The order matters from here: buildView adds its areas to m_buttons, valueFunction writes
    // into labels that buildView makes, and buildTutorial needs the table.
    m_buttons.build(this, 301);
    buildView();
    valueFunction();
    if (!GachaHallActions::tutorialFinished()) buildTutorial();
    schedule(&newGachaBoxScene::scheduleFunction);
    return true;
}

void newGachaBoxScene::buildView() {
    GameManager* manager = GameManager::getInstance();
    // The negative offset cancels the scene's own shift, so the background starts at the window's
    // left edge.
    place(this, "MainScene/tempbackground.png", -static_cast<float>(manager->winWidthOffset), 0.f, 0);
    place(this, "Popup/scenecover.png", 0.f, 720.f, 1, 0.f, 1.f);
    engine::Sprite* frame = place(this, "Popup/newgachapopupbox.png", 0.f, 0.f, 1);
    const engine::Size frameSize = frame->getContentSize();

    m_table = RQTableView::create(this, engine::Size(frameSize.width - 380.f, frameSize.height - 80.f));
    m_table->setDelegate(this);
    m_table->setDirection(RQScrollView::Direction::HORIZONTAL);
    m_table->setVerticalFillOrder(RQTableView::VerticalFillOrder::TOP_DOWN);
    m_table->setAnchorPoint(Vec2(0.f, 0.f));
    m_table->setPosition(Vec2(350.f, 0.f));
    addChild(m_table, 2);
    m_table->reloadData();

    m_title = ShopLabel::make("", 28.f);
    ShopLabel::fit(m_title, ShopLabel::text("globalstr542"), 28.f, 230.f);
    ShopLabel::darkEdge(m_title);
    ShopLabel::place(this, m_title, 164.f, 683.f, 3, 0.f, 0.5f);
    // Measured after fit, because the label is made empty and has its real width only then.
    m_titleWidth = m_title->getContentSize().width;

    engine::Sprite* rates = place(this, "Button/gachapersentbutton.png", ratesLeft(), 712.f, 200, 0.f, 1.f);
    const int language = manager->language;
    // These language numbers use a smaller font, as the caption has to fit a box of fixed width.
    const bool narrow = language == 2 || language == 4 || language == 5 || language == 7 || language == 11 ||
                        language == 21;
    engine::Label* caption = engine::Label::createWithTTF(ShopLabel::text("globalstr544"), ShopLabel::font(),
                                                          narrow ? 19.f : 23.f, engine::Size(130.f, 150.f),
                                                          engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    caption->setLineSpacing(-2.f);
    caption->setColor(kLight);
    ShopLabel::shadow(caption);
    ShopLabel::place(rates, caption, 68.f, 29.f, 3);

    place(this, "Button/backbutton.png", 16.f, 716.f, 100, 0.f, 1.f);
    place(this, "Popup/girl.png", 0.f, 0.f, 100);
    engine::Sprite* girlLight = place(this, "Popup/girllight.png", 0.f, 0.f, 100);
    // One cycle takes 1.9 seconds: 0.8 down to opacity 100, 0.2 of rest, 0.8 back to full and 0.1
    // of rest.
    girlLight->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(0.8f, 100), engine::DelayTime::create(0.2f),
                                 engine::FadeIn::create(0.8f), engine::DelayTime::create(0.1f))));
    place(this, "Popup/golddiaframe.png", 772.f, 653.f, 10);
    m_goldLabel = ShopLabel::make("", 27.f, "fonts/nanum.otf");
    ShopLabel::place(this, m_goldLabel, 995.f, 684.f, 11, 1.f, 0.5f);
    m_diaLabel = ShopLabel::make("", 27.f, "fonts/nanum.otf");
    ShopLabel::place(this, m_diaLabel, 1218.f, 684.f, 11, 1.f, 0.5f);

    // The rates button has no fixed x, so its touch area and cover are derived from the same value
    // as its picture. With a left edge of 400 the area runs from 400 to 550.
    const float left = ratesLeft();
    m_buttons.add({BACK, 0.f, 160.f, 620.f, 720.f, "ButtonCover/backbuttoncover.png", Vec2(16.f, 716.f)});
    m_buttons.setCoverAnchor(BACK, Vec2(0.f, 1.f));
    m_buttons.add({GOLD, 777.f, 1045.f, 660.f, 720.f, "ButtonCover/valueframecover3.png", Vec2(161.f, 607.f)});
    m_buttons.add({DIA, 1069.f, 1270.f, 660.f, 720.f, "ButtonCover/valueframecover4.png", Vec2(161.f, 607.f)});
    m_buttons.add({RATES, left, left + 150.f, 650.f, 720.f, "ButtonCover/gachapersentbuttoncover.png",
                   Vec2(left + 1.f, 712.f)});
    m_buttons.setCoverAnchor(RATES, Vec2(0.f, 1.f));
}

void newGachaBoxScene::buildTutorial() {
    // The hand points at fixed scene coordinates, so the columns must not be dragged away from
    // under it.
    m_table->setTouchEnabled(false);
    m_markerScale = 0.8f;
    m_pulsePhase = 0;
    m_handDx = 0;
    m_handDy = 0;
    m_hand = place(this, "Tutorial/tutorialhand.png", 0.f, 0.f, 502, 0.5f, 0.5f);
    m_marker = place(this, "Tutorial/tutorialone1.png", 0.f, 0.f, 501, 0.5f, 0.5f);
    placeTutorial();
    // Matches the starting m_markerScale; from then on the tick sets the scale.
    m_marker->setScale(0.8f);
}

// Outside steps 6 to 9 nothing is moved, so the sprites keep their last place, which is the origin
// if no listed step has come yet. The pulse offset moves only the hand; the marker changes in
// scale alone.
void newGachaBoxScene::placeTutorial() {
    const int step = data.gettutorialcnt();
    if (step < 6 || step > 9) return;
    const TutorialPlace& at = kTutorialPlaces[step - 6];
    m_hand->setPosition(at.hand + Vec2(static_cast<float>(m_handDx), static_cast<float>(m_handDy)));
    m_marker->setPosition(at.marker);
}

// ----- the balances --------------------------------------------------------------------------

void newGachaBoxScene::valueFunction() {
    numbercommaFunction(data.getmydiavalue());
    GachaHallActions::writeBalances(m_goldLabel, m_diaLabel, textBuffer);
}

// Separators are added from 1000 upwards: 999 stays as it is and 12345 becomes 12,345. Negative
// values fall below the limit and stay plain.
void newGachaBoxScene::numbercommaFunction(int value) {
    textBuffer = std::to_string(value);
    if (value >= 1000) textBuffer = GameManager::getInstance()->insert_separator(textBuffer, ',', 3);
}

// ----- the list ------------------------------------------------------------------------------

engine::Size newGachaBoxScene::cellSizeForTable(RQTableView*) { return engine::Size(180.f, 620.f); }

int64_t newGachaBoxScene::numberOfCellsInTableView(RQTableView*) { return kColumns; }

RQTableViewCell* newGachaBoxScene::tableCellAtIndex(RQTableView* table, int64_t index) {
    newGachaCell* cell = dynamic_cast<newGachaCell*>(table->dequeueCell());
    if (cell) {
        // A recycled cell still holds the children of the column it showed before, so they are
        // removed before it is set up again.
        cell->removeAllChildrenWithCleanup(true);
    } else {
        cell = newGachaCell::create();
    }
    cell->initWithCellSize(tableCellSizeForIndex(table, index), index,
                           [this](engine::Ref* item) { onClickConfirm(item); });
    // Each column owns two tags, an even one for row 0 and an odd one for row 1: column 2 gets 4
    // and 5. onClickConfirm relies on this numbering to find the column again.
    cell->setRow(static_cast<long>(2 * index), 0);
    cell->setRow(static_cast<long>(2 * index + 1), 1);
    return cell;
}

void newGachaBoxScene::scrollViewDidScrollEnd(RQScrollView*) {
    if (m_table) m_table->reloadData();
}

// The two edge callbacks animate overlapping ranges: this one covers cells 0 to 4, the other cells
// 1 to 5.
void newGachaBoxScene::scrollViewDidScrollTencionLeft(RQScrollView*) {
    for (int64_t n = 0; n <= 4; ++n) m_table->updateGachaCellAnimation(n);
}

void newGachaBoxScene::scrollViewDidScrollTencionRight(RQScrollView*) {
    for (int64_t n = 1; n <= 5; ++n) m_table->updateGachaCellAnimation(n);
}

void newGachaBoxScene::onClickConfirm(engine::Ref* item) {
    const auto* node = dynamic_cast<engine::Node*>(item);
    if (!node) return;
    const int tag = node->getTag();
    engine::log("onClickMenu tag = %d", tag);
    if (tag < 0 || tag >= newGachaCell::kTags) return;
    // Reverses the numbering of tableCellAtIndex, with kinds counted from 1: tags 4 and 5 both
    // give kind 3, and the last argument is true for 4 and false for 5.
    GachaHallActions::draw(this, tag / 2 + 1, tag % 2 == 0);
}

// ----- touches, keys and the tick -------------------------------------------------------------

bool newGachaBoxScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    m_buttons.began(designPoint(touch));
    return true;
}

void newGachaBoxScene::onTouchMoved(engine::Touch* touch, engine::Event*) { m_buttons.moved(designPoint(touch)); }

void newGachaBoxScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const int button = m_buttons.ended(designPoint(touch));
    if (button != NONE) act(button);
}

// Shared handling of the touch areas. For BACK, the flag is raised only when backButton answers
// true, and it stays set for the ticks that follow.
void newGachaBoxScene::act(int button) {
    switch (button) {
        case BACK:
            if (GachaHallActions::backButton(this)) m_leavingForTown = true;
            return;
        case GOLD: return GachaHallActions::openGoldShop(this);
        case DIA: return GachaHallActions::openDiaShop(this);
        case RATES: return GachaHallActions::openRates(this);
        default: return;
    }
}

// Ignored while the back key guard is above 0; scheduleFunction lowers the guard by one each tick.
void newGachaBoxScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || data.getbackbuttoncnt() != 0) return;
    if (GachaHallActions::backKey(this)) m_leavingForTown = true;
}

void newGachaBoxScene::scheduleFunction(float) {
    // m_hand is set only by buildTutorial, so the check keeps the tick off sprites that were never
    // made. The place is set again each tick because both the pulse offset and the tutorial step
    // can change.
    if (!GachaHallActions::tutorialFinished() && m_hand) {
        TutorialRingPulse::step(m_markerScale, m_pulsePhase, m_handDx, m_handDy);
        m_marker->setScale(m_markerScale);
        placeTutorial();
    }
    if (data.getbackbuttoncnt() > 0) data.setbackbuttoncnt(data.getbackbuttoncnt() - 1);
    // New balances are written before the pops step, so the animation of this tick runs on labels
    // that already show the new text.
    if (GachaHallActions::takeRefresh(m_goldPop, m_diaPop)) valueFunction();
    m_goldPop.step(m_goldLabel);
    m_diaPop.step(m_diaLabel);
    GachaHallActions::followWaits(this, m_leavingForTown);
}
