/*
 * Builds the nodes of an arena screen in eleven steps, so that the work can be spread over quiet
 * frames before the screen opens. makeAheadFor does one step a call on a picture kept in a static
 * slot for each kind of arena; take moves that picture out, finishes the first eight steps and
 * hands it over, its cards perhaps still unmade. The steps fill lists of nodes with their
 * z-orders, and plain pointers to the same nodes for later use. Language, window offset and town
 * are noted at the start, and a picture that no longer matches them is thrown away and begun
 * again.
 */
#include "pvp/ArenaScreenPicture.h"

#include "battle/ResultCardRules.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gear/GearItem.h"
#include "pvp/PureVsPopup.h"
#include "pvp/VsPopup.h"

namespace {

using engine::Vec2;

const engine::Color3B kCaptionText(235, 235, 235);
constexpr int kWorldTown = 1;

std::string text(const char* key) { return GameManager::getInstance()->getLanguageString(key); }
std::string languageFont() { return GameManager::getInstance()->getLanguageString3(); }

bool inWorldTown() { return GameManager::getInstance()->lobbyMode == kWorldTown; }

// One picture a kind of arena; a plain pointer for each, never freed at exit (dropAhead frees
// them while the engine still stands).
std::unique_ptr<ArenaScreenPicture>& ahead(const ArenaVariant& variant) {
    static std::unique_ptr<ArenaScreenPicture>* slots = new std::unique_ptr<ArenaScreenPicture>[2];
    // Kinds are told apart by address, not by content: callers must pass the kVariant object
    // itself. A copy of PureVsPopup::kVariant would land in slot 0, the one for VsPopup.
    return slots[&variant == &PureVsPopup::kVariant ? 1 : 0];
}

}  // namespace

// Makes no nodes, only notes what fits() compares later. The variant is kept by reference and must
// outlive the picture.
ArenaScreenPicture::ArenaScreenPicture(const ArenaVariant& variant) : arena(variant) {
    const GameManager* manager = GameManager::getInstance();
    windowOffset = manager->winWidthOffset;
    world = inWorldTown();
}

// Defined here because the header only forward-declares the texture type that framePictures holds.
ArenaScreenPicture::~ArenaScreenPicture() = default;

// One difference is enough to discard the whole picture, since captions, fonts and places were
// settled while its parts were made.
bool ArenaScreenPicture::fits() const {
    const GameManager* manager = GameManager::getInstance();
    return madeIn.current() && windowOffset == manager->winWidthOffset && world == inWorldTown();
}

// Needs the fighter and all small gear dressed once already, because it compares with the lists
// those steps filled; take and makeAheadFor call it only after that. The fighter is dressed anew
// when any of the eleven codes differs, the small slots one by one. If only the code at index 3
// changed, the fighter and myGear[3] are dressed and the other slots are left alone.
bool ArenaScreenPicture::dressAgainIn(const std::vector<int>& worn) {
    bool changed = false;
    if (fighterCodes != worn) {
        // Every piece the dress puts on is put on again: nothing of the old dress stays.
        fighterCodes = worn;
        GameManager::getInstance()->wearFunction(fighterCodes, frame.fighter);
        changed = true;
    }
    const std::vector<int> plus = plusLevels();
    for (int k = 0; k < MiniGearSlot::kShownSlots; ++k) {
        if (gearPlus[k] != plus[k]) {
            // A new level only swaps the picture of the badge that dressMyGear added; no second
            // badge is put on.
            myGear[k].badge->initWithFile(GearItem::ganghwaBadgePath(plus[k]));
            changed = true;
        }
        if (gearCodes[k] != worn[k]) {
            myGear[k].dress(k, worn[k]);
            changed = true;
        }
    }
    // Stored after the loop, which still needs the old lists to find what changed.
    gearCodes = worn;
    gearPlus = plus;
    return changed;
}

