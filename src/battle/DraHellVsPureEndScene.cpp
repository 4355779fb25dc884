// The arena and raid result: the frame every content shares (cards, buttons, title light, tick,
// touches, back key and exits).
#include "battle/DraHellVsPureEndScene.h"

#include <algorithm>

#include "battle/ResultCardRules.h"
#include "battle/ResultLinks.h"
#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/Saturate.h"
#include "core/TextFormat.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "net/GearResultHandoff.h"
#include "net/RequestHandoff.h"
#include "net/ServerLoadingPopup.h"
#include "net/ServerWait.h"
#include "ui/AlarmPopup.h"
#include "ui/BackKeyGuard.h"
#include "ui/ScreenRequests.h"

namespace {

// Request codes handed to ServerWait::start by startRequest and matched again in scheduleFunction
// to decide where the scene leads.
constexpr int kArenaRefresh = 56;
constexpr int kWorldArenaRefresh = 127;
constexpr int kUserLoad = 36;
// Compared with the server's return value, not with a request code: an arena refresh answered with
// it leads to the lobby or the guild hub instead of the arena.
constexpr int kNoArena = 11000;

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }
std::string textOf(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }
std::string font() { return GameManager::getInstance()->getLanguageString3(); }

void toOrigin(engine::Node* node) {
    node->setAnchorPoint(at(0.f, 0.f));
    node->setPosition(at(0.f, 0.f));
}

// Both halves matter: the code tells whose wait is running, and the counter must have reached the
// number of replies asked for, so a request waiting for two replies is not taken as answered after
// the first.
bool answered(const SaveData& savedata, int code) {
    return savedata.getwhatserverloading() == code && savedata.getnowloadingcnt() >= savedata.getfullloadingcnt();
}

}  // namespace

DraHellVsPureEndScene* DraHellVsPureEndScene::createScene() { return create(); }

DraHellVsPureEndScene::~DraHellVsPureEndScene() = default;

bool DraHellVsPureEndScene::init() {
    if (!initHead()) return false;
    // Calls buildPart until it answers false: three calls for most contents, five for the guild
    // duel (content 2).
    while (buildPart()) {
    }
    return true;
}

DraHellVsPureEndScene* DraHellVsPureEndScene::beginBuild() {
    // Runs initHead instead of init, so the layout is still to be made. The caller has to go on
    // with buildPart until it answers false; the tick is scheduled in the last part.
    return engine::createNodeWith<DraHellVsPureEndScene>([](DraHellVsPureEndScene* scene) { return scene->initHead(); });
}

// Everything that reads or books the stored values of the battle's end, and the listeners.
bool DraHellVsPureEndScene::initHead() {
    if (!engine::Scene::init()) return false;
    setName("DraHellVsPureEndScene");
    GameManager* manager = GameManager::getInstance();
    // The touch handlers subtract the same winWidthOffset from x, which keeps the hit areas in the
    // scene's own coordinates.
    setPosition(at(static_cast<float>(manager->winWidthOffset), manager->getWindowCenterOffset().y - 360.f));
    // Shifts the tip cover and the tip hit areas together: tipAt's column begins at x 140 with
    // -200 and at x 340 with 0.
    xShift = manager->language == 8 ? 0 : -200;
    // The three values are copied once and steer won(), lost(), arena() and crossServer() from
    // here on, so they must be set before the calls below.
    content = savedata.getwhatcontentcnt();
    outcome = savedata.getgameovercnt();
    lobbyMode = manager->lobbyMode;

    if (crossServer()) {
        // Row 11 belongs to the arena and row 12 to the pure arena; the first two entries of that
        // row are zeroed. Other contents get -1 and touch nothing.
        const int row = content == 1 ? 11 : content == 6 ? 12 : -1;
        if (row > 0) {
            savedata.setsendvspuregear(row, 0, 0);
            savedata.setsendvspuregear(row, 1, 0);
        }
    }
    raidStageNotice();
    sound.StopBackground();
    for (int i = 0; i < kSlots; ++i) cardLightAlpha[i] = 255;
    // Settles the card count, stars and item numbers, which buildFrame needs to lay out the cards,
    // so it has to run before the first buildPart.
    serverFunction();

    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    return true;
}

