/*
 * Builds the town's scenery in nine steps and keeps at most one picture waiting in a slot shared
 * by the whole process. makeAheadPart runs one step a call on the waiting picture; take empties
 * the slot and runs whatever steps are left. The order of the steps matters: the first creates the
 * layer the others add to, and the red dots and animations hang on plates, labels and sprites the
 * content steps made. Both ways into the slot drop a picture whose language no longer fits, since
 * the names on its plates are already drawn.
 */
#include "lobby/TownPicture.h"

#include <vector>

#include "battle/LabelFit.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "lobby/MainScene.h"
#include "lobby/TownContent.h"
#include "skeleton/SkeletonAnimation.h"

using engine::Color3B;
using engine::Color4B;
using engine::Vec2;

namespace {

// The tint that contents and most of their animations start with, until the town that takes the
// picture recolours them.
const Color3B kGrey(105, 105, 105);
const Color4B kBlack(0, 0, 0, 255);
const Color4B kPlateText(235, 235, 235, 255);
constexpr float kContent8Scale = 0.8f;
const std::string kPlatePicture = "MainScene/contentsname.png";

// The contents' pictures (four show their shadow picture) and the frames of the two animated
// contents, written once.
const std::string& contentPicture(int n) {
    // The shadow pictures are numbered one below their content: content 2 shows conshadow1.png and
    // content 6 conshadow5.png, while content 1 shows contens1.png.
    static const std::vector<std::string> pictures = [] {
        std::vector<std::string> names;
        for (int k = 1; k <= TownPicture::kContents; ++k) {
            const bool shadow = k == 2 || k == 4 || k == 5 || k == 6;
            names.push_back(shadow ? "MainScene/conshadow" + std::to_string(k - 1) + ".png"
                                   : "MainScene/contens" + std::to_string(k) + ".png");
        }
        return names;
    }();
    // n is not checked; callers pass 1 to kContents.
    return pictures[static_cast<std::size_t>(n - 1)];
}

std::vector<std::string> numberedFrom1(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int k = 1; k <= count; ++k) names.push_back(prefix + std::to_string(k) + ".png");
    return names;
}

// Frame n (from 1) of content 1's three or content 7's four.
const std::string& animationFrame(int content, int n) {
    static const std::vector<std::string> first = numberedFrom1("MainScene/contensani1-", 3);
    static const std::vector<std::string> seventh = numberedFrom1("MainScene/contensani7-", 4);
    // Any content other than 1 gets the frames of content 7. n is not checked: 1 to 3 for content
    // 1, 1 to 4 for content 7.
    return (content == 1 ? first : seventh)[static_cast<std::size_t>(n - 1)];
}

// Turns without end, a second per round of the action; the sign gives the direction, which is how
// a light and the picture before it turn against each other.
engine::Action* turning(float degreesPerSecond) {
    return engine::RepeatForever::create(engine::RotateBy::create(1.f, degreesPerSecond));
}

// One breath takes 1.4 seconds. ScaleTo sets absolute scales, so a scale given to the sprite
// before is just the starting point: light11b starts at 0.7 and then moves between 0.8 and 1.
engine::Action* breathing(float low) {
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.7f, low), engine::ScaleTo::create(0.7f, 1.f)));
}

// Anchored at the top left corner, so a y of 720 puts the picture's upper edge at the top of the
// street's height.
engine::Sprite* sceneBackground(const char* picture) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setAnchorPoint(Vec2(0.f, 1.f));
    return sprite;
}

// The slot itself is allocated and not deleted, so a picture still waiting when the process ends
// is not destroyed among the other statics.
std::unique_ptr<TownPicture>& ahead() {
    static std::unique_ptr<TownPicture>* slot = new std::unique_ptr<TownPicture>();
    return *slot;
}

}  // namespace

TownPicture::TownPicture() = default;

TownPicture::~TownPicture() = default;

bool TownPicture::fitsLanguage() const {
    return madeIn.current();
}

// Each step may use what earlier ones made: the dots need the labels of contents 2 and 7, the
// animations need the sprites of contents 1, 7 and 8. kParts has to match the number of cases, or
// isMade stops the making too early or not at all.
bool TownPicture::makeNext() {
    // In the order the town adds them, about the same work a part.
    switch (madeParts) {
        case 0: makeBackgrounds(); break;
        case 1: makeBuildings(0, 2); break;
        case 2: makeBuildings(3, 4); break;
        case 3: makeTower(); break;
        case 4: makeContents(1, 4); break;
        case 5: makeContents(5, 8); break;
        case 6: makeContents(9, 11); break;
        case 7: makeDotsCaveAndGate(); break;
        case 8: makeAnimations(); break;
        default: return false;
    }
    // Counted after the step, so the call that makes the ninth part already returns false, and
    // later calls end in the default case without making anything.
    ++madeParts;
    return !isMade();
}