// Index k holds the code of gearing k + 1, and the same k is the slot number given to
// MiniGearSlot::dress. A fresh SaveData is used on every call.
std::vector<int> ArenaScreenPicture::wornCodes() {
    SaveData save;
    return {save.getwhatitemgearing1(), save.getwhatitemgearing2(),  save.getwhatitemgearing3(),
            save.getwhatitemgearing4(), save.getwhatitemgearing5(),  save.getwhatitemgearing6(),
            save.getwhatitemgearing7(), save.getwhatitemgearing8(),  save.getwhatitemgearing9(),
            save.getwhatitemgearing10(), save.getwhatitemgearing11()};
}

std::vector<int> ArenaScreenPicture::plusLevels() {
    SaveData save;
    std::vector<int> plus(MiniGearSlot::kShownSlots);
    for (int k = 0; k < MiniGearSlot::kShownSlots; ++k) plus[k] = save.getserverganghwa(k);
    return plus;
}

// Runs the step numbered madeParts. The order matters: the entry area measures the title and
// dressFighter dresses the fighter, both made by makeFrame, and dressMyGear(3) uses the lists read
// by dressMyGear(0).
bool ArenaScreenPicture::makeNext() {
    switch (madeParts) {
        case 0: loadFramePictures(); break;
        case 1: makeFrame(); break;
        case 2: makeMyCard(); break;
        case 3: makeMyNumbersAndCaptions(); break;
        case 4: makeEntryArea(); break;
        case 5: dressFighter(); break;
        case 6: dressMyGear(0); break;
        case 7: dressMyGear(3); break;
        default:
            if (madeParts >= kParts) return false;
            // Steps 8, 9 and 10 make cards 0, 1 and 2.
            makeCard(madeParts - kScreenParts);
            break;
    }
    ++madeParts;
    // Already false on the call that makes the last part, so false does not mean that this call
    // did nothing.
    return !isMade();
}

std::unique_ptr<ArenaScreenPicture> ArenaScreenPicture::take(const ArenaVariant& variant) {
    // Moving the picture out empties the slot, so the next makeAheadFor starts one for the
    // following screen.
    std::unique_ptr<ArenaScreenPicture> picture = std::move(ahead(variant));
    if (picture && !picture->fits()) picture.reset();
    if (!picture) picture = std::make_unique<ArenaScreenPicture>(variant);
    while (!picture->screenMade()) picture->makeNext();
    // Gear may have changed since the dressing steps ran; when it has not, this only compares.
    picture->dressAgainIn(wornCodes());
    return picture;
}

bool ArenaScreenPicture::makeAheadFor(const ArenaVariant& variant) {
    // A reference to the slot itself, so that the reset and the new picture below change what is
    // kept.
    std::unique_ptr<ArenaScreenPicture>& picture = ahead(variant);
    if (picture && !picture->fits()) picture.reset();
    if (!picture) picture = std::make_unique<ArenaScreenPicture>(variant);
    // A picture made before the player changed gear is dressed again here, on a quiet frame,
    // rather than on the frame its screen opens.
    if (picture->isMade()) return picture->dressAgainIn(wornCodes());
    // The result of makeNext is left unused: after the last part this still returns true, and the
    // next call compares the gear before it answers false.
    picture->makeNext();
    return true;
}

bool ArenaScreenPicture::makeAheadPart() {
    // The second arena gets its turn only when the first has nothing left to do, which keeps a
    // call to one piece of work. From empty slots, calls 1 to 11 make the first picture, 12 to 22
    // the second, and call 23 returns false if the gear stayed the same.
    return makeAheadFor(VsPopup::kVariant) || makeAheadFor(PureVsPopup::kVariant);
}

int ArenaScreenPicture::aheadParts(const ArenaVariant& variant) {
    return ahead(variant) ? ahead(variant)->madeParts : 0;
}

// The slot keeps ownership; the pointer is good only until the picture is taken, dropped or
// replaced.
const ArenaScreenPicture* ArenaScreenPicture::peekAhead(const ArenaVariant& variant) { return ahead(variant).get(); }

void ArenaScreenPicture::dropAhead() {
    ahead(VsPopup::kVariant).reset();
    ahead(PureVsPopup::kVariant).reset();
}

// ----- pieces -----------------------------------------------------------------------------------