// The layout, a part a frame once the head is made.
bool DraHellVsPureEndScene::buildPart() {
    // The counter moves on with each call, and the answer tells whether another part follows. Stop
    // at the first false: for contents other than 2 the next number would be case 3, which draws
    // guild duel lines.
    switch (partsMade++) {
        case 0:
            buildFrame();
            return true;
        case 1:
            // The guild duel's panel, the heaviest, takes three frames: its cards, then its lines.
            if (content == 2) guildVersusCards();
            else contentPanel();
            return true;
        case 2:
            // The duel's five lines are split as 0 to 2 here and 3 to 4 in the next part; the
            // other contents are finished in this part.
            if (content == 2) {
                guildVersusLines(0, 3);
                return true;
            }
            closingPart();
            return false;
        case 3:
            guildVersusLines(3, kGuildVersusLines);
            return true;
        case 4:
            closingPart();
            return false;
        default:
            return false;
    }
}

void DraHellVsPureEndScene::closingPart() {
    closingSteps();
    // The tick starts last because scheduleFunction uses the title light, the flash, the labels
    // and the cards without testing whether they were made.
    schedule(&DraHellVsPureEndScene::scheduleFunction);
    crossServerPoints();
}

// A raid that reached a new stage says so once.
void DraHellVsPureEndScene::raidStageNotice() {
    GameManager* manager = GameManager::getInstance();
    if (manager->guildSelectIndex != 1006) return;
    // Resetting the marker is what keeps the notice from showing again at the next result.
    manager->guildSelectIndex = 0;
    std::string stage;
    // The names lie in two separate runs of keys: stages 1 to 5 use globalstr1555 to 1559, stages
    // 6 to 10 use 1818 to 1822. Another stage number leaves the name empty.
    if (manager->raidStage >= 1 && manager->raidStage <= 5) stage = textOf("globalstr" + std::to_string(1554 + manager->raidStage));
    if (manager->raidStage >= 6 && manager->raidStage <= 10) stage = textOf("globalstr" + std::to_string(1812 + manager->raidStage));
    // The battle's banners went with its scene.
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
    if (AlarmPopup* notice = AlarmPopup::create()) {
        notice->setNameLabel(TextFormat::fill(textOf("globalstr1564"), {stage}), engine::Color3B(255, 255, 255), 100);
        toOrigin(notice);
        addChild(notice, 99999);
    }
}

