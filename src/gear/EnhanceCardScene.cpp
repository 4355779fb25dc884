// The reveal of a compose: the cards of a gear compose on up to five pages, or the material rows
// of a merge, and the ways back to the equipment screen or to the town's bag.
#include "gear/EnhanceCardScene.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/ItemData.h"
#include "core/LayerListeners.h"
#include "engine/base/CreateNode.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gear/GearPopupKit.h"
#include "gear/GearScene.h"
#include "lobby/MainScene.h"
#include "net/GearResultHandoff.h"
#include "net/ServerWait.h"
#include "ui/BackKeyGuard.h"
#include "ui/ScreenRequests.h"

namespace {

using Kit = GearPopupKit;

const engine::Color3B kPressTint(130, 130, 130);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kCaption(235, 235, 235);
// A page change covers 1280, the page pitch in slotCentre: kSlideStart adds 20 at the tap and
// kSlideDistance the other 1260, in 21 frames of 60. Changing one of these numbers means
// rebalancing the others, or the cards stop off their slots.
constexpr int kSlide = 60;
constexpr int kSlideStart = 20;
constexpr int kSlideDistance = 1260;

// Page dot x positions by the number of pages.
float dotX(int pages, int dot) {
    // Indexed by the number of pages; entries 0 and 1 are filler that the clamp skips. Three pages
    // put dot 1 at 612 + 25 = 637, and more pages start further left to keep the row centred.
    static const float start[6] = {0, 0, 624, 612, 599, 587};
    return start[std::clamp(pages, 2, 5)] + 25.f * static_cast<float>(dot);
}

}  // namespace

EnhanceCardScene* EnhanceCardScene::createScene() { return engine::createNode<EnhanceCardScene>(); }

EnhanceCardScene::~EnhanceCardScene() = default;

// Categories from 100 up mean a material merge, whose rows are shown face up on one page; lower
// ones mean a gear compose with cards to turn. The layout, the hit areas and the way back all
// branch on this.
bool EnhanceCardScene::bagMode() const { return category >= 100; }

// Pages lie side by side 1280 apart, each with two rows of five. Page 1, slot 7 gives x = 240 +
// 1280 + 400 = 1920 and y = 239.
engine::Vec2 EnhanceCardScene::slotCentre(int page, int slot) {
    return engine::Vec2(240.f + 1280.f * static_cast<float>(page) + 200.f * static_cast<float>(slot % 5),
                        slot < 5 ? 459.f : 239.f);
}