// Calling it again after it returned false costs little, and it starts over by itself when the
// language has changed in between.
bool TownPicture::makeAheadPart() {
    std::unique_ptr<TownPicture>& picture = ahead();
    if (picture && !picture->fitsLanguage()) picture.reset();
    if (!picture) picture = std::make_unique<TownPicture>();
    if (picture->isMade()) return false;
    return picture->makeNext();
}

std::unique_ptr<TownPicture> TownPicture::take() {
    // The move leaves the slot empty, so the picture has one owner and the next makeAheadPart
    // starts a new one.
    std::unique_ptr<TownPicture> picture = std::move(ahead());
    if (picture && !picture->fitsLanguage()) picture.reset();
    if (!picture) picture = std::make_unique<TownPicture>();
    // A finished picture leaves the loop on the first call; an empty one runs all nine steps here,
    // in the caller's frame.
    while (picture->makeNext()) {
    }
    return picture;
}

// 0 means either that no picture waits or that the waiting one has no part yet.
int TownPicture::aheadParts() { return ahead() ? ahead()->madeParts : 0; }

void TownPicture::dropAhead() { ahead().reset(); }

// ----- the parts ------------------------------------------------------------------------------

void TownPicture::makeBackgrounds() {
    // The middle copy is mirrored, so at both joins like edges of the picture meet.
    const float skyX[3] = {0.f, 1340.f, 2680.f};
    for (int i = 0; i < 3; ++i) {
        sky[i] = sceneBackground("MainScene/backgroundsky.png");
        sky[i]->setPosition(skyX[i], 720.f);
        if (i == 1) sky[i]->setFlippedX(true);
    }
    mountain = sceneBackground("MainScene/backgroundmount.png");
    mountain->setPosition(0.f, 720.f);
    city = sceneBackground("MainScene/backgroundcity.png");
    city->setPosition(0.f, 720.f);

    // The sky, mountain and city are not added to this layer; the members hold them until the town
    // places them itself.
    layer = engine::Layer::create();
    layer->setContentSize(engine::Size(kWidth, kHeight));
    engine::Sprite* ground = engine::Sprite::create("MainScene/background.png");
    ground->setAnchorPoint(Vec2(0.f, 0.f));
    layer->addChild(ground, 0);
    engine::Sprite* back = engine::Sprite::create("MainScene/background4.png");
    back->setAnchorPoint(Vec2(0.f, 0.f));
    // At -4, with the ground at 0, there is room between the two pictures for what stands behind
    // the ground: contents 9 and 10, the cave and ani10.
    layer->addChild(back, -4);
}

// Makes the buildings first to last of 0 to 4. The first four stand at a content's corner plus an
// offset: the mirror at 1151 + 115, 221 + 17, which is 1266, 238. The numbers here are not content
// numbers.
void TownPicture::makeBuildings(int first, int last) {
    for (int b = first; b <= last; ++b) {
        switch (b) {
            case 0: mirrorSpine = makeBuilding("MainScene/mirror", TownContent::of(5).corner(115.f, 17.f), "idle", 0.88f, 2, true); break;
            case 1: sixSpine = makeBuilding("MainScene/6", TownContent::of(2).corner(143.f, 31.f), "idle", 0.77f, 2, false); break;
            case 2: trainingSpine = makeBuilding("MainScene/training", TownContent::of(3).corner(83.f, 0.f), "idle", 1.05f, 1, true); break;
            case 3: treasureSpine = makeBuilding("MainScene/treasurebox", TownContent::of(4).corner(120.f, 30.f), "idle", 0.85f, 2, true); break;
            // Reached with 4, the guild hall, which belongs to no content and therefore has its
            // own fixed place and plate.
            default: {
                guildSpine = makeBuilding("GuildScene/spine/1", Vec2(2150.f, 210.f), "1", 0.8f, 7, false);
                guildSpine->setTag(MainScene::kGuildHallTag);
                guildPlate = engine::Sprite::create(kPlatePicture);
                guildPlate->setAnchorPoint(Vec2(0.5f, 0.f));
                guildPlate->setPosition(0.f, -35.f);
                // The plate is a child of the hall and takes on its 0.8 as well, so it shows at
                // 0.88 of its size.
                guildPlate->setScale(1.1f);
                guildSpine->addChild(guildPlate);
                makePlateLabel(guildPlate, "globalstr655", 24.f);
                break;
            }
        }
    }
}

