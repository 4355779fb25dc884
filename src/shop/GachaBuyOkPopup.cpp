/*
 * Asks for a last yes before a draw, using the box kind and size the hall left in savedata. OK
 * checks the diamonds and then either moves the tutorial on, with no request, or sends the draw
 * and waits; scheduleFunction polls for the reply and calls answered. Diamonds and quests change
 * there and not on the press, so a refused draw costs nothing. sentSize ties the two ends
 * together: it is nonzero while a sent draw is still unanswered.
 */
#include "shop/GachaBuyOkPopup.h"

#include <string>

#include "battle/TutorialRingPulse.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/Saturate.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "net/ServerWait.h"
#include "shop/GachaLinks.h"
#include "shop/ShopLabel.h"
#include "shop/ShopPlacement.h"
#include "ui/BackKeyGuard.h"
#include "ui/ScreenRequests.h"

namespace {

// The saved step that means the tutorial is over; any other value counts as still in it.
constexpr int kTutorialDone = 999;
// Given to ServerWait when the draw starts and to isDone when it is polled; the two must match or
// the reply is never picked up.
constexpr int kDraw = 11;
constexpr int kGranted = 1;
constexpr int kPopupZ = 99999;
constexpr float kX0 = 322.f;
constexpr float kY0 = 110.f;

// Indexed by kind - 1, for kinds 1 to 6; the range check in init guards both tables.
const char* const kSingleNames[] = {"globalstr1254", "globalstr1255", "globalstr1256",
                                    "globalstr1257", "globalstr1258", "globalstr1770"};
const char* const kTenNames[] = {"globalstr1259", "globalstr1260", "globalstr1261",
                                 "globalstr1262", "globalstr1263", "globalstr1769"};

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }

engine::Label* caption(const std::string& key, float size) {
    engine::Label* label = ShopLabel::make(ShopLabel::text(key), size);
    ShopLabel::shadow(label);
    return label;
}

}  // namespace

GachaBuyOkPopup::~GachaBuyOkPopup() = default;

// Kinds 1 to 4 give quests 3 to 6 and kind 5 gives 21. Kind 6 can be drawn but has no quest, so it
// gets 0, which countQuest skips.
int GachaBuyOkPopup::questOf(int kind) {
    if (kind >= 1 && kind <= 4) return kind + 2;
    if (kind == 5) return 21;
    return 0;
}