void DraHellVsPureEndScene::serverFunction() {
    GameManager* manager = GameManager::getInstance();
    // An arena battle gives cards even when lost; the other contents need a win. Otherwise
    // cardCount stays 0, apart from the guild duel below.
    if (won() || arena()) {
        int boxes = savedata.getdrahellboxcnt();
        goldCard = content == 3 && manager->raidGold >= 1;
        // The scene holds six cards; the gold card takes the last of them.
        const int room = goldCard ? kSlots - 1 : kSlots;
        // With 7 boxes and a gold card the room is 5: two boxes are dropped and logged, and
        // cardCount becomes 6.
        if (boxes > room) {
            engine::log("!!!! result of %d boxes: the last %d have no card", boxes, boxes - room);
            boxes = room;
        }
        // A negative stored count is treated as none, so a raid with gold still shows its single
        // gold card.
        cardCount = std::max(boxes, 0) + (goldCard ? 1 : 0);
    }
    // The guild duel has exactly one card, won or lost, whatever the box count says.
    if (content == 2) {
        cardCount = 1;
        goldCard = false;
    }
    for (int i = 0; i < cardCount; ++i) {
        int code = savedata.getbobcard(i);
        // A code outside the book (a stored value no reply reader would leave) shows no gear.
        if (code < 0 || code > GearResultHandoff::kLastCode) {
            engine::log("!!!! result card %d has code %d: shown as none", i, code);
            code = 0;
        }
        // Codes run in groups of five per star, and a multiple of 5 is the last item of its group.
        // Code 12 gives star 2 + 1 = 3 and item 2; code 15 gives star 3 and item 5; code 0 gives
        // star 0 and item 5.
        cardStar[i] = code / 5 + (code % 5 != 0 ? 1 : 0);
        cardItem[i] = code % 5 == 0 ? 5 : code % 5;
        // A slot without a gear code (the gold card's) has nothing to enter in the book.
        if (code < 1 || code > 35) continue;
        // The book counts from zero, so code 12 (star 3, item 2) is entry 2, 1. The marks for
        // something new are set only when the entry was still empty.
        if (savedata.getbooknewonoff(4, cardStar[i] - 1, cardItem[i] - 1) == 0) {
            savedata.setbooknewonoff(4, cardStar[i] - 1, cardItem[i] - 1, 1);
            savedata.setnewredonoff(1, 1);
            savedata.setmainvaluenew(9);
        }
    }
    if (won()) {
        // A cross-server fight is no fight of this server's arenas: their ranks stay.
        if (arena() && !crossServer()) {
            // The rank the server sent is taken over on a win; a lost arena battle leaves
            // rankValue at 0 here.
            const int rank = savedata.getsendvalue2();
            rankValue = rank;
            if (content == 1) {
                savedata.setvsnowrank(rank);
                // A smaller number is the better rank, so the best is replaced only by a lower
                // one.
                if (rank < savedata.getvsbest()) savedata.setvsbest(rank);
            } else {
                savedata.setpurenowrank(rank);
                if (rank < savedata.getpurebest()) savedata.setpurebest(rank);
            }
        }
        if (!crossServer()) {
            // This reads the stored ranks after the writes above, so a win that has just reached
            // rank 1 counts at once. It runs after a win in any content on this server.
            if (savedata.getvsnowrank() == 1) savedata.setquestvalue(11, 3);
            if (savedata.getpurenowrank() == 1) savedata.setquestvalue(16, 3);
        }
    }
    scoreValue = RequestHandoff::recordOf(savedata.getdrahellnowvalue());
    if (content == 3) {
        rankValue = savedata.getdrahellrank();
        // The stored best is raised before it is read back, so bestValue already includes this
        // battle when it set a new record.
        if (savedata.getraidbest() < static_cast<double>(scoreValue)) savedata.setraidbest(static_cast<double>(scoreValue));
        bestValue = RequestHandoff::recordOf(savedata.getraidbest());
    }
    if (content == 5) {
        rankValue = savedata.getdrahellrank();
        if (scoreValue > savedata.gethellbest()) savedata.sethellbest(Saturate::into(scoreValue));
        bestValue = savedata.gethellbest();
    }
    if (content == 8) {
        scoreValue = savedata.getserverTowerDamage();
        rankValue = savedata.getdrahellrank();
        char text[32];
        // The damage comes in two parts, the lower one holding eight digits. High 12 and low 345
        // give 1200000345; without the zero padding the text would read 12345.
        if (manager->guildDamageHigh > 0) std::snprintf(text, sizeof text, "%d%08d", manager->guildDamageHigh, manager->guildDamageLow);
        else std::snprintf(text, sizeof text, "%d", manager->guildDamageLow);
        towerDamageText = text;
    }
    // Since a higher number is a worse rank, this keeps the arena from showing a place below the
    // starting one: start 50 and new rank 60 give 50.
    if (arena() && rankValue > savedata.getstartvsrank()) rankValue = savedata.getstartvsrank();
    // Comes after the cap above, so a cross-server rank is shown as received. In the raid
    // worldScore is the best value beside this battle's score; in the other contents it is the
    // score itself.
    if (crossServer()) {
        rankValue = savedata.getdrahellrank();
        if (content == 3) {
            bestValue = manager->worldScore;
            scoreValue = RequestHandoff::recordOf(savedata.getdrahellnowvalue());
        } else {
            scoreValue = manager->worldScore;
        }
    }
    // From here on the stored value is the difference and no longer the starting rank: start 50
    // and rank 42 leave 8. A second run of this method would therefore compare against the wrong
    // number.
    savedata.setstartvsrank(Saturate::subtract(savedata.getstartvsrank(), rankValue));
}

void DraHellVsPureEndScene::whatnameFunction(int star, int item) {
    // Item numbers 1 to 5 fill the gap between two stars, so no two pieces share a key: star 3,
    // item 2 is itemname117, and star 4 begins at itemname121.
    itemName = textOf("itemname" + std::to_string(5 * star + item + 100));
    nameFontSize = 18;
}

