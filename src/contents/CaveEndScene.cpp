// The cave result: its creation, what it books when it is built, and its layout.
#include "contents/CaveEndScene.h"

#include <algorithm>
#include <cstdio>

#include "battle/ResultBuild.h"
#include "battle/ResultCardRules.h"
#include "contents/CaveRules.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/NumberComma.h"
#include "core/Saturate.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/AlarmPopup.h"

namespace {

// Index of the cave quest in the stored quest counters; the next constant is the count at which it
// is fulfilled.
constexpr int kCavesQuest = 10;
constexpr int kQuestDone = 5;
constexpr int kQuestMenu = 3;
constexpr int kReportAccepted = 1;
// The verdict that gets its own message, 191; other refusals show 70.
constexpr int kRefused = 10000;
constexpr float kAutoRevealDelay = 0.7f;

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }
std::string textOf(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }
std::string font() { return GameManager::getInstance()->getLanguageString3(); }
void shadow(engine::Label* label) { label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f)); }

engine::Sprite* addSprite(engine::Node* parent, const std::string& file, float x, float y, int z,
                          engine::Vec2 anchor = engine::Vec2(0.5f, 0.5f)) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at(x, y));
    parent->addChild(sprite, z);
    return sprite;
}

std::string plus(int amount) { return "+" + std::to_string(amount); }

}  // namespace

// create runs init, so this way every part is made within the one call.
CaveEndScene* CaveEndScene::createScene() { return create(); }

// Holds the pictures of a won battle only: those of the sweep controls and of a defeat are left
// out. A picture added to the winning layout belongs here too if it is to be loaded ahead.
std::vector<std::string> CaveEndScene::picturesOfAWin() {
    return {"MainScene/cavescene.png", GameManager::getInstance()->getLanguageString2("Popup", "charcavewin.png"),
            "Popup/winlight.png", "Ingame/boxframe.png", "Popup/cardbox.png", "Gear/gearframe.png", "Effect/1.png",
            "Effect/2.png", "Gear/gearnumbercover.png", "Effect/gearlight.png", "Popup/gachasun.png",
            "Button/closebutton.png", "Button/allcheckbutton.png", "MainScene/light.png", "Popup/ticketvalue.png"};
}

CaveEndScene::~CaveEndScene() = default;

bool CaveEndScene::init() {
    if (!initHead()) return false;
    // The body is empty because buildPart does the work and keeps its own place; the loop ends
    // when it answers false.
    while (buildPart()) {
    }
    return true;
}

CaveEndScene* CaveEndScene::beginBuild() {
    // Runs initHead in place of init, so the returned scene has its values booked but no layout.
    // buildPart must then be called until it answers false.
    return engine::createNodeWith<CaveEndScene>([](CaveEndScene* scene) { return scene->initHead(); });
}

bool CaveEndScene::replaceWhenBuilt() { return ResultBuild::replaceWhenPartsBuilt(beginBuild()); }

// Everything that reads or books the stored values of the cave's end, and the listeners.
bool CaveEndScene::initHead() {
    if (!engine::Scene::init()) return false;
    setName("CaveEndScene");
    GameManager* manager = GameManager::getInstance();
    // 1 is a win and 2 a defeat; won and lost test this copy, so later changes of the stored value
    // do not alter the scene.
    outcome = savedata.getgameovercnt();
    cave = savedata.getrealtempvalue7();
    sweepResult = savedata.getsendvalue1() == CaveRules::kSweepContent;
    // The automatic sweep carries over from the previous result through the stored switch, but
    // only into a result that is itself a sweep.
    autoSweep = savedata.getserversotangonoff() == 1 && sweepResult ? 1 : 0;
    // The scene itself is moved right by the window offset, so a popup that should cover the
    // window has to be added at minus that offset.
    setPosition(at(static_cast<float>(manager->winWidthOffset), manager->getWindowCenterOffset().y - 360.f));
    tipShift = manager->language == 8 ? 0 : -200;

    // Counts each cave result built, won or lost, battle or sweep. The saturating sum keeps a full
    // counter from wrapping to a negative number.
    const int quest = Saturate::add(savedata.getquestvalue(kCavesQuest), 1);
    savedata.setquestvalue(kCavesQuest, quest);
    // At least 5, not exactly 5: the red mark is raised again by later runs for as long as the
    // quest's flag for today is still 0.
    if (quest >= kQuestDone && savedata.getquesttodayonoff(kCavesQuest) == 0) savedata.setnewredonoff(kQuestMenu, 1);

    sound.StopBackground();
    // Has to come before the layout, which takes its number of cards and their amounts from here.
    if (won()) countBoxes();

    autoRepeatTicks = 0;
    // The switch is turned off before it is read below, so a repeat entry never starts without the
    // tickets for it.
    if (savedata.getmyticketvalue() < CaveRules::kTickets) savedata.setautoreonoff(0);
    // Any run of the repeat counter starts from 1; 0 means no repeat entry is under way.
    if (savedata.getautoreonoff() == 1) autoRepeatTicks = 1;

    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    return true;
}

