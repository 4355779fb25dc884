// The illusion result: its creation, the end of the run, the rewards it applies and its layout.
#include "contents/IllusionEndScene.h"

#include <algorithm>

#include "battle/BATTLE_TYPE.h"
#include "battle/ResultCardRules.h"
#include "battle/ResultLinks.h"
#include "contents/IllusionRewardRules.h"
#include "core/CRISTAL_KIND.h"
#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/Saturate.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "gear/GearItem.h"
#include "net/IllusionEndReply.h"

namespace {

// The stored offers and choices are numbered from 1, so the clearing loop runs from 1 to 6.
constexpr int kSlots = 6;

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }
GameManager* gm() { return GameManager::getInstance(); }
std::string textOf(const std::string& key) { return gm()->getLanguageString(key); }
std::string font() { return gm()->getLanguageString3(); }

engine::Sprite* addSprite(engine::Node* parent, const std::string& file, float x, float y, int z,
                          engine::Vec2 anchor = engine::Vec2(0.5f, 0.5f)) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at(x, y));
    parent->addChild(sprite, z);
    return sprite;
}

}  // namespace

IllusionEndScene* IllusionEndScene::createScene() { return create(); }

IllusionEndScene::~IllusionEndScene() = default;

// Builds the whole scene in one call. buildPart() does its work inside the loop condition, which
// is why the body is empty.
bool IllusionEndScene::init() {
    if (!initHead()) return false;
    while (buildPart()) {
    }
    return true;
}

// Stops after the head, so the caller has to call buildPart() until it returns false. Until then
// there are no cards or buttons, and the tick is not scheduled.
IllusionEndScene* IllusionEndScene::beginBuild() {
    return engine::createNodeWith<IllusionEndScene>([](IllusionEndScene* scene) { return scene->initHead(); });
}

// Everything that reads or books the stored values of the trial's end, and the listeners.
bool IllusionEndScene::initHead() {
    if (!engine::Scene::init()) return false;
    setName("IllusionEndScene");
    GameManager* manager = gm();
    // Caps the stored count only when the last content was the illusion battle; rowsShown() clamps
    // its own copy whatever the content was.
    if (savedata.getwhatcontentcnt() == BATTLE_TYPE_ILLUSION && savedata.getboxeatcnt() >= ContentResultCards::kCards)
        savedata.setboxeatcnt(ContentResultCards::kCards);
    for (int k = 1; k <= kSlots; ++k) {
        savedata.setillusionRandomItem(0, k);
        savedata.setillusionSelectItem(0, k);
    }
    savedata.setillusionSelectStep(0);
    sound.StopBackground();
    setPosition(at(static_cast<float>(manager->winWidthOffset), manager->getWindowCenterOffset().y - 360.f));

    // The order matters from here: won() reads outcome, boxCount is set only for a win, and
    // serverFunction() loops over boxCount. Booking earlier would find no rows to apply.
    outcome = savedata.getgameovercnt();
    if (won()) {
        // rowsShown() uses up the reply's rows, so it is called once and its result kept in
        // boxCount, which every later loop over the rewards uses.
        cards.boxCount = rowsShown();
        cards.boxesLeft = cards.boxCount;
    }
    serverFunction();
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    return true;
}

// The layout, a part a frame once the head is made.
bool IllusionEndScene::buildPart() {
    // The counter moves on with each call: the first makes the nodes, the second sets the opening
    // state and starts the tick, and further calls change nothing. The second part works on nodes
    // of the first, so the two cannot be swapped.
    switch (partsMade++) {
        case 0:
            buildLayout();
            if (won()) sound.winsound();
            return true;
        case 1:
            // A lost battle has no title animation or deal to wait for. finish() puts it at phase
            // 5 at once, and the title and light are set directly to their resting place and size.
            if (!won()) {
                finish();
                frame.titleScale = 1.f;
                frame.titleImage->setScale(1.f);
                cards.boxFrame->setVisible(false);
                frame.light->setVisible(true);
                frame.flash->setVisible(false);
                frame.titleImage->setPosition(at(640.f, 655.f));
                frame.light->setPosition(at(640.f, 655.f));
            } else if (cards.boxCount == 0) {
                // Nothing to deal: the result stands done at once.
                finish();
                cards.boxFrame->setVisible(false);
            }
            whatitemFunction();
            // Scheduled last, so that the first tick finds the nodes built, the phase settled and
            // the materials booked.
            schedule(&IllusionEndScene::scheduleFunction);
            return false;
        default:
            return false;
    }
}

// The rows of this end that the scene deals and applies: those the end reply wrote on its
// success, at most the boxes counted. They are taken once: a later scene finds none.
int IllusionEndScene::rowsShown() const {
    const int boxes = std::clamp(savedata.getboxeatcnt(), 0, ContentResultCards::kCards);
    const int verdict = IllusionEndReply::verdict();
    const int written = IllusionEndReply::takeRows();
    // The smaller count wins: 5 boxes with 3 written rows deal 3 cards and log the difference,
    // while 2 boxes with 5 rows deal 2 and log nothing, since rows then equals boxes.
    const int rows = std::clamp(std::min(boxes, written), 0, ContentResultCards::kCards);
    if (rows != boxes)
        engine::log("!!!! illusion result of %d boxes: %d reward rows written (verdict %d), %d cards dealt", boxes,
                    written, verdict, rows);
    return rows;
}