bool EnhanceCardScene::init() {
    if (!engine::Scene::init()) return false;
    setName("EnhanceCardScene");
    sound.card0sound();
    GameManager* manager = GameManager::getInstance();
    const int offset = manager->winWidthOffset;
    setPosition(engine::Vec2(static_cast<float>(offset), 0.f));
    category = savedata.getgardeptouchcnt();
    star = savedata.getrealtempvalue4();
    // Rounds up to whole pages of ten: 10 results need one page and 11 need two. The clamp gives
    // an empty result one page as well, so nowpage - 1 remains a valid index.
    pagecnt = std::clamp((savedata.getrealtempvalue3() + 9) / 10, 1, kPages);
    nowpage = 1;
    touchrect = ScrollRect{-1, -1, 1, 1};
    movedistance = 0;
    itemdatalist.clear();

    // Needs category, because bagMode decides what is read, and must come before the cards are
    // built, since it stores the items they keep.
    serverFunction();
    // Merges, with categories from 100 up, do not count towards this quest value.
    if (category >= 1 && category <= 5) {
        savedata.setquestvalue(8, savedata.getquestvalue(8) + 1);
        if (savedata.getquestvalue(8) > 0 && savedata.getquesttodayonoff(8) == 0) savedata.setnewredonoff(3, 1);
        // Written just when the value differs, which spares a needless store on later composes.
        if (savedata.getenhancewaringonoff() != 1) savedata.setenhancewaringonoff(1);
    }
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);

    manager->blackSpriteCreate(this, 150);
    engine::Sprite* background = Kit::picture("MainScene/tempbackground.png");
    // Cancels the offset given to the scene, so the background starts at the window's left edge
    // while the other children keep their shifted coordinates.
    background->setPosition(engine::Vec2(static_cast<float>(-offset), 0.f));
    addChild(background, -1);
    engine::Sprite* plate = engine::Sprite::create("Popup/gachaname.png");
    plate->setPosition(engine::Vec2(630.f, 635.f));
    addChild(plate, 1);
    titlelabel = Kit::fitted(Kit::text("globalstr1265"), 37.f, 220.f);
    titlelabel->setTextColor(engine::Color4B(240, 253, 255, 255));
    titlelabel->enableOutline(engine::Color4B(0, 180, 255, 130), 3);
    titlelabel->setPosition(engine::Vec2(470.f, 42.f));
    plate->addChild(titlelabel, 3);

    closebutton = Kit::picture("Button/closebutton.png");
    closebutton->setPosition(engine::Vec2(414.f, 18.f));
    closebutton->setName("closebutton");
    addChild(closebutton, 1);
    closelabel = Kit::fitted(Kit::text("globalstr1130"), 26.f, 190.f);
    closelabel->setTextColor(engine::Color4B(kCaption));
    closelabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
    closelabel->setPosition(engine::Vec2(101.f, 37.f));
    closebutton->addChild(closelabel, 3);
    flipallbutton = Kit::picture("Button/allcheckbutton.png");
    flipallbutton->setPosition(engine::Vec2(664.f, 18.f));
    flipallbutton->setName("flipallbutton");
    addChild(flipallbutton, 1);
    flipalllabel = engine::Label::createWithTTF(Kit::text("globalstr1120"), Kit::font(), 26.f);
    flipalllabel->setTextColor(engine::Color4B(kCaption));
    flipalllabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
    flipalllabel->setPosition(engine::Vec2(101.f, 37.f));
    flipallbutton->addChild(flipalllabel, 3);
    engine::Sprite* sun = engine::Sprite::create("Popup/gachasun.png");
    sun->setPosition(engine::Vec2(640.f, 114.f));
    addChild(sun, 1);

    RevealCard::Look look;
    // Below star 3 the look keeps its default light. The threshold matches highStar below, so the
    // cards that glow in reveal are the ones given a light picture; change both together.
    if (star >= 3) look.light = "Effect/gearlight" + std::to_string(star) + ".png";
    for (int p = 0; p < kPages; ++p) {
        for (int s = 0; s < kSlots; ++s) {
            // build's result replaces the whole card, so the item from serverFunction is carried
            // across it. Cards are built for every slot of every page, even where there is no
            // result to deal.
            const int item = cards[p][s].item;
            cards[p][s] = RevealCard::build(this, slotCentre(p, s), look);
            cards[p][s].item = item;
            cards[p][s].highStar = star >= 3 ? 1 : 0;
        }
    }
    for (int d = 0; d < 5; ++d) {
        pagedot[d] = Kit::picture("Popup/jum2.png");
        pagedot[d]->setVisible(false);
        addChild(pagedot[d], 3);
    }
    leftarrow = Kit::picture("Button/vipseebutton1.png");
    leftarrow->setPosition(engine::Vec2(44.f, 310.f));
    leftarrow->setVisible(false);
    leftarrow->setName("leftarrow");
    addChild(leftarrow, 10);
    rightarrow = Kit::picture("Button/vipseebutton2.png");
    rightarrow->setPosition(engine::Vec2(1164.f, 310.f));
    rightarrow->setVisible(false);
    rightarrow->setName("rightarrow");
    addChild(rightarrow, 10);
    flashlight = Kit::picture("MainScene/light.png");
    flashlight->setPosition(engine::Vec2(-300.f, 0.f));
    flashlight->setScale(2.f);
    flashlight->setOpacity(static_cast<uint8_t>(effects.flashOpacity));
    flashlight->setName("flashlight");
    addChild(flashlight, 999);

    // A merge shows its rows at once. A compose is dealt first and then goes to jumFunction,
    // because the flip-all state is worked out from the cards on the page.
    if (bagMode()) {
        ItemSumUI();
    } else {
        initFunction();
        jumFunction();
    }
    schedule(&EnhanceCardScene::scheduleFunction);
    return true;
}