engine::Sprite* ArenaScreenPicture::picture(const char* file, float x, float y, const Vec2& anchor) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(Vec2(x, y));
    return sprite;
}

engine::Label* ArenaScreenPicture::emptyLabel(float size, float x, float y, const Vec2& anchor) {
    engine::Label* label = engine::Label::createWithTTF("", languageFont(), size);
    label->setAnchorPoint(anchor);
    label->setPosition(Vec2(x, y));
    return label;
}

engine::Label* ArenaScreenPicture::caption(engine::Node* parent, int z, const std::string& words, float size,
                                           float width, float x, float y, const Vec2& anchor) {
    engine::Label* label = engine::Label::createWithTTF("", languageFont(), size);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    label->setColor(kCaptionText);
    // Without a parent the label stays loose, and z is unused; placeCaption calls it this way and
    // lists the label itself.
    if (parent) parent->addChild(label, z);
    // The label is created empty and gets its words here, fitted to the width. Anchor and position
    // are set afterwards, so they hold whatever the fitting did.
    ResultCardRules::fitLabel(label, words, languageFont(), size, width);
    label->setAnchorPoint(anchor);
    label->setPosition(Vec2(x, y));
    return label;
}

// Slots 0 to 4 stand in a row 63 apart, the last one a row higher at the right end, and each
// further opponent 180 lower. Opponent 1 has slot 2 at (821, 298) and slot 5 at (978, 361).
engine::Vec2 ArenaScreenPicture::opponentMiniPlace(int i, int j) {
    return Vec2(static_cast<float>(j < 5 ? 695 + 63 * j : 978), static_cast<float>((j < 5 ? 478 : 541) - 180 * i));
}

// The list entry holds a reference that keeps the node alive while it has no parent. The plain
// pointers in the class hold none and rely on this list or, later, on the scene.
void ArenaScreenPicture::place(std::vector<Placed>& list, engine::Node* node, int z) { list.push_back({node, z}); }

engine::Label* ArenaScreenPicture::placeCaption(std::vector<Placed>& list, int z, const std::string& words, float size,
                                                float width, float x, float y, const Vec2& anchor) {
    engine::Label* label = caption(nullptr, z, words, size, width, x, y, anchor);
    place(list, label, z);
    return label;
}

// ----- the parts --------------------------------------------------------------------------------

// The frame's pictures read first, apart: the first time a process shows an arena they are
// new to the cache, and the frame would be too much for one quiet frame with them.
void ArenaScreenPicture::loadFramePictures() {
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    for (const char* file : {"MainScene/tempbackground.png", "Popup/scenecover.png", "Popup/popupblackcover.png",
                             "Ingame/shadow2.png", "Popup/vspopup.png", "Button/backbutton.png"}) {
        // Holding the textures keeps them loaded until the picture itself goes, so makeFrame finds
        // them ready.
        framePictures.emplace_back(textures.addImage(file));
    }
}

void ArenaScreenPicture::makeFrame() {
    FighterScreenFrame::Options options;
    options.title = text(world ? arena.worldTitle : arena.title);
    options.backdropCentred = arena.backdropCentred;
    // The frame hands over each node with its z-order, and the callback lists them ahead of
    // everything the later steps add.
    frame = FighterScreenFrame::build([this](engine::Node* node, int z) { place(screenParts, node, z); }, options);
}

void ArenaScreenPicture::makeMyCard() {
    // The pet slot stands at (40, 455).
    place(screenParts, picture("Gear/petminicover.png", 40.f, 455.f, Vec2(0.f, 0.f)), 1);
    for (int k = 0; k < MiniGearSlot::kShownSlots; ++k) {
        myGear[k] = MiniGearSlot::create("Gear/gearingframe2.png");
        // Five slots run from x 16 to 468 in steps of 113; the sixth stands just inside the pet
        // cover.
        myGear[k].frame->setPosition(k < 5 ? Vec2(16.f + 113.f * static_cast<float>(k), 150.f) : Vec2(46.f, 461.f));
        place(screenParts, myGear[k].frame, 2);
    }
    // Anchored at the right edge, so longer amounts grow to the left.
    goldLabel = emptyLabel(27.f, 995.f, 684.f, Vec2(1.f, 0.5f));
    place(screenParts, goldLabel, 11);
    diaLabel = emptyLabel(27.f, 1218.f, 684.f, Vec2(1.f, 0.5f));
    place(screenParts, diaLabel, 11);
    // Taken before the currency frame is listed, so seals inserted at this index come after the
    // diamond label and before that frame.
    sealsAt = screenParts.size();
    currencyFrame = picture("Popup/golddiaframe.png", 772.f, 653.f, Vec2(0.f, 0.f));
    place(screenParts, currencyFrame, 10);
}