// Sends no request, despite its name. It reads the reward rows into rewardType and cardAmount,
// adds gold to the balance at once, and sums the experience so that the level check runs once over
// the total. Materials are left to whatitemFunction().
void IllusionEndScene::serverFunction() {
    int64_t experience = 0;
    for (int i = 0; i < cards.boxCount; ++i) {
        rewardType[i] = savedata.getrecgameover(0, i);
        // Where the amount stands depends on the type: gold and material rows hold it in field 2,
        // the others in field 1. For a material, field 1 is the material's number, so reading it
        // as an amount would book the wrong quantity.
        const bool counted = rewardType[i] == IllusionRewardRules::GOLD || rewardType[i] == IllusionRewardRules::MATERIAL;
        cardAmount[i] = savedata.getrecgameover(counted ? 2 : 1, i);
        if (rewardType[i] == IllusionRewardRules::GOLD) {
            savedata.setmygoldvalue(Saturate::intoReal(savedata.getmygoldvalue() + cardAmount[i], 0.0, 1.0e15));
        } else if (rewardType[i] == IllusionRewardRules::EXPERIENCE) {
            experience = Saturate::wideAdd(experience, cardAmount[i]);
        }
    }
    if (experience < 1) return;
    const int xp = Saturate::add(savedata.getmainxp(), experience);
    const int need = valuedata.xpfullvalueFunction(savedata.getmainlv());
    // With 80 experience stored, 50 gained and 100 needed, the total of 130 passes the mark and 30
    // is stored. A need of zero or less counts as no mark, and the total is stored as it is.
    if (need > 0 && xp >= need) {
        // One level at most; the rest stays in the experience.
        savedata.setmainxp(xp - need);
        // The popup may be null; the remaining experience has been stored by then either way.
        if (engine::Node* popup = ResultLinks::levelUpPopup()) {
            popup->setAnchorPoint(at(0.f, 0.f));
            // Undoes the horizontal offset that initHead() gave the scene, so the popup starts at
            // x 0 of the scene's parent.
            popup->setPosition(at(static_cast<float>(-gm()->winWidthOffset), 0.f));
            addChild(popup, 99999);
        }
    } else {
        savedata.setmainxp(xp);
    }
}

void IllusionEndScene::buildLayout() {
    addSprite(this, "MainScene/illusionScene.png", 640.f, 0.f, -1, at(0.5f, 0.f));
    engine::ui::Button* dim = engine::ui::Button::create("Popup/popupblackcover.png");
    dim->setOpacity(180);
    dim->setScale(2.f);
    dim->setAnchorPoint(at(0.f, 0.f));
    dim->setPosition(at(-300.f, 0.f));
    addChild(dim, -1);
    frame.buildTips(this, gm()->language == 8 ? 0 : -200, !won());

    // A lost battle passes the title on with its default values; only a win names a picture, text
    // and light.
    ContentResultFrame::Title title;
    if (won()) {
        title.picture = "charillusion.png";
        title.textKey = "globalstr1679";
        title.light = "Popup/winlight.png";
    }
    frame.buildTitle(this, title);
    ResultCardNodes::Look look;
    look.star = "Gear/star1.png";
    // The cards get their contents through this callback, which reads rewardType and cardAmount.
    // Both must therefore be filled before a card is dressed, as initHead() does.
    cards.build(this, cards.boxCount, look, [this](int slot) { dressCard(slot); });
    addSprite(this, "Popup/gachasun.png", 640.f, 114.f, 1);
    // Both buttons are placed at the same spot, so at most one may be visible. Both start hidden:
    // the open-all button appears when the deal ends, and finish() swaps it for the close button.
    closeButton = ContentResultFrame::labelledButton(this, "Button/closebutton.png", "globalstr1130", 539.f, 18.f, closeLabel);
    openAllButton =
        ContentResultFrame::labelledButton(this, "Button/allcheckbutton.png", "globalstr1120", 539.f, 18.f, openAllLabel);
    closeButton->setVisible(false);
    openAllButton->setVisible(false);
    frame.buildFlash(this);
}

// Names are numbered in blocks of 35 per category and 5 per star, with all three arguments counted
// from 1. Category 2, star 3, item 4 gives 35 + 10 + 4, the key itemname49.
void IllusionEndScene::whatnameFunction(int category, int star, int item) {
    nameFontSize = 18;
    itemName = textOf("itemname" + std::to_string(35 * (category - 1) + 5 * (star - 1) + item));
}