void TownPicture::makeTower() {
    tower = engine::Sprite::create("MainScene/contens23.png");
    tower->setAnchorPoint(Vec2(0.f, 0.f));
    tower->setPosition(2300.f, 180.f);
    tower->setTag(MainScene::kTowerTag);
    layer->addChild(tower, 7);

    // Children are placed in the tower's own coordinates, from its lower left corner: half the
    // width centres them, and the plate's -35 puts its lower edge below the tower.
    const engine::Size size = tower->getContentSize();
    towerPlate = engine::Sprite::create(kPlatePicture);
    towerPlate->setAnchorPoint(Vec2(0.5f, 0.f));
    towerPlate->setPosition(size.width / 2.f, -35.f);
    towerPlate->setScale(0.9f);
    // The same tag as the tower, so that plate and tower are found as one thing.
    towerPlate->setTag(MainScene::kTowerTag);
    tower->addChild(towerPlate);
    makePlateLabel(towerPlate, "globalstr1738", 24.f);

    towerLights[0] = engine::Sprite::create("MainScene/contens24.png");
    towerLights[0]->setPosition(size.width / 2.f, size.height / 2.f);
    tower->addChild(towerLights[0], 2, 1000);
    towerLights[1] = engine::Sprite::create("MainScene/contens25.png");
    towerLights[1]->setPosition(size.width / 2.f, size.height / 2.f);
    tower->addChild(towerLights[1], 2, 10000);
}

// Makes picture, plate and name for contents first to last, numbered from 1 and stored at n - 1.
void TownPicture::makeContents(int first, int last) {
    for (int n = first; n <= last; ++n) {
        engine::Sprite* picture = engine::Sprite::create(contentPicture(n));
        picture->setAnchorPoint(Vec2(0.f, 0.f));
        picture->setPosition(TownContent::of(n).corner());
        picture->setColor(kGrey);
        // Contents 9 and 10 lie behind the ground and in front of background4; the rest stand on
        // the ground.
        layer->addChild(picture, n == 9 || n == 10 ? -2 : 1);
        // Content 8 turns and breathes about its anchor, so it is anchored at its middle and moved
        // there from the corner: 1420 + 123, 155 + 115 gives 1543, 270.
        if (n == 8) {
            picture->setPosition(TownContent::of(8).corner(123.f, 115.f));
            picture->setAnchorPoint(Vec2(0.5f, 0.5f));
            picture->setScale(kContent8Scale);
        } else if (n == 11) {
            picture->setPosition(TownContent::of(11).corner(-10.f, -10.f));
            picture->setScale(0.8f);
        }
        contentSprites[n - 1] = picture;

        // With its picture: made here, the town does not set it on its entry frame.
        engine::Sprite* plate = engine::Sprite::create();
        plate->setTexture(kPlatePicture);
        // Only the plate of content 2 starts out visible.
        plate->setVisible(n == 2);
        layer->addChild(plate, 3);
        contentPlates[n - 1] = plate;
        contentLabels[n - 1] = makePlateLabel(plate, TownContent::of(n).nameKey, 20.f);
    }
}

void TownPicture::makeDotsCaveAndGate() {
    const float arenaLabel = contentLabels[1]->getContentSize().width;
    arenaNewDot = engine::Sprite::create("MainScene/newred.png");
    arenaNewDot->setScale(0.7f);
    // The name is centred on the plate, so a wider one reaches further left by half the extra
    // width and the dot moves with it: a label 96 wide puts the dot at 68 - 10 = 58. The gold
    // mine's formula below comes to the same rule, 106 minus half the label's width.
    arenaNewDot->setPosition(68.f - (arenaLabel - 76.f) / 2.f, 33.f);
    contentPlates[1]->addChild(arenaNewDot, 10);

    const float mineLabel = contentLabels[6]->getContentSize().width;
    goldMineNewDot = engine::Sprite::create("MainScene/newred.png");
    goldMineNewDot->setScale(0.7f);
    goldMineNewDot->setPosition(65.f - (mineLabel - 82.f) / 2.f, 33.f);
    contentPlates[6]->addChild(goldMineNewDot, 10);

    // At the same depth as the picture of content 9 but added later, so it is drawn over it.
    caveSpine = makeBuilding("MainScene/cave", TownContent::of(9).corner(120.f, 8.f), "animation", 1.f, -2, true);

    engine::Sprite* gateLight = engine::Sprite::create("MainScene/world/light.png");
    // Light and gate share one centre, 880 + 132, 415 + 80, and turn in opposite directions, the
    // light behind the gate.
    gateLight->setPosition(TownContent::of(6).corner(132.f, 80.f));
    layer->addChild(gateLight, 0);
    gateLight->runAction(turning(120.f));
    worldGate = engine::Sprite::create("MainScene/world/woldgate.png");
    worldGate->setColor(kGrey);
    worldGate->setPosition(TownContent::of(6).corner(132.f, 80.f));
    worldGate->setTag(MainScene::kWorldGateTag);
    layer->addChild(worldGate, 1);
    worldGate->runAction(turning(-120.f));
    worldGate->runAction(breathing(0.8f));
}