void ArenaScreenPicture::makeMyNumbersAndCaptions() {
    myRankLabel = emptyLabel(24.f, 150.f, 100.f, Vec2(0.f, 0.5f));
    place(screenParts, myRankLabel, 12);
    myGearPowerLabel = emptyLabel(24.f, 453.f, 100.f, Vec2(0.f, 0.5f));
    place(screenParts, myGearPowerLabel, 15);
    // Language 0 has its own size for the second row, which each kind of arena sets.
    const bool english = madeIn.language == 0;
    mySkillPowerLabel = emptyLabel(english ? arena.secondRowEnglishSize : 24.f, 453.f, 51.f, Vec2(0.f, 0.5f));
    place(screenParts, mySkillPowerLabel, 15);
    myBestRankLabel = emptyLabel(24.f, 150.f, 51.f, Vec2(0.f, 0.5f));
    place(screenParts, myBestRankLabel, 15);

    placeCaption(screenParts, 3, text("globalstr1207"), 23.f, 110.f, 41.f, 100.f, Vec2(0.f, 0.5f));
    // The world town changes both the words and the width they are fitted to.
    placeCaption(screenParts, 3, text(world ? arena.worldCaption : "globalstr1375"), 23.f,
                 world ? arena.worldBestCaptionWidth : 110.f, 41.f, 51.f, Vec2(0.f, 0.5f));
    placeCaption(screenParts, 3, text("globalstr1373"), 23.f, 120.f, 321.f, 100.f, Vec2(0.f, 0.5f));
    placeCaption(screenParts, 3, text("globalstr1374"), 23.f, 120.f, 321.f, 51.f, Vec2(0.f, 0.5f));
    placeCaption(screenParts, 3, text("globalstr1251"), 25.f, 150.f, 685.f, 61.f);
}

void ArenaScreenPicture::makeEntryArea() {
    // Created without a picture; here it gets only its place and z-order.
    entryActionButton = engine::Sprite::create();
    entryActionButton->setPosition(Vec2(776.f, 23.f));
    place(screenParts, entryActionButton, 2);
    // The loop variable is a reference to the pointer, so the new labels end up in
    // actionCaptionLabels.
    for (engine::Label*& line : actionCaptionLabels) {
        line = engine::Label::createWithTTF("1", languageFont(), 24.f);
        line->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
        line->setColor(kCaptionText);
        place(screenParts, line, 3);
    }
    buyPriceLabel = emptyLabel(23.f, 1000.f, 60.f, Vec2(0.f, 0.5f));
    place(screenParts, buyPriceLabel, 3);
    cooldownLabel = emptyLabel(21.f, 1173.f, 75.f, Vec2(0.5f, 0.5f));
    place(screenParts, cooldownLabel, 3);
    entriesLabel = emptyLabel(21.f, 1173.f, 45.f, Vec2(0.5f, 0.5f));
    place(screenParts, entriesLabel, 3);
    miniPressCover = engine::Sprite::create("ButtonCover/minigearframecover.png");
    miniPressCover->setVisible(false);
    miniPressCover->setScale(0.54f);
    place(screenParts, miniPressCover, 10);
    // Stands behind the title whatever its length: a title 200 wide puts the button at x 363. This
    // is why makeFrame has to come first.
    helpButton = picture("Button/mulumbutton.png", frame.title->getContentSize().width + 163.f, 664.f, Vec2(0.f, 0.f));
    place(screenParts, helpButton, 10);
    buyCountLabel = emptyLabel(21.f, 885.f, 46.f, Vec2(0.5f, 0.5f));
    place(screenParts, buyCountLabel, 1);
    recordButton = picture("Button/attackrecordbutton.png", 588.f, 656.f, Vec2(0.f, 0.f));
    place(screenParts, recordButton, 10);
    // The caption and the new mark are children of the button, placed in its own coordinates, and
    // so stay out of screenParts; listed there too, they would be given a second parent.
    recordCaption = caption(recordButton, 3, text("globalstr1121"), 23.f, 130.f, 68.f, 28.f);
    recordNewMark = picture("MainScene/newred.png", 0.f, 47.f, Vec2(0.5f, 0.5f));
    recordNewMark->setScale(0.7f);
    recordButton->addChild(recordNewMark, 10);
    refreshWaitLabel = emptyLabel(0.f, 933.f, 60.f, Vec2(0.5f, 0.5f));
    place(screenParts, refreshWaitLabel, 12);
}