// What the reward rows book comes at once; the cards show them once dressed (dressCard).
void IllusionEndScene::whatitemFunction() {
    for (int i = 0; i < cards.boxCount; ++i) {
        if (rewardType[i] == IllusionRewardRules::MATERIAL) {
            const int m = savedata.getrecgameover(1, i);
            // The number comes from the reply and becomes a bag index below, so an unknown one is
            // skipped. Its card is still dealt.
            if (!IllusionRewardRules::isMaterial(m)) {
                engine::log("!!!! illusion reward of material %d: no such material, nothing booked", m);
                continue;
            }
            // Materials count from 1 and bag slots from 0, so material 1 goes into slot 0.
            savedata.setbagvalue(m - 1, Saturate::add(savedata.getbagvalue(m - 1), cardAmount[i]));
        } else if (rewardType[i] == IllusionRewardRules::CRYSTAL) {
            const int c = savedata.getrecgameover(3, i);
            // Only logged here. dressCard() makes the same range check and leaves the card with
            // its experience look.
            if (c < 6 || c > 10) engine::log("!!!! illusion reward of crystal category %d: shown as experience", c);
        }
    }
}

// Every card is first dressed as experience with "+0", and the reward type then overrides what
// differs. A slot past boxCount or an unknown type thus still has a picture and a name.
void IllusionEndScene::dressCard(int i) {
    ResultCardNodes& card = cards.card[i];
    card.face->initWithFile("Popup/gamexp.png");
    card.face->setAnchorPoint(at(0.f, 0.f));
    card.face->setPosition(at(0.f, 0.f));
    card.name->initWithTTF(textOf("globalstr548"), font(), 18.f);
    card.name->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    card.amount->initWithTTF("+0", "fonts/nanum.otf", 18.f);
    if (i >= cards.boxCount) return;

    const int c = savedata.getrecgameover(3, i);
    const int k = savedata.getrecgameover(4, i);
    card.amount->initWithTTF("+" + std::to_string(cardAmount[i]), "fonts/nanum.otf", 18.f);
    card.face->setAnchorPoint(at(0.f, 0.f));
    switch (rewardType[i]) {
        case IllusionRewardRules::EXPERIENCE:
            card.face->initWithFile("Popup/gamexp.png");
            card.face->setAnchorPoint(at(0.f, 0.f));
            card.name->initWithTTF(textOf("globalstr548"), font(), 18.f);
            break;
        case IllusionRewardRules::MATERIAL: {
            const int m = savedata.getrecgameover(1, i);
            card.name->initWithTTF(textOf("material" + std::to_string(m)), font(), 18.f);
            // An unknown material gets its name looked up but keeps the experience picture, since
            // no file is asked for.
            if (!IllusionRewardRules::isMaterial(m)) break;
            card.face->initWithFile(IllusionRewardRules::materialPicture(m));
            card.face->setAnchorPoint(at(0.f, 0.f));
            break;
        }
        case IllusionRewardRules::GEAR: {
            // Five consecutive values of k share a star: 1 to 5 give star 1, and 13 gives 12 / 5 +
            // 1 = 3.
            const int star = (k - 1) / 5 + 1;
            const int item = GearItem::itemOf(k);
            // Category 5 takes its pictures from folder 8. The name below still uses the unchanged
            // category.
            const int folder = c == 5 ? 8 : c;
            card.face->initWithFile("Item/" + std::to_string(folder) + "/" + std::to_string(item) + "-" +
                                    std::to_string(star) + ".png");
            card.face->setAnchorPoint(at(0.f, 1.f));
            card.face->setPosition(at(4.f, 170.f));
            // Must run before fitLabel(), which reads the itemName set here. The size of 18 it
            // stores is then replaced by the one that fits a width of 140.
            whatnameFunction(c, star, item);
            nameFontSize = static_cast<int>(ResultCardRules::fitLabel(card.name, itemName, font(), 18.f, 140.f));
            card.star->initWithFile("Gear/star" + std::to_string(star) + ".png");
            card.star->setVisible(true);
            card.cover->setVisible(false);
            card.amount->setVisible(false);
            break;
        }
        case IllusionRewardRules::CRYSTAL:
            // Categories 6 to 10 become kinds 1 to 5 through c - 5; the check keeps other values
            // out of the cast.
            if (c < 6 || c > 10) break;
            CristalManager::getInstance()->setImageSprite(card.face, static_cast<CRISTAL_KIND>(c - 5), k, 0, true, 0,
                                                          false, true);
            card.face->setAnchorPoint(at(0.f, 1.f));
            card.face->setPosition(at(4.f, 170.f));
            card.name->setVisible(false);
            card.cover->setVisible(false);
            card.amount->setVisible(false);
            card.star->setVisible(false);
            break;
        case IllusionRewardRules::GOLD:
            card.face->initWithFile("Popup/gamegold.png");
            card.face->setAnchorPoint(at(0.f, 0.f));
            card.name->initWithTTF(textOf("globalstr460"), font(), 18.f);
            break;
        default: break;
    }
    // Set a second time because several cases initialise the name label again after the first
    // shadow was applied.
    card.name->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
}