// The layout, a part a frame once the head is made.
bool CaveEndScene::buildPart() {
    // The counter moves on before the part is made, so each call makes the next part and calls
    // after the last one do nothing but answer false.
    switch (partsMade++) {
        case 0:
            frame.buildTips(this, tipShift, lost());
            buildLayout();
            if (won()) sound.winsound();
            else sound.losesound();
            return true;
        case 1:
            // Without a win there are no cards to deal, so the scene goes straight to its finished
            // state, with the title at full size and its light already in place. The nodes touched
            // here were made in part 0.
            if (!won()) finish();
            if (!won()) {
                frame.titleScale = 1.f;
                cards.boxFrame->setVisible(false);
                frame.light->setVisible(true);
                frame.flash->setVisible(false);
                frame.titleImage->setPosition(at(640.f, 655.f));
                frame.light->setPosition(at(640.f, 655.f));
            }
            buildTicketText();
            // Started in the last part, so the frame step never meets a half-made scene.
            schedule(&CaveEndScene::scheduleFunction);

            if (sweepResult) {
                buildSweepControls();
                if (autoSweep == 1) scheduleOnce(&CaveEndScene::schReplayOnce, kAutoRevealDelay);
            }
            // Comes after the sweep controls on purpose: it cancels the reveal timer that may have
            // been set just above and updates the check mark made there.
            if (won() && !reportAccepted) refusedReport();
            return false;
        default:
            return false;
    }
}

// The boxes of the run and, while the periodic event granted goods, its card after them. The
// boxes go to the bag only when the result report was accepted (its verdict, 1 when the reply
// named none); a refused report books nothing and deals no card.
void CaveEndScene::countBoxes() {
    // Kept in a member because buildPart asks for it frames later. It starts as true, so a defeat,
    // which never comes here, does not count as refused.
    reportAccepted = savedata.getserverreturnvalue() == kReportAccepted;
    if (!reportAccepted) return;
    const int drawn = savedata.getcaveboxcnt();
    // A stored count below 0 becomes 0 and one above the card limit becomes that limit; the log
    // line tells when this happened.
    boxes = std::clamp(drawn, 0, ContentResultCards::kCards);
    if (boxes != drawn) engine::log("!!!! cave result of %d boxes: %d cards shown and booked", drawn, boxes);
    // A separate count, because the event card is shown but is not a box. With 3 boxes and an
    // event card, 4 cards are dealt and the bag gains 3.
    int count = boxes;
    eventCard = ResultCardRules::addEventCard(count, ContentResultCards::kCards);
    cards.boxCount = count;
    serverFunction();
}

// Sends nothing: it adds the boxes to the bag in the saved values and fills the card amounts. It
// must run once per result, since a second call would credit the boxes again.
void CaveEndScene::serverFunction() {
    if (cave >= 1 && cave <= CaveRules::kCaves) {
        const int slot = CaveRules::materialSlot(cave);
        savedata.setbagvalue(slot, Saturate::add(savedata.getbagvalue(slot), boxes));
    } else {
        engine::log("!!!! cave result for cave %d: no material to book", cave);
    }
    // Each dealt card stands for one piece and the slots beyond them for 0. This is done even for
    // an unknown cave, whose boxes are only logged.
    for (int i = 0; i < ContentResultCards::kCards; ++i) cardAmount[i] = i < cards.boxCount ? 1 : 0;
}

void CaveEndScene::refusedReport() {
    const int verdict = savedata.getserverreturnvalue();
    engine::log("!!!! cave result refused (%d): nothing booked", verdict);
    // Nothing runs on by itself after a report the server did not take.
    stopRunningOn();
    // stopRunningOn clears the running counter but not this stored switch, which would start the
    // repeat again in the next result.
    savedata.setautoreonoff(0);
    cards.boxFrame->setVisible(false);
    finish();
    showAlarm(verdict == kRefused ? 191 : 70);
}

void CaveEndScene::buildLayout() {
    addSprite(this, "MainScene/cavescene.png", 640.f, 0.f, -1, at(0.5f, 0.f));
    GameManager::getInstance()->blackSpriteCreate(this, 150);

    ContentResultFrame::Title title;
    title.picture = won() ? "charcavewin.png" : "charcavelose.png";
    title.textKey = won() ? "globalstr1221" : "globalstr1220";
    title.light = won() ? "Popup/winlight.png" : "Popup/loselight.png";
    frame.buildTitle(this, title);

    const int shown = won() ? cards.boxCount : 0;
    // The dressing callback reads cardAmount, which initHead has already filled through
    // countBoxes.
    cards.build(this, shown, ResultCardNodes::Look{}, [this](int slot) { dressCard(slot); });
    addSprite(this, "Popup/gachasun.png", 640.f, 114.f, 1);
    buildButtons();
    frame.buildFlash(this);
}