void ArenaScreenPicture::dressFighter() {
    // Read separately from the small gear's codes, because the player may change gear between two
    // steps. Each list records what its own pieces wear, and dressAgainIn evens out the
    // difference.
    fighterCodes = wornCodes();
    GameManager::getInstance()->wearFunction(fighterCodes, frame.fighter);
}

// Three slots a part: the first time a process shows their pictures they are new to the cache.
void ArenaScreenPicture::dressMyGear(int first) {
    // Only the first half reads the settings, so both halves show one and the same state; a change
    // in between is caught by dressAgainIn.
    if (first == 0) {
        gearCodes = wornCodes();
        gearPlus = plusLevels();
    }
    for (int k = first; k < first + 3; ++k) {
        // The badge must exist before dressAgainIn can change its picture.
        myGear[k].addBadge(gearPlus[k]);
        myGear[k].dress(k, gearCodes[k]);
    }
}

void ArenaScreenPicture::makeCard(int i) {
    Card& card = cards[i];
    // Cards stand 180 apart going down: the id frame of card 2 is at y 164.
    const float d = 180.f * static_cast<float>(i);
    card.idFrame = picture("Popup/idvalueframe.png", 606.f, 524.f - d, Vec2(0.f, 0.f));
    // The only node listed before the name; everything else goes to afterName, so that the screen
    // can add its name label in between.
    place(card.beforeName, card.idFrame, 2);
    card.levelLabel = engine::Label::createWithTTF("1", languageFont(), 24.f);
    card.levelLabel->setPosition(Vec2(708.f, 560.f - d));
    place(card.afterName, card.levelLabel, 5);
    card.levelFrame = picture("MainScene/lvframe.png", 684.f, 537.f - d, Vec2(0.f, 0.f));
    place(card.afterName, card.levelFrame, 4);
    card.rankLabel = engine::Label::createWithTTF("1", languageFont(), 18.f);
    card.rankLabel->setAnchorPoint(Vec2(0.f, 0.f));
    card.rankLabel->setPosition(Vec2(744.f, 548.f - d));
    place(card.afterName, card.rankLabel, 3);
    for (int j = 0; j < MiniGearSlot::kShownSlots; ++j) {
        card.gear[j] = MiniGearSlot::create("");
        card.gear[j].frame->setPosition(opponentMiniPlace(i, j));
        place(card.afterName, card.gear[j].frame, 5);
    }
    card.powerLabel = engine::Label::createWithTTF("1", languageFont(), 24.f);
    card.powerLabel->setPosition(Vec2(1150.f, 580.f - d));
    place(card.afterName, card.powerLabel, 3);
    // In the world town the label below shows a score instead of gear power, and the caption
    // changes with it.
    placeCaption(card.afterName, 3, text(world ? arena.worldCaption : "globalstr1373"), 23.f, 180.f, 1150.f, 615.f - d);
    placeCaption(card.afterName, 3, text("globalstr1376"), 25.f, 180.f, 1151.f, 516.f - d);
}