void DraHellVsPureEndScene::buildFrame() {
    GameManager* manager = GameManager::getInstance();
    backdrop = engine::Sprite::create();
    // Cancels the horizontal offset given to the scene in initHead, so the backdrop starts at the
    // screen's left edge.
    backdrop->setPosition(at(static_cast<float>(-manager->winWidthOffset), 0.f));
    addChild(backdrop, -1);
    manager->blackSpriteCreate(this, 150);

    tipCover = engine::Sprite::create();
    tipCover->setAnchorPoint(at(0.f, 0.f));
    // Shares xShift with tipAt; a change to one position needs the same change to the other, or
    // the cover no longer lies over the tip that was touched.
    tipCover->setPosition(at(static_cast<float>(xShift) + 90.f, 80.f));
    tipCover->setVisible(false);
    addChild(tipCover, 100);

    titleSprite = engine::Sprite::create();
    titleSprite->setPosition(at(640.f, 635.f));
    addChild(titleSprite, 100);
    // These languages show the title as a label. The picture stays hidden, and the scaling in
    // closingSteps and winnameFunction skips it.
    if (ResultCardRules::textTitleLanguage(manager->language)) {
        titleSprite->setVisible(false);
        ensureTitleLabel();
    }
    titleLight = engine::Sprite::create();
    titleLight->setPosition(at(640.f, 635.f));
    addChild(titleLight, 1);

    for (int i = 0; i < cardCount; ++i) buildCard(i);
    // The faces are left to a queue that calls makeFace for a slot. The tick steps it, and
    // cardaniFunction and turnCard finish it before a face is needed. The captured pointer holds
    // because the queue is a member of this scene.
    faces.start(cardCount, [this](int slot) { makeFace(slot); });

    engine::Sprite* sun = engine::Sprite::create("Popup/gachasun.png");
    sun->setPosition(at(640.f, 114.f));
    addChild(sun, 1);
    closeButton = engine::Sprite::create("Button/closebutton.png");
    allCheckButton = engine::Sprite::create("Button/allcheckbutton.png");
    // Both buttons lie on the same spot and share one hit area, so at most one should be visible;
    // the phase decides which one a touch means.
    for (engine::Sprite* button : {closeButton, allCheckButton}) {
        button->setAnchorPoint(at(0.f, 0.f));
        button->setPosition(at(539.f, 18.f));
        button->setVisible(false);
        addChild(button, 1);
    }
    const engine::Color3B pale(235, 235, 235);
    allCheckLabel = engine::Label::createWithTTF(textOf("globalstr1120"), font(), 26.f);
    allCheckLabel->setPosition(at(101.f, 37.f));
    closeLabel = engine::Label::createWithTTF("", font(), 26.f);
    closeLabel->setPosition(at(101.f, 42.f));
    ResultCardRules::fitLabel(closeLabel, textOf("globalstr1130"), font(), 26.f, 190.f);
    for (auto [label, button] : {std::pair{allCheckLabel, allCheckButton}, std::pair{closeLabel, closeButton}}) {
        label->setColor(pale);
        label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
        button->addChild(label, 3);
    }

    // Lies above the cards, title and buttons and starts fully opaque; scheduleFunction then fades
    // it out, which reveals the finished layout.
    screenFlash = engine::Sprite::create("MainScene/light.png");
    screenFlash->setAnchorPoint(at(0.f, 0.f));
    screenFlash->setPosition(at(-300.f, 0.f));
    screenFlash->setScale(2.f);
    addChild(screenFlash, 999);

    // Values are anchored at their left edge and captions at their right, 10 units apart, so texts
    // of any length grow away from the gap between them.
    static constexpr float rows[3][2] = {{373.f, 191.f}, {933.f, 211.f}, {933.f, 171.f}};
    static constexpr float captions[3][2] = {{363.f, 191.f}, {923.f, 211.f}, {923.f, 171.f}};
    static const char* const captionKeys[3] = {"globalstr1322", "globalstr1210", "globalstr1252"};
    for (int i = 0; i < 3; ++i) {
        valueLabel[i] = engine::Label::createWithTTF("", "fonts/nanum.otf", 24.f);
        valueLabel[i]->setAnchorPoint(at(0.f, 0.5f));
        valueLabel[i]->setPosition(at(rows[i][0], rows[i][1]));
        // fadeAlpha is raised by cardaniFunction, which brings the values, captions and card backs
        // in together.
        valueLabel[i]->setOpacity(static_cast<uint8_t>(fadeAlpha));
        addChild(valueLabel[i], 2);
        captionLabel[i] = engine::Label::createWithTTF(textOf(captionKeys[i]), font(), 23.f);
        captionLabel[i]->setColor(pale);
        captionLabel[i]->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
        captionLabel[i]->setAnchorPoint(at(1.f, 0.5f));
        captionLabel[i]->setPosition(at(captions[i][0], captions[i][1]));
        addChild(captionLabel[i], 3);
    }
}

bool DraHellVsPureEndScene::goldAt(int i) const { return goldCard && i == cardCount - 1; }

// A cross-server fight may give crystals (categories 6 to 10) instead of gear.
bool DraHellVsPureEndScene::crystalAt(int i) {
    // Row 15 holds a category per card. The gold card is excluded first, so a category stored in
    // its slot cannot turn it into a crystal.
    const int category = savedata.getsendvspuregear(15, i);
    return !goldAt(i) && crossServer() && category >= 6 && category <= 10;
}