void TownPicture::makeAnimations() {
    // The frames are children of the content's picture and move with it. All start at opacity 0,
    // so none shows until its opacity is raised.
    for (int i = 0; i < 3; ++i) {
        ani1Frames[i] = engine::Sprite::create(animationFrame(1, i + 1));
        ani1Frames[i]->setAnchorPoint(Vec2(0.f, 0.f));
        ani1Frames[i]->setOpacity(0);
        ani1Frames[i]->setColor(kGrey);
        contentSprites[0]->addChild(ani1Frames[i], 3);
    }
    for (int i = 0; i < 4; ++i) {
        ani7Frames[i] = engine::Sprite::create(animationFrame(7, i + 1));
        ani7Frames[i]->setAnchorPoint(Vec2(0.f, 0.f));
        ani7Frames[i]->setOpacity(0);
        ani7Frames[i]->setColor(kGrey);
        contentSprites[6]->addChild(ani7Frames[i], 3);
    }
    light8 = engine::Sprite::create("MainScene/contens8light.png");
    light8->setPosition(TownContent::of(8).corner(123.f, 110.f));
    light8->setColor(kGrey);
    layer->addChild(light8, 0);
    light8->runAction(turning(120.f));
    // Turning and breathing can run together because one changes the rotation and the other the
    // scale.
    contentSprites[7]->runAction(turning(-120.f));
    contentSprites[7]->runAction(breathing(0.8f));

    ani10 = engine::Sprite::create("MainScene/contensani10.png");
    ani10->setAnchorPoint(Vec2(0.f, 0.f));
    ani10->setPosition(TownContent::of(10).corner());
    ani10->setColor(kGrey);
    ani10->setOpacity(0);
    // Between content 10's own picture at -2 and the ground at 0.
    layer->addChild(ani10, -1);

    light11 = engine::Sprite::create("MainScene/contens11light.png");
    light11->setPosition(TownContent::of(11).corner(95.f, 110.f));
    light11->setColor(kGrey);
    light11->setScale(0.8f);
    layer->addChild(light11, 0);
    light11->runAction(turning(90.f));
    light11b = engine::Sprite::create("MainScene/contens11light2.png");
    light11b->setPosition(TownContent::of(11).corner(100.f, 110.f));
    light11b->setColor(kGrey);
    light11b->setScale(0.7f);
    // Drawn above content 11's picture, while the other light turns behind it.
    layer->addChild(light11b, 10);
    light11b->runAction(breathing(0.8f));
}

// ----- helpers --------------------------------------------------------------------------------

skeleton::SkeletonAnimation* TownPicture::makeBuilding(const std::string& name, const Vec2& at,
                                                       const std::string& animation, float scale, int z, bool grey) {
    // name is a path without an ending; the skeleton and its atlas have to lie side by side under
    // it.
    skeleton::SkeletonAnimation* building =
        skeleton::SkeletonAnimation::createWithJsonFile(name + ".json", name + ".atlas", 1.f);
    building->setScale(scale);
    building->setPosition(at);
    if (grey) building->setColor(kGrey);
    // Loops on track 0, so the building keeps moving without further calls.
    building->setAnimation(0, animation, true);
    layer->addChild(building, z);
    return building;
}

// The plates fit the same texts on every town: a fit found before makes the label once, at its
// size.
engine::Label* TownPicture::makePlateLabel(engine::Sprite* plate, const std::string& key, float startSize) const {
    engine::Label* label = engine::Label::create();
    // The text is fitted to a width of 250, and x = 125 below is the middle of that width. The
    // font comes from madeIn, the same record fitsLanguage asks.
    LabelFit::fitToWidth(label, GameManager::getInstance()->getLanguageString(key), madeIn.font, startSize, 250.f);
    label->enableShadow(kBlack, engine::Size(2.f, -2.f));
    label->setTextColor(kPlateText);
    label->setPosition(125.f, 33.f);
    plate->addChild(label, 3);
    label->enableOutline(kBlack, 2);
    return label;
}