bool GachaBuyOkPopup::init() {
    if (!engine::Layer::init()) return false;
    setName("GachaBuyOkPopup");
    savedata.setrealtempvalue2(0);
    const bool tutorial = savedata.gettutorialcnt() != kTutorialDone;
    // With a price of 0 the balance check in ok passes for a player without diamonds. The value is
    // fixed here and used again when the reply is charged.
    m_price = tutorial ? 0 : kSinglePrice;
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);

    GameManager* manager = GameManager::getInstance();
    manager->blackSpriteCreate(this, 150);
    panel = engine::Sprite::create("Popup/okpopup.png");
    ShopLabel::place(this, panel, kX0, kY0, 1, 0.f, 0.f);
    ShopLabel::place(panel, caption("globalstr463", 27.f), 198.f, 64.f, 3);
    ShopLabel::place(panel, caption("globalstr464", 27.f), 438.f, 64.f, 3);
    buttons.build(this, 100);
    engine::Label* title = ShopLabel::make(ShopLabel::text("globalstr543"), 28.f);
    ShopLabel::darkEdge(title);
    ShopLabel::place(this, title, 640.f, kY0 + 452.f, 3);

    int kind = savedata.getrealtempvalue4();
    // Anything but 2 counts as a single draw, as it does in ok. Size 2 with kind 3 gives
    // "Popup/gachasprite2-3.png" and the third of the ten names.
    const int size = savedata.getrealtempvalue3() == 2 ? 2 : 1;
    const std::string picture = "Popup/gachasprite" + std::to_string(size) + "-" + std::to_string(kind) + ".png";
    engine::Sprite* box = engine::Sprite::create(picture);
    box->setName("boxPicture");
    ShopLabel::place(panel, box, 5.f, 0.f, 3, 0.f, 0.f);
    if (kind < 1 || kind > 6) {
        engine::log("!!!! GachaBuyOkPopup: no box of kind %d", kind);
        // Changes the local copy alone: the name stays empty instead of reading outside the
        // tables, while savedata keeps the kind it had.
        kind = 0;
    }
    engine::Label* name = ShopLabel::make("", 21.f);
    name->setName("boxName");
    if (kind != 0) ShopLabel::fit(name, ShopLabel::text(size == 2 ? kTenNames[kind - 1] : kSingleNames[kind - 1]), 21.f, 610.f);
    name->setColor(engine::Color3B(235, 235, 235));
    ShopLabel::shadow(name);
    ShopLabel::place(panel, name, 318.f, 194.f, 3);
    engine::Label* note = ShopLabel::make("", 20.f);
    ShopLabel::fit(note, ShopLabel::text("globalstr1234"), 20.f, 610.f);
    note->setColor(engine::Color3B(169, 196, 240));
    ShopLabel::shadow(note);
    ShopLabel::place(panel, note, 318.f, 160.f, 3);

    if (tutorial) {
        hand = engine::Sprite::create("Tutorial/tutorialhand.png");
        hand->setName("tutorialHand");
        // Above the ring, and 20 right and 25 below it as in the hall, here over the OK button.
        ShopLabel::place(this, hand, kX0 + 458.f, kY0 + 40.f, 102);
        ring = engine::Sprite::create("Tutorial/tutorialone1.png");
        ring->setName("tutorialRing");
        ring->setScale(ringScale);
        ShopLabel::place(this, ring, kX0 + 438.f, kY0 + 65.f, 101);
    }

    // The areas are in the layer's coordinates, unlike the captions, which are placed on the
    // panel; hence the kX0 and kY0 added to the cover positions.
    buttons.add({CANCEL, 400.f, 620.f, kY0 + 10.f, kY0 + 123.f, "ButtonCover/buttoncover1.png",
                 at(kX0 + 97.f, kY0 + 28.f)});
    buttons.add({OK, 660.f, 880.f, kY0 + 10.f, kY0 + 123.f, "ButtonCover/buttoncover1.png",
                 at(kX0 + 337.f, kY0 + 28.f)});
    schedule(&GachaBuyOkPopup::scheduleFunction);
    return true;
}

namespace {

engine::Vec2 designPoint(const engine::Touch* touch) {
    return touch->getLocation() - engine::Vec2(static_cast<float>(GameManager::getInstance()->winWidthOffset), 0.f);
}

}  // namespace

bool GachaBuyOkPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    buttons.began(designPoint(touch));
    return true;
}

void GachaBuyOkPopup::onTouchMoved(engine::Touch* touch, engine::Event*) { buttons.moved(designPoint(touch)); }

void GachaBuyOkPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    switch (buttons.ended(designPoint(touch))) {
        case CANCEL: return close();
        case OK: return ok();
        default: return;
    }
}

void GachaBuyOkPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    // Set before the test below, so that a press that closes nothing is used up too, and the hall
    // under the popup does not act on the same key.
    savedata.setbackbuttoncnt(3);
    // Gone under its draw's reload popup, the popup would leave the retry's answer to no screen:
    // the server would charge the draw and the device not.
    if (ScreenRequests::standsFor(this)) return;
    close();
}

void GachaBuyOkPopup::close() {
    sound.normalbuttonsound();
    ShopPlacement::clearMessage();
    // Has to stay the last call: the parent may hold the only reference, and the popup can be gone
    // when it returns.
    removeFromParent();
}