void DraHellVsPureEndScene::buildCard(int i) {
    float x;
    float y;
    // Up to five cards are centred on x 640, 200 apart: three stand at 440, 640 and 840. Six do
    // not fit one row, so five stand at 140 to 940 and the sixth below the first, at y 234.
    if (cardCount <= 5) {
        x = 640.f - 100.f * static_cast<float>(cardCount - 1) + 200.f * static_cast<float>(i);
        y = 380.f;
    } else {
        x = i < 5 ? 140.f + 200.f * static_cast<float>(i) : 140.f;
        y = i < 5 ? 454.f : 234.f;
    }
    // The hit rectangle is kept apart from the nodes; onTouchBegan adds half of 160 and 178 to the
    // touch to match it.
    cardRect[i] = ScrollRect{static_cast<int>(x), static_cast<int>(y), 160, 178};
    const bool gold = goldAt(i);
    const bool crystal = crystalAt(i);

    ResultCardNodes::Look look;
    look.back = crystal ? "Popup/cardbox.png" : "Popup/card1-4.png";
    look.cover = false;
    // Gear of three stars or more has a flash picture of its own; lower cards and the guild duel's
    // card share the plain one.
    look.flash = content != 2 && cardStar[i] >= 3 ? "Effect/gearlight" + std::to_string(cardStar[i]) + ".png"
                                                   : "Effect/gearlight.png";
    // Gold and crystal cards get no star picture, which is why makeFace tests card.star before
    // showing it.
    if (!gold && !crystal) look.star = "Gear/star" + std::to_string(cardStar[i]) + ".png";
    cards[i] = ResultCardNodes::buildShell(this, at(x, y), look);
    cards[i].back->setOpacity(static_cast<uint8_t>(fadeAlpha));
}

void DraHellVsPureEndScene::makeFace(int i) {
    const bool gold = goldAt(i);
    const bool crystal = crystalAt(i);
    ResultCardNodes& card = cards[i];
    // Comes first because the amount, face and name nodes are filled in right after it.
    card.fillFrame();
    card.amount->initWithTTF("", font(), 18.f);
    if (card.star) card.star->setVisible(true);
    card.face->setAnchorPoint(at(0.f, 1.f));
    card.face->setPosition(at(4.f, 170.f));
    if (gold) {
        card.face->setTexture("Popup/gamegold.png");
        card.name->initWithTTF(textOf("globalstr460"), font(), 18.f);
        card.amount->initWithTTF("+" + std::to_string(GameManager::getInstance()->raidGold), "fonts/nanum.otf", 18.f);
    } else if (crystal) {
        // Categories 6 to 10 become kinds 1 to 5. For such a card the stored card value goes to
        // getImagePath together with the kind and is not read as a gear code.
        const auto kind = static_cast<CRISTAL_KIND>(savedata.getsendvspuregear(15, i) - 5);
        const std::string path = CristalManager::getInstance()->getImagePath(kind, savedata.getbobcard(i));
        // Without a path the face is left without a picture, and the name is still set.
        if (!path.empty()) card.face->setTexture(path);
        ResultCardRules::fitLabel(card.name, CristalManager::getInstance()->getItemString(kind), font(), 18.f, 140.f);
    } else {
        // Leaves its result in itemName and nameFontSize, which all cards share, so the call has
        // to stand directly before their use.
        whatnameFunction(cardStar[i], cardItem[i]);
        ResultCardRules::fitLabel(card.name, itemName, font(), static_cast<float>(nameFontSize), 140.f);
        // The item comes before the star in the file name: star 3, item 2 is Item/4/2-3.png.
        card.face->setTexture("Item/4/" + std::to_string(cardItem[i]) + "-" + std::to_string(cardStar[i]) + ".png");
    }
}

void DraHellVsPureEndScene::closingSteps() {
    titleLight->setVisible(false);
    for (engine::Label* caption : captionLabel) caption->setOpacity(static_cast<uint8_t>(fadeAlpha));
    // The review popup is offered at a count of exactly 15, and no more once it has been declined
    // three times.
    if (savedata.getreviewcnt() == 15 && savedata.getreviewcanclecnt() < 3) {
        if (engine::Node* review = ResultLinks::reviewPopup()) {
            toOrigin(review);
            addChild(review, 99999);
        }
    }
    backdrop->setAnchorPoint(at(0.f, 0.f));
    if (!ResultCardRules::textTitleLanguage(GameManager::getInstance()->language)) titleSprite->setScale(titleScale);
}