void EnhanceCardScene::serverFunction() {
    if (bagMode()) {
        itemdatalist.clear();
        for (int i = 0; i < GearResultHandoff::kMergeRows; ++i) {
            // Rows with a negative value are left out, so the list is packed: a position in
            // itemdatalist need not equal its merge row.
            if (savedata.getsendenhance(i) >= 0) itemdatalist.emplace_back(ItemData::create(i));
        }
        return;
    }
    const std::vector<GearResultHandoff::Card> results = GearResultHandoff::composeCards();
    for (std::size_t n = 0; n < results.size(); ++n) {
        // Results fill page after page; with ten slots to a page, result 13 goes to page 1, slot
        // 3. initFunction walks the cards in the same order.
        cards[n / kSlots][n % kSlots].item = results[n].item;
        GearResultHandoff::markFound(results[n]);
    }
}

void EnhanceCardScene::whatnameFunction(int c, int s, int item) {
    namefontsize = 18;
    // Same numbering as the text table: category 5, star 7, item 5 gives 140 + 30 + 5, so
    // "itemname175".
    nametext = Kit::text("itemname" + std::to_string(35 * (c - 1) + 5 * (s - 1) + item));
    starpath = "Gear/star" + std::to_string(s) + ".png";
}

void EnhanceCardScene::initFunction() {
    // The cap keeps the index inside the card array when the stored count is larger than all pages
    // can hold. Slots past the count are not dealt.
    const int results = std::min(savedata.getrealtempvalue3(), kPages * kSlots);
    for (int n = 0; n < results; ++n) {
        RevealCard& c = cards[n / kSlots][n % kSlots];
        c.deal(category, star, c.item);
    }
    if (pagecnt >= 2) {
        for (int d = 0; d < pagecnt; ++d) {
            pagedot[d]->setPosition(engine::Vec2(dotX(pagecnt, d), 127.f));
            pagedot[d]->setVisible(true);
        }
    }
}

// Brings dots, arrows and the flip-all button in line with nowpage, at the start and after each
// slide. Arrow states are 0 for hidden, 1 for ready and 2 for sliding; resetting them here is what
// ends a slide. On page 2 of 3 both arrows become ready, on page 1 just the right one.
void EnhanceCardScene::jumFunction() {
    if (pagecnt >= 2) {
        for (int d = 0; d < 5; ++d) {
            // nowpage counts from 1 and the dots from 0, hence the - 1.
            pagedot[d]->setTexture(d == nowpage - 1 ? "Popup/jum1.png" : "Popup/jum2.png");
            pagedot[d]->setAnchorPoint(engine::Vec2(0.f, 0.f));
        }
        leftarrow->setVisible(false);
        rightarrow->setVisible(false);
        leftarrowstate = 0;
        rightarrowstate = 0;
        if (nowpage < pagecnt) {
            rightarrowstate = 1;
            rightarrow->setVisible(true);
        }
        if (nowpage > 1) {
            leftarrowstate = 1;
            leftarrow->setVisible(true);
        }
    }
    checkbuttonFunction();
}

// One face-down card on the current page is enough to keep flip all active. The flag matters
// beyond the picture: onTouchBegan accepts a flip-all press just when it is 1.
void EnhanceCardScene::checkbuttonFunction() {
    flipallonoff = 0;
    for (const RevealCard& c : cards[nowpage - 1]) {
        if (c.state == RevealCard::kFaceDown) flipallonoff = 1;
    }
    flipallbutton->setTexture(flipallonoff ? "Button/allcheckbutton.png" : "Button/allcheckbutton0.png");
    flipallbutton->setAnchorPoint(engine::Vec2(0.f, 0.f));
}