void CaveEndScene::dressCard(int i) {
    ResultCardNodes& card = cards.card[i];
    card.face->setTexture(CaveRules::materialPicture(cave));
    card.face->setAnchorPoint(at(0.f, 0.f));
    card.face->setPosition(at(0.f, 0.f));
    // The label made by the card builder is initialised anew with its text, so the shadow has to
    // be put on afterwards.
    card.name->initWithTTF(textOf(CaveRules::materialKey(cave)), font(), 18.f);
    shadow(card.name);
    card.amount->initWithTTF(plus(cardAmount[i]), "fonts/nanum.otf", 18.f);
}

// The third button sweeps again after a sweep and opens the hub after a battle, so its picture and
// text differ. All three are made hidden, whatever the outcome.
void CaveEndScene::buildButtons() {
    closeButton = ContentResultFrame::labelledButton(this, "Button/closebutton.png", "globalstr1130", 414.f, 18.f,
                                                     closeLabel);
    thirdButton = ContentResultFrame::labelledButton(
        this, sweepResult ? "Button/sotangbutton.png" : "Button/allcheckbutton.png",
        sweepResult ? "globalstr1151" : "globalstr457", 664.f, 18.f, thirdLabel);
    ResultCardRules::fitLabel(thirdLabel, textOf(sweepResult ? "globalstr1151" : "globalstr457"), font(), 26.f,
                              190.f);
    openAllButton = ContentResultFrame::labelledButton(this, "Button/allcheckbutton.png", "globalstr1120",
                                                       sweepResult ? 549.f : 539.f, 18.f, openAllLabel);
    for (engine::Sprite* button : {closeButton, thirdButton, openAllButton}) button->setVisible(false);
}

// Needs buildButtons to have run, since it puts the ticket count on the third button and refits
// all three labels.
void CaveEndScene::buildSweepControls() {
    checkbox = addSprite(this, "Button/checkbox.png", 916.f, 41.f, 1, at(0.f, 0.f));
    checkbox->setVisible(false);
    engine::Label* boxText = engine::Label::createWithTTF(textOf("globalstr1662"), font(), 25.f);
    shadow(boxText);
    boxText->setAnchorPoint(at(0.f, 0.5f));
    boxText->setPosition(at(70.f, 22.f));
    checkbox->addChild(boxText, 1);
    // A child of the scene and not of the checkbox, so hiding one does not hide the other; its
    // visibility follows autoSweep.
    checkMark = addSprite(this, "Button/checkImg.png", 914.f, 48.f, 1, at(0.f, 0.f));
    showCheckMark();

    // Leaves its result in textBuffer, which the next line must use before another number is
    // formatted.
    numbercommaFunction(savedata.getmysotangvalue());
    sweepTicketLabel = engine::Label::createWithTTF(textBuffer, "fonts/nanum.otf", 26.f);
    shadow(sweepTicketLabel);
    sweepTicketLabel->setPosition(at(142.f, 22.f));
    thirdButton->addChild(sweepTicketLabel, 1);

    // A width limit of a million means these two texts are in effect never shrunk. The third gets
    // only 90, as it shares its button with the ticket count below it.
    ResultCardRules::fitLabel(openAllLabel, textOf("globalstr1120"), font(), 26.f, 1.0e6f);
    ResultCardRules::fitLabel(closeLabel, textOf("globalstr1130"), font(), 26.f, 1.0e6f);
    ResultCardRules::fitLabel(thirdLabel, textOf("globalstr1151"), font(), 24.f, 90.f);
    thirdLabel->setPosition(at(142.f, 53.f));
    for (engine::Label* label : {openAllLabel, closeLabel, thirdLabel}) shadow(label);
}

void CaveEndScene::buildTicketText() {
    engine::Sprite* box = addSprite(this, "Popup/ticketvalue.png", 20.f, 700.f, 99, at(0.f, 1.f));
    numbercommaFunction(std::max(savedata.getmyticketvalue(), 0));
    char text[48];
    // The right-hand number is the main level plus 4, at most 99: level 10 shows 14, and level 95
    // or higher shows 99. A negative ticket count is shown as 0.
    std::snprintf(text, sizeof text, "%s/%i", textBuffer.c_str(), std::min(Saturate::add(savedata.getmainlv(), 4), 99));
    ticketLabel = engine::Label::createWithTTF(text, "fonts/nanum.otf", 27.f);
    shadow(ticketLabel);
    ticketLabel->setAnchorPoint(at(1.f, 0.5f));
    ticketLabel->setPosition(at(157.f, 32.f));
    box->addChild(ticketLabel, 102);
}

void CaveEndScene::numbercommaFunction(int value) { textBuffer = NumberComma::text(value); }

void CaveEndScene::showAlarm(int kind) {
    // The kind is stored first, so that it is there while the alarm popup is created.
    savedata.setalarmcnt(kind);
    if (AlarmPopup* alarm = AlarmPopup::create()) addPopup(alarm, 0.f, 99999);
}

// x is in the scene's own coordinates: 0 keeps the popup moved along with the scene, minus the
// window offset cancels that move.
void CaveEndScene::addPopup(engine::Node* popup, float x, int z) {
    popup->setAnchorPoint(at(0.f, 0.f));
    popup->setPosition(at(x, 0.f));
    addChild(popup, z);
}