// ----- The tick ---------------------------------------------------------------------------------

void DraHellVsPureEndScene::winnameFunction() {
    if (phase == 0) {
        // The title shrinks by 0.3 a tick and snaps to exactly 1 once it falls below, which makes
        // the equality test further down reliable. A start of 1 drops to 0.7, snaps back and opens
        // phase 1 on the first tick.
        titleScale -= 0.3f;
        if (titleScale < 1.f) {
            titleLight->setVisible(true);
            titleScale = 1.f;
            phase = 1;
        }
    }
    if (titleScale == 1.f) {
        ++titleLightAngle;
        titleLight->setRotation(static_cast<float>(titleLightAngle));
    }
    if (!ResultCardRules::textTitleLanguage(GameManager::getInstance()->language)) titleSprite->setScale(titleScale);
}

void DraHellVsPureEndScene::cardaniFunction() {
    if (phase != 1) return;
    const int before = fadeAlpha;
    fadeAlpha += 8;
    // Starting from 0, the steps of 8 reach 248, and the 32nd tick would make 256, which wraps to
    // 0 as a uint8_t. The cap at 255 prevents that and marks the end of the fade.
    if (before > 246) {
        fadeAlpha = 255;
        // The remaining faces are made now, before the cards are dealt and can be touched.
        faces.finish();
        if (content == 2 || cardCount == 0) {
            // Nothing to turn over: the close button comes up at once.
            phase = 5;
            closeButton->setVisible(true);
        } else {
            phase = 2;
            allCheckButton->setVisible(true);
        }
        for (int i = 0; i < cardCount; ++i) {
            // Switches on effectFunction, so a result without cards does not start it here.
            effectOn = 1;
            cards[i].deal();
            cardState[i] = 1;
        }
    }
    const auto alpha = static_cast<uint8_t>(fadeAlpha);
    // The label can be missing, so it is tested before use.
    if (rankChangeLabel && arena()) rankChangeLabel->setOpacity(alpha);
    for (int i = 0; i < 3; ++i) {
        captionLabel[i]->setOpacity(alpha);
        valueLabel[i]->setOpacity(alpha);
    }
    for (int i = 0; i < cardCount; ++i) cards[i].back->setOpacity(alpha);
}

void DraHellVsPureEndScene::effectFunction() {
    --flashAngle;
    // Both pulses are advanced once per tick, outside the loop, so the cards glow in step; only
    // the flash has a state per card.
    ResultCardRules::glowStep(glowAlpha, glowStage, glowHold);
    ResultCardRules::gearGlowStep(pulseAlpha, pulseStage, pulseHold);
    for (int i = 0; i < cardCount; ++i) {
        // turnCard sets mode 1 for cards of three stars or more. An opened card of lower rank
        // stays in mode 0 and keeps receiving the face-down frame.
        if (cardGlowMode[i] == 0) {
            cards[i].faceDownFrame(flashAngle, glowAlpha);
        } else {
            cards[i].glow->setOpacity(static_cast<uint8_t>(pulseAlpha));
        }
        ResultCardRules::flashStep(cardLightStage[i], cardLightHold[i], cardLightAlpha[i]);
        // Stage 0 means that no flash has been started, and the light's opacity is left alone;
        // turnCard sets stage 1.
        if (cardLightStage[i] != 0) cards[i].flash->setOpacity(static_cast<uint8_t>(cardLightAlpha[i]));
    }
}

void DraHellVsPureEndScene::scheduleFunction(float) {
    BackKeyGuard::countDown();
    // The title goes before the cards, so the tick that ends phase 0 already takes the first step
    // of the fade, and effectFunction runs in the same tick that deals the cards.
    winnameFunction();
    faces.step();
    cardaniFunction();
    if (effectOn == 1) effectFunction();
    if (screenFlashAlpha > 0) {
        // Fades from 255 to 0 in 26 ticks. The floor is needed because the last step would give
        // -5, which turns into 251 as a uint8_t.
        screenFlashAlpha = std::max(screenFlashAlpha - 10, 0);
        screenFlash->setOpacity(static_cast<uint8_t>(screenFlashAlpha));
    }
    ScreenRequests::retryWhenAsked(this);
    ScreenRequests::reloadWhenGivenUp(this);
    if (answered(savedata, kArenaRefresh) || answered(savedata, kWorldArenaRefresh)) {
        // The answer is polled on each tick, so the wait is cleared before leaving; left standing,
        // it could be taken up again while this scene still runs.
        ServerWait::clear();
        if (savedata.getserverreturnvalue() == kNoArena && arena()) {
            if (crossServer()) {
                ResultLinks::returnToGuildHub();
            } else {
                ResultLinks::replaceWithLobby();
            }
        } else if (arena()) {
            savedata.setbackmainsoundonoff(1);
            savedata.setvspurebackbuttononoff(0);
            sound.backmainsound();
            if (content == 1) {
                ResultLinks::openArena();
            } else {
                ResultLinks::openPureArena();
            }
        }
        // The refresh has been dealt with, so the account reload below is not looked at in this
        // tick.
        return;
    }
    if (answered(savedata, kUserLoad)) {
        ServerWait::clear();
        // Tower defence, the guild duel and cross-server battles go back to the guild hub, the
        // others to the lobby.
        if (content == 8 || content == 2 || crossServer()) {
            ResultLinks::returnToGuildHub();
        } else {
            ResultLinks::replaceWithLobby();
        }
    }
}