void EnhanceCardScene::ItemSumUI() {
    flipalllabel->setVisible(false);
    flipallbutton->setVisible(false);
    // The merge layout has no flip-all button, so close moves from x = 414 to 500. inButton has a
    // matching range for it, starting 40 to the left of the picture in either layout.
    closebutton->setPosition(engine::Vec2(500.f, 18.f));
    sound.normalbuttonsound();
    // Two groups of materials share one table: item code 4 reads "material5" in category 100 and
    // "material40" in the other merge categories.
    const int offset = category == 100 ? 1 : 36;
    for (std::size_t r = 0; r < itemdatalist.size() && r < static_cast<std::size_t>(kSlots); ++r) {
        const ItemData* row = itemdatalist[r].get();
        cards[0][r].showFaceUp(row->imagePath, Kit::text("material" + std::to_string(row->itemCode + offset)),
                               row->secondValue);
    }
}

void EnhanceCardScene::reveal(RevealCard& c, bool fromTap) {
    c.turn();
    // A single tap updates the flip-all button straight away; flipAll passes false and does it
    // once after its loop.
    if (fromTap) checkbuttonFunction();
    // Cards below star 3 stop here with the plain sound and no glow.
    if (c.highStar != 1) {
        sound.card2sound();
        return;
    }
    sound.card3sound();
    c.glowStar(star);
}

// Works on the page in view; face-down cards on other pages stay as they are.
void EnhanceCardScene::flipAll() {
    for (RevealCard& c : cards[nowpage - 1]) {
        if (c.state == RevealCard::kFaceDown) reveal(c, false);
    }
    checkbuttonFunction();
}

// Starts the request and returns; the screen changes later, when scheduleFunction sees it
// finished.
void EnhanceCardScene::leave() { ScreenRequests::start(this, bagMode() ? kBagCode : kListCode, 1); }

bool EnhanceCardScene::inButton(int button, float x, float y) const {
    // The height limit applies to the two bottom buttons; the arrows have a range of their own
    // below. In merge mode the close button is the only one that can be hit.
    if (y > 100.f && (button == kClose || button == kFlipAll)) return false;
    switch (button) {
        case kClose: return bagMode() ? x >= 460.f && x <= 725.f : x >= 374.f && x <= 639.f;
        case kFlipAll: return !bagMode() && x >= 640.f && x <= 906.f;
        case kLeftArrow: return !bagMode() && x >= 25.f && x <= 135.f && y >= 290.f && y <= 405.f;
        case kRightArrow: return !bagMode() && x >= 1145.f && x <= 1255.f && y >= 290.f && y <= 405.f;
        default: return false;
    }
}

void EnhanceCardScene::tint(int button, bool pressed) {
    const engine::Color3B colour = pressed ? kPressTint : kWhite;
    switch (button) {
        case kClose:
            closebutton->setColor(colour);
            closelabel->setColor(pressed ? kPressTint : kCaption);
            break;
        case kFlipAll:
            flipallbutton->setColor(colour);
            flipalllabel->setColor(pressed ? kPressTint : kCaption);
            break;
        case kLeftArrow: leftarrow->setColor(colour); break;
        case kRightArrow: rightarrow->setColor(colour); break;
        default: break;
    }
}

bool EnhanceCardScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const float x = touch->getLocation().x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    const float y = touch->getLocation().y;
    touchrect = RevealCard::touchRect(engine::Vec2(x, y));
    for (auto& page : cards) {
        for (RevealCard& c : page) {
            // Cards of all pages are tested, and their rectangles, 1280 apart per page, tell them
            // apart. Taps are ignored during a slide, while those rectangles are moving.
            if (movedistance == 0 && c.state == RevealCard::kFaceDown && c.hitBy(touchrect)) reveal(c, true);
        }
    }
    int pressed = kNoButton;
    if (inButton(kClose, x, y)) pressed = kClose;
    if (inButton(kFlipAll, x, y) && movedistance == 0 && flipallonoff == 1) pressed = kFlipAll;
    // An arrow must be ready and the opposite one not sliding. During a slide to the left the
    // right arrow can still hold state 1, so without the second test a new slide could start
    // halfway.
    if (inButton(kLeftArrow, x, y) && leftarrowstate == 1 && rightarrowstate != 2) pressed = kLeftArrow;
    if (inButton(kRightArrow, x, y) && rightarrowstate == 1 && leftarrowstate != 2) pressed = kRightArrow;
    if (pressed != kNoButton) {
        buttontouchcnt = pressed;
        tint(pressed, true);
    }
    return true;
}

void EnhanceCardScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (buttontouchcnt == kNoButton) return;
    const float x = touch->getLocation().x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    tint(buttontouchcnt, inButton(buttontouchcnt, x, touch->getLocation().y));
}

void EnhanceCardScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    for (int b = kClose; b <= kRightArrow; ++b) tint(b, false);
    const float x = touch->getLocation().x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    const float y = touch->getLocation().y;
    // The finger must lift inside the button it pressed; sliding off cancels the action.
    if (buttontouchcnt != kNoButton && inButton(buttontouchcnt, x, y)) {
        sound.normalbuttonsound();
        switch (buttontouchcnt) {
            case kClose: leave(); break;
            case kFlipAll: flipAll(); break;
            case kLeftArrow:
            case kRightArrow: {
                const bool left = buttontouchcnt == kLeftArrow;
                leftarrow->setVisible(false);
                rightarrow->setVisible(false);
                (left ? leftarrowstate : rightarrowstate) = 2;
                movedistance = kSlideDistance;
                for (auto& page : cards) {
                    // Just the rectangles shift by 20 here; the first slide frame adds its 60 and
                    // places the cards from the sum.
                    for (RevealCard& c : page) c.rect.x += left ? kSlideStart : -kSlideStart;
                }
                // Changes at once, while dots and arrows wait for the end of the slide. It stays
                // within 1 to pagecnt because jumFunction readies an arrow just when there is a
                // page on that side.
                nowpage += left ? -1 : 1;
                break;
            }
            default: break;
        }
    }
    touchrect = ScrollRect{-1, -1, 1, 1};
    buttontouchcnt = kNoButton;
}

void EnhanceCardScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // There is no test for face-down cards, so the player may leave before turning them.
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    sound.normalbuttonsound();
    leave();
}

// Moves every page by one step per frame while an arrow is in state 2. movedistance counts down
// from 1260 and reaches 0 on the 21st frame, when jumFunction clears the state and lets taps
// through again.
void EnhanceCardScene::moveaniFunction() {
    if (leftarrowstate != 2 && rightarrowstate != 2) return;
    const int step = leftarrowstate == 2 ? kSlide : -kSlide;
    movedistance -= kSlide;
    for (auto& page : cards) {
        for (RevealCard& c : page) {
            c.placeAt(engine::Vec2(static_cast<float>(c.rect.x + step), static_cast<float>(c.rect.y)));
        }
    }
    if (movedistance <= 0) {
        movedistance = 0;
        jumFunction();
    }
}

void EnhanceCardScene::effectFunction() {
    // Advanced once per frame, outside the loop, so that cards on all pages pulse together.
    effects.step();
    for (auto& page : cards) {
        for (RevealCard& c : page) c.frameStep(effects);
    }
}

void EnhanceCardScene::scheduleFunction(float) {
    BackKeyGuard::countDown();
    moveaniFunction();
    effectFunction();
    effects.fadeFlash(flashlight);
    ScreenRequests::retryWhenAsked(this);
    ScreenRequests::reloadWhenGivenUp(this);
    // leave requests one of two codes, and each leads back differently: the gear list to the
    // equipment screen, the bag to the scene underneath.
    if (ScreenRequests::isDone(kListCode)) {
        ServerWait::clear();
        savedata.setfirstgeardep(savedata.getgardeptouchcnt());
        savedata.setbackbuttoncnt(3);
        savedata.setgearbackbuttononoff(1);
        GearScene::returnOverFrames();
    } else if (ScreenRequests::isDone(kBagCode)) {
        ServerWait::clear();
        // The cast yields null when there is no live town scene, and the refresh is then skipped.
        // It comes before popScene so that the bag is up to date when the scene below returns.
        if (auto* town = dynamic_cast<MainScene*>(GameManager::getInstance()->liveMainScene)) town->RefreshBagPopup();
        engine::Director::getInstance()->popScene();
    }
}