void GachaBuyOkPopup::showAlarm(int kind) { ScreenRequests::showAlarm(this, kind, kPopupZ); }

void GachaBuyOkPopup::ok() {
    if (savedata.getrealtempvalue3() == 2) {
        // The ten draw is checked against its own price; m_price belongs to the single draw.
        if (savedata.getmydiavalue() < kTenPrice) return showAlarm(3);
        sound.normalbuttonsound();
        send(2);
        return;
    }
    if (savedata.getmydiavalue() < m_price) return showAlarm(3);
    sound.normalbuttonsound();
    if (savedata.gettutorialcnt() != kTutorialDone) {
        // The tutorial's draws are free and shown by its own reveal: nothing is sent.
        savedata.settutorialcnt(savedata.gettutorialcnt() + 1);
        GachaLinks::replaceWith(GachaLinks::tutorialResult());
        return;
    }
    send(1);
}

void GachaBuyOkPopup::send(int size) {
    ServerWait::start(kDraw, 1);
    // Kept until the reply, which answered reads to choose the price and the result scene. Nothing
    // is charged yet.
    sentSize = size;
    // The popup stands at the hall's origin, which is the wide-screen x-offset.
    ScreenRequests::addRunner(this);
}

void GachaBuyOkPopup::scheduleFunction(float) {
    // init makes the ring and the hand together, so one test covers both; the step is tested too,
    // because ok may move it on.
    if (savedata.gettutorialcnt() != kTutorialDone && ring) {
        TutorialRingPulse::step(ringScale, ringPhase, handDx, handDy);
        ring->setScale(ringScale);
        hand->setPosition(at(kX0 + 458.f + static_cast<float>(handDx), kY0 + 40.f + static_cast<float>(handDy)));
    }
    BackKeyGuard::countDown();
    // A retry goes first; the reload is looked at in frames where no retry was asked for.
    if (!ScreenRequests::retryWhenAsked(this)) ScreenRequests::reloadWhenGivenUp(this);
    if (ScreenRequests::isDone(kDraw)) answered();
}

void GachaBuyOkPopup::answered() {
    ServerWait::clear();
    // A refusal takes no diamonds and leaves the popup open, with sentSize back at 0, so OK can
    // send again.
    if (savedata.getserverreturnvalue() != kGranted) {
        showAlarm(70);
        sentSize = 0;
        return;
    }
    // A reply with no draw outstanding ends here, before quests and diamonds are touched.
    if (sentSize == 0) return;
    const int kind = savedata.getrealtempvalue4();
    // Quests count from stage 11 on and after the tutorial; below that the draw is still charged
    // and shown.
    if (savedata.getnowstage() >= 11 && savedata.gettutorialcnt() == kTutorialDone) {
        if (sentSize == 1) engine::log("!!!!! aaa : %d", kind);
        countQuest(kind);
    }
    // Server-trusted: the reply carries no balance, so the fixed price comes off here.
    savedata.setmydiavalue(Saturate::subtract(savedata.getmydiavalue(), sentSize == 2 ? kTenPrice : m_price));
    savedata.setmainvaluenew(3);
    // Copied first, since the choice of result scene below needs it after the reset; with sentSize
    // at 0, a second reply would stop at the test above and not charge again.
    const int size = sentSize;
    sentSize = 0;
    GachaLinks::replaceWith(size == 2 ? GachaLinks::tenResult() : GachaLinks::oneResult());
}

void GachaBuyOkPopup::countQuest(int kind) {
    const int quest = questOf(kind);
    if (quest == 0) return;
    // Kind 2 raises quest 4 by one, from 0 to 1 on a first draw. The new count above 0, with that
    // quest's day flag at 0, then sets red mark 3.
    savedata.setquestvalue(quest, savedata.getquestvalue(quest) + 1);
    if (savedata.getquestvalue(quest) > 0 && savedata.getquesttodayonoff(quest) == 0) savedata.setnewredonoff(3, 1);
}