void DraHellVsPureEndScene::leaveTo(engine::Scene* scene) {
    // Without a target the current scene stays.
    if (scene) engine::Director::getInstance()->replaceScene(scene);
}

// ----- Touches, the back key and the exits ------------------------------------------------------

bool DraHellVsPureEndScene::inButtonArea(float x, float y) const { return x >= 519.f && x <= 761.f && y <= 100.f; }

// Answers a Button value, so the result can be stored in pressedButton and compared with it later.
// The three tips share one column 125 wide and are stacked from TIP1 at the top to TIP3 at the
// bottom.
int DraHellVsPureEndScene::tipAt(float x, float y) const {
    const float left = static_cast<float>(xShift) + 340.f;
    if (x < left || x > left + 125.f) return NONE;
    if (y >= 387.f && y <= 524.f) return TIP1;
    if (y >= 255.f && y <= 386.f) return TIP2;
    if (y >= 120.f && y <= 254.f) return TIP3;
    return NONE;
}

void DraHellVsPureEndScene::turnCard(int i) {
    // The face must be filled before the card shows it, so whatever the queue still holds is made
    // first.
    faces.finish();
    ResultCardNodes& card = cards[i];
    card.turn();
    // State 2 keeps the card from being turned again by a touch or by the all-check button.
    // Counting it in openedCardCount is left to the caller.
    cardState[i] = 2;
    cardLightStage[i] = 1;
    // Lower cards end here with the plain sound; from three stars on the gear glow is added.
    if (cardStar[i] <= 2) {
        sound.card2sound();
        return;
    }
    sound.card3sound();
    cardGlowMode[i] = 1;
    card.lightGear(cardStar[i]);
}

void DraHellVsPureEndScene::whiteButtons() {
    const engine::Color3B pale(235, 235, 235);
    allCheckButton->setColor(engine::Color3B::WHITE);
    closeButton->setColor(engine::Color3B::WHITE);
    allCheckLabel->setColor(pale);
    closeLabel->setColor(pale);
}

bool DraHellVsPureEndScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = touch->getLocation();
    const float x = point.x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    const float y = point.y;
    // 80 and 89 are half a card's size, so a touch at a card's position (640, 380) becomes (720,
    // 469), the middle of its 160 by 178 rectangle.
    touchRect = ScrollRect{static_cast<int>(x) + 80, static_cast<int>(y) + 89, 0, 0};
    const engine::Color3B grey(130, 130, 130);
    if ((won() && content != 2) || arena()) {
        for (int i = 0; i < cardCount; ++i) {
            // Only a face-down card reacts: state 0 is not dealt yet and state 2 is already open.
            if (cardState[i] != 1 || !collision(cardRect[i], touchRect)) continue;
            turnCard(i);
            ++openedCardCount;
        }
        // Turning the last card by hand has the same effect as the all-check button, which sets
        // phase 5 itself without raising openedCardCount.
        if (openedCardCount == cardCount) {
            allCheckButton->setVisible(false);
            closeButton->setVisible(true);
            phase = 5;
        }
        if (inButtonArea(x, y) && phase == 2) {
            allCheckButton->setColor(grey);
            allCheckLabel->setColor(grey);
            pressedButton = ALL_CHECK;
        }
    }
    // Tips belong to a lost battle outside the arenas; a lost arena battle shows its cards
    // instead.
    if (lost() && !arena()) {
        static const char* const covers[3] = {"ButtonCover/gameovertipcover1.png", "ButtonCover/gameovertipcover2.png",
                                              "ButtonCover/gameovertipcover3.png"};
        const int tip = tipAt(x, y);
        if (tip != NONE) {
            // TIP1 is 6, so tips 6 to 8 map to covers 0 to 2.
            tipCover->setTexture(covers[tip - TIP1]);
            tipCover->setAnchorPoint(at(0.f, 0.f));
            tipCover->setVisible(true);
            pressedButton = tip;
        }
    }
    // The area ends at y 100 and the tips begin at 120, so one touch cannot mean both. Phase 5
    // separates closing from all-check, which uses the same area in phase 2.
    if (inButtonArea(x, y) && phase >= 5) {
        closeButton->setColor(grey);
        closeLabel->setColor(grey);
        pressedButton = CLOSE;
    }
    return true;
}

void DraHellVsPureEndScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = touch->getLocation();
    const float x = point.x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    if (pressedButton == ALL_CHECK || pressedButton == CLOSE) {
        engine::Sprite* button = pressedButton == ALL_CHECK ? allCheckButton : closeButton;
        engine::Label* label = pressedButton == ALL_CHECK ? allCheckLabel : closeLabel;
        // pressedButton is kept when the finger leaves, so sliding back in marks the button again;
        // the release decides.
        const bool in = inButtonArea(x, point.y);
        button->setColor(in ? engine::Color3B(130, 130, 130) : engine::Color3B::WHITE);
        label->setColor(in ? engine::Color3B(130, 130, 130) : engine::Color3B(235, 235, 235));
    } else if (pressedButton >= TIP1 && pressedButton <= TIP3) {
        tipCover->setVisible(tipAt(x, point.y) == pressedButton);
    }
}

void DraHellVsPureEndScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = touch->getLocation();
    const float x = point.x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    whiteButtons();
    // The press is copied and cleared before anything is started, so no later step finds it still
    // set.
    const int button = pressedButton;
    pressedButton = NONE;
    const bool inArea = button == ALL_CHECK || button == CLOSE ? inButtonArea(x, point.y) : tipAt(x, point.y) == button;
    // NONE needs its own test: a release away from the tips makes tipAt answer NONE as well, and
    // the comparison above would be true.
    if (button == NONE || !inArea) return;
    sound.normalbuttonsound();
    switch (button) {
        case ALL_CHECK:
            phase = 5;
            allCheckButton->setVisible(false);
            closeButton->setVisible(true);
            // Cards already opened by hand are in state 2 and are left out, so they do not flash
            // or sound twice.
            for (int i = 0; i < cardCount; ++i)
                if (cardState[i] == 1) turnCard(i);
            break;
        case CLOSE: closeExit(false); break;
        case TIP1:
            savedata.setbackmainsoundonoff(1);
            sound.backmainsound();
            savedata.setgearbackbuttononoff(1);
            ResultLinks::openGearScreen();
            break;
        case TIP2:
            // Stores which way the player goes on, then waits for the account reload; the scene
            // changes once scheduleFunction sees the answer. TIP3 stores 2 and changes the scene
            // directly.
            savedata.setgameovermovecnt(1);
            startRequest(kUserLoad, 1);
            break;
        case TIP3:
            savedata.setbackmainsoundonoff(1);
            sound.backmainsound();
            savedata.setgameovermovecnt(2);
            leaveTo(ResultLinks::gachaHall());
            break;
        default: break;
    }
}

void DraHellVsPureEndScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // The key works only when the close button would, from phase 5 on, and not while the stored
    // back-button count is other than 0.
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0 || phase < 5) return;
    sound.normalbuttonsound();
    closeExit(true);
}

// The arenas refresh their opponents (the cross-server one only from its close button), every
// other content reloads the account.
void DraHellVsPureEndScene::closeExit(bool backKey) {
    if (arena()) {
        // Records which arena the refresh is for: 1 for the arena, 2 for the pure arena.
        savedata.setvspuretouchcnt(content == 1 ? 1 : 2);
        if (crossServer() && !backKey) startRequest(kWorldArenaRefresh, 1);
        else startRequest(kArenaRefresh, 2);
        return;
    }
    startRequest(kUserLoad, 1);
}

void DraHellVsPureEndScene::startRequest(int code, int replies) {
    // The code and the number of replies are set before the popup is made. Nothing waits here:
    // scheduleFunction polls for the answer and leaves the scene.
    ServerWait::start(code, replies);
    if (ServerLoadingPopup* runner = ServerLoadingPopup::create()) {
        toOrigin(runner);
        // Placed above the notices at 99999 and the screen flash at 999.
        addChild(runner, 100000);
    }
}
