#include "guild/GuildStreetPicture.h"

#include "battle/LabelFit.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "guild/GuildScene.h"
#include "guild/GuildTownKit.h"
#include "skeleton/SkeletonAnimation.h"

using engine::Color3B;
using engine::Color4B;
using engine::Vec2;

namespace {

const Color3B kDim(190, 190, 190);
const Color3B kShade(105, 105, 105);
const Color4B kBlack(0, 0, 0, 255);
const Color4B kPlateText(235, 235, 235, 255);

// A World town caption: 24 points shrunk to the width, light with a shadow and an outline.
engine::Label* worldLabel(const std::string& key, float widest) {
    engine::Label* label = GuildTownKit::fittedLabel(GameManager::getInstance()->getLanguageString(key), 24.f, widest);
    label->setTextColor(kPlateText);
    label->enableShadow(kBlack, engine::Size(2.f, -2.f));
    label->enableOutline(kBlack, 2);
    return label;
}

int slotOf(int mode) { return mode == 1 ? 1 : mode == 3 ? 2 : 0; }

std::unique_ptr<GuildStreetPicture>& ahead(int mode) {
    static std::unique_ptr<GuildStreetPicture>* slots = new std::unique_ptr<GuildStreetPicture>[3];
    return slots[slotOf(mode)];
}

// The plate groups in the order the hub's dress steps show them.
constexpr GuildStreetPicture::Plates kGuildTownPlates[] = {GuildStreetPicture::kRankHallAndHouses,
                                                           GuildStreetPicture::kShopAndVersus};
constexpr GuildStreetPicture::Plates kWorldTownPlates[] = {
    GuildStreetPicture::kWorldGateAndArena, GuildStreetPicture::kWorldTempleAndGates,
    GuildStreetPicture::kRankHallAndHouses, GuildStreetPicture::kShopAndVersus};

}  // namespace

GuildStreetPicture::GuildStreetPicture(int townMode) : mode(townMode == 1 || townMode == 3 ? townMode : 0) {}

GuildStreetPicture::~GuildStreetPicture() = default;

bool GuildStreetPicture::fitsLanguage() const {
    return madeIn.current();
}

int GuildStreetPicture::streetParts() const { return mode == 1 ? 5 : 3; }

int GuildStreetPicture::partCount() const { return streetParts() + (mode == 1 ? 4 : 2); }

bool GuildStreetPicture::makeNext() {
    if (isMade()) return false;
    const int part = madeParts++;
    // In the order a hub made at once adds them, about the same work a part.
    switch (part) {
        case 0: makeBackgrounds(); break;
        case 1: makeGuildHalls(); break;
        case 2: makeShopAndVersusHalls(); break;
        default:
            if (mode == 1 && part == 3) {
                makeWorldGateArenaAndTower();
            } else if (mode == 1 && part == 4) {
                makeWorldTempleAndGates();
            } else {
                const int plate = part - streetParts();
                const Plates group = mode == 1 ? kWorldTownPlates[plate] : kGuildTownPlates[plate];
                // Made ahead they stand hidden until the hub shows them.
                if (!made[group]) {
                    makingAhead = true;
                    makePlates(group);
                    makingAhead = false;
                }
            }
            break;
    }
    return !isMade();
}

void GuildStreetPicture::showPlates(Plates group) {
    if (shown[group]) return;
    shown[group] = true;
    if (!made[group]) {
        makePlates(group);
    } else {
        for (engine::Node* plate : plates[group]) plate->setVisible(true);
    }
    if (group != kRankHallAndHouses) return;
    GameManager* manager = GameManager::getInstance();
    const std::string name = manager->topGuildMark >= 1 ? manager->topGuildId : manager->getLanguageString("globalstr646");
    LabelFit::fitToWidth(guildName, name, "fonts/nicknamefont.otf", 20.f, 124.f);
    guildName->enableOutline(Color4B(0, 0, 0, 130), 2);
    guildName->setPosition(0.f, 268.f);
}

std::unique_ptr<GuildStreetPicture> GuildStreetPicture::take(int mode) {
    std::unique_ptr<GuildStreetPicture> picture = std::move(ahead(mode));
    if (picture && !picture->fitsLanguage()) picture.reset();
    if (!picture) picture = std::make_unique<GuildStreetPicture>(mode);
    while (!picture->hasStreet()) picture->makeNext();
    return picture;
}

bool GuildStreetPicture::makeAheadFor(int mode) {
    const int next[2] = {mode == 0 ? 0 : mode == 1 ? 3 : 1, mode == 0 ? 1 : mode};
    for (const int town : next) {
        std::unique_ptr<GuildStreetPicture>& picture = ahead(town);
        if (picture && !picture->fitsLanguage()) picture.reset();
        if (!picture) picture = std::make_unique<GuildStreetPicture>(town);
        if (picture->isMade()) continue;
        picture->makeNext();
        return true;
    }
    return false;
}

int GuildStreetPicture::aheadParts(int mode) { return ahead(mode) ? ahead(mode)->madeParts : 0; }

void GuildStreetPicture::dropAhead() {
    for (const int mode : {0, 1, 3}) ahead(mode).reset();
}

// ----- the street -----------------------------------------------------------------------------

void GuildStreetPicture::makeBackgrounds() {
    layer = engine::Layer::create();
    background = engine::Sprite::create("GuildScene/guildbackground1.png");
    background->setAnchorPoint(Vec2(0.f, 0.f));
    layer->addChild(background, 0);
    const float secondX[2] = {0.f, 1332.f};
    for (int i = 0; i < 2; ++i) {
        backgroundCopies[i] = engine::Sprite::create("GuildScene/guildbackground2.png");
        backgroundCopies[i]->setAnchorPoint(Vec2(0.f, 0.f));
        backgroundCopies[i]->setPosition(secondX[i], 314.f);
        layer->addChild(backgroundCopies[i], -1);
    }
    farLayer = engine::Layer::create();
    layer->addChild(farLayer, -4);
    const float farX[3] = {50.f, 870.f, 1720.f};
    for (int i = 0; i < 3; ++i) {
        backLayerCopies[i] = engine::Sprite::create("GuildScene/guildbackground3.png");
        backLayerCopies[i]->setAnchorPoint(Vec2(0.f, 1.f));
        backLayerCopies[i]->setPosition(farX[i], 720.f);
        farLayer->addChild(backLayerCopies[i]);
    }
    nearLayer = engine::Layer::create();
    layer->addChild(nearLayer, -3);
    for (int i = 0; i < 2; ++i) {
        backLayerCopies[3 + i] = engine::Sprite::create("GuildScene/guildbackground4.png");
        backLayerCopies[3 + i]->setAnchorPoint(Vec2(0.f, 1.f));
        backLayerCopies[3 + i]->setPosition(1280.f * static_cast<float>(i), 720.f);
        nearLayer->addChild(backLayerCopies[3 + i]);
    }
    const float stripX[3] = {0.f, 1280.f, 2560.f};
    for (int i = 0; i < 3; ++i) {
        strips[i] = engine::Sprite::create("GuildScene/guildbackground5.png");
        strips[i]->setAnchorPoint(Vec2(0.f, 1.f));
        strips[i]->setPosition(stripX[i], 720.f);
        if (i == 1) strips[i]->setFlippedX(true);
    }
    if (mode != 1) return;
    // The World town: a dimmer, higher sky over the lobby's ground.
    for (engine::Sprite* copy : backgroundCopies) copy->setVisible(false);
    for (engine::Sprite* copy : backLayerCopies) {
        copy->setColor(kDim);
        copy->setPositionY(copy->getPositionY() + 150.f);
    }
    for (const engine::RefPtr<engine::Sprite>& strip : strips) strip->setColor(kDim);
    background->setTexture("MainScene/background2.png");
    background->setAnchorPoint(Vec2(0.f, 0.f));
    background->setPosition(0.f, 0.f);
    background->setColor(kDim);
}

engine::Node* GuildStreetPicture::makeBuilding(const std::string& name, const std::string& animation, const Vec2& at,
                                               float scale, int tag, int z) {
    skeleton::SkeletonAnimation* building =
        skeleton::SkeletonAnimation::createWithJsonFile(name + ".json", name + ".atlas", 1.f);
    building->setAnimation(0, animation, true);
    building->setPosition(at);
    building->setScale(scale);
    building->setTag(tag);
    layer->addChild(building, z);
    return building;
}

void GuildStreetPicture::makeGuildHalls() {
    const bool worldGuild = mode == 3;
    markHall = makeBuilding("GuildScene/spine/2", "2", Vec2(300.f, 220.f), 1.2f, GuildScene::kMarkHallTag, 7);
    markPlace = engine::Sprite::create();
    markPlace->setVisible(false);
    markHall->addChild(markPlace);
    infoHall = makeBuilding(worldGuild ? "GuildScene/spine/world/1" : "GuildScene/spine/1", "1", Vec2(650.f, 170.f),
                            1.f, GuildScene::kInfoHallTag, 7);
    towerHall = makeBuilding("GuildScene/spine/3", "3", Vec2(1000.f, 160.f), 0.95f, GuildScene::kTowerHallTag, 7);
}

void GuildStreetPicture::makeShopAndVersusHalls() {
    const bool worldGuild = mode == 3;
    engine::Sprite* shop = engine::Sprite::create(worldGuild ? "GuildScene/world/guildshop.png" : "GuildScene/guildshop.png");
    shop->setPosition(1380.f, 320.f);
    shop->setTag(GuildScene::kShopHallTag);
    shopHall = shop;
    shopLight = engine::Sprite::create("GuildScene/guildShopLight.png");
    shopLight->setPosition(160.f, 210.f);
    shopLight->setScale(1.2f);
    auto* fade = engine::FadeOut::create(1.2f);
    shopLight->runAction(engine::RepeatForever::create(engine::Sequence::create(fade, fade->reverse())));
    shop->addChild(shopLight, -1);
    layer->addChild(shop, 7);

    vsHall = makeBuilding(worldGuild ? "GuildScene/spine/6" : "GuildScene/spine/4", "idle", Vec2(2180.f, 190.f), 1.f,
                          GuildScene::kVsHallTag, 7);
    vsRankHall = makeBuilding(worldGuild ? "GuildScene/spine/7" : "GuildScene/spine/5", "idle", Vec2(1780.f, 190.f),
                              1.f, GuildScene::kVsRankHallTag, 8);
    if (mode == 1) {
        // The World town keeps the guild town's buildings, hidden.
        for (engine::Node* hall : {markHall, infoHall, towerHall, shopHall, vsHall, vsRankHall}) hall->setVisible(false);
    } else if (mode == 3) {
        markHall->setVisible(false);
        towerHall->setVisible(false);
        infoHall->setPosition(300.f, 100.f);
        vsRankHall->setPosition(750.f, 100.f);
        vsHall->setPosition(1150.f, 100.f);
        shopHall->setPosition(1550.f, 280.f);
    }
}

void GuildStreetPicture::makeWorldGateArenaAndTower() {
    engine::Sprite* gate = engine::Sprite::create("MainScene/world/woldgate.png");
    gate->setPosition(715.f, 481.f);
    gate->setTag(GuildScene::kWorldGateTag);
    gate->runAction(GuildTownKit::turning(-120.f));
    gate->runAction(GuildTownKit::pulsing(0.8f, 1.f));
    layer->addChild(gate, 3);
    engine::Sprite* gateLight = engine::Sprite::create("MainScene/world/light.png");
    gateLight->setPosition(715.f, 481.f);
    gateLight->runAction(GuildTownKit::turning(120.f));
    layer->addChild(gateLight, 2);
    worldGate = gate;

    arenaHall =
        makeBuilding("MainScene/world/spine/Arena", "idle", Vec2(229.f, 142.f), 0.77f, GuildScene::kArenaHallTag, 2);
    engine::Sprite* arenaShadow = engine::Sprite::create("MainScene/conshadow1.png");
    arenaShadow->setColor(kShade);
    arenaShadow->setPosition(86.f, 111.f);
    layer->addChild(arenaShadow, 1);

    worldTower = makeBuilding("MainScene/world/spine/world_tower", "3", Vec2(550.f, 10.f), 0.7f,
                              GuildScene::kWorldTowerTag, 1);
}

void GuildStreetPicture::makeWorldTempleAndGates() {
    templeHall = makeBuilding("MainScene/world/spine/temple_02", "animation", Vec2(939.f, 46.f), 1.f,
                              GuildScene::kTempleHallTag, 2);
    engine::Sprite* templeShadow = engine::Sprite::create("MainScene/conshadow1.png");
    templeShadow->setColor(kShade);
    templeShadow->setPosition(796.f, 111.f);
    layer->addChild(templeShadow, 1);

    engine::Sprite* raid = engine::Sprite::create("MainScene/worldraidgate.png");
    raid->setPosition(1246.f, 341.f);
    raid->setTag(GuildScene::kRaidGateTag);
    raid->runAction(GuildTownKit::turning(-120.f));
    raid->runAction(GuildTownKit::pulsing(0.8f, 1.f));
    layer->addChild(raid, 2);
    engine::Sprite* raidLight = engine::Sprite::create("MainScene/worldraidlight.png");
    raidLight->setColor(kShade);
    raidLight->setPosition(1246.f, 341.f);
    raidLight->runAction(GuildTownKit::turning(120.f));
    layer->addChild(raidLight, 1);
    raidGate = raid;

    // The road into the world-guild town, on the free ground at the street's right end.
    engine::Sprite* guildGate = engine::Sprite::create("MainScene/world/worldguildgate.png");
    guildGate->setPosition(1450.f, 230.f);
    guildGate->setTag(GuildScene::kWorldGuildGateTag);
    layer->addChild(guildGate, 2);
    worldGuildGate = guildGate;
}

// ----- the plates -----------------------------------------------------------------------------
// Still pictures and texts appended to each building's children (the World town's street plates
// are the only children of the street at their z-order), so they may come after the buildings
// without changing the draw order.

void GuildStreetPicture::keep(engine::Node* plate) {
    plates[making].push_back(plate);
    if (makingAhead) plate->setVisible(false);
}

void GuildStreetPicture::makePlates(Plates group) {
    making = group;
    made[group] = true;
    switch (group) {
        case kRankHallAndHouses: makeRankHallAndHouses(); break;
        case kShopAndVersus: makeShopAndVersusPlates(); break;
        case kWorldGateAndArena: makeWorldGateAndArenaPlates(); break;
        case kWorldTempleAndGates: makeWorldTempleAndGatesPlates(); break;
        default: break;
    }
}

void GuildStreetPicture::addPlate(engine::Node* building, const Vec2& at, float scale, const std::string& key) {
    engine::Sprite* plate = engine::Sprite::create("MainScene/contentsname.png");
    plate->setAnchorPoint(Vec2(0.5f, 0.f));
    plate->setPosition(at);
    plate->setScale(scale);
    building->addChild(plate);
    keep(plate);
    engine::Label* label = GuildTownKit::fittedLabel(GameManager::getInstance()->getLanguageString(key), 20.f, 250.f);
    label->enableShadow(kBlack, engine::Size(2.f, -2.f));
    label->setTextColor(kPlateText);
    label->setPosition(125.f, 33.f);
    label->enableOutline(kBlack, 2);
    plate->addChild(label, 3);
}

void GuildStreetPicture::addWorldPlate(const Vec2& at, const std::string& key) {
    engine::Sprite* plate = engine::Sprite::create("MainScene/contentsname.png");
    plate->setPosition(at);
    layer->addChild(plate, 4);
    keep(plate);
    engine::Label* label = worldLabel(key, 200.f);
    label->setPosition(plate->getContentSize().width / 2.f, plate->getContentSize().height / 2.f);
    plate->addChild(label);
}

void GuildStreetPicture::makeRankHallAndHouses() {
    GameManager* manager = GameManager::getInstance();
    engine::Label* caption = engine::Label::createWithTTF(manager->getLanguageString("globalstr674"),
                                                          manager->getLanguageString3(), 13.f);
    caption->enableOutline(Color4B(0, 0, 0, 130), 2);
    caption->setPosition(0.f, 290.f);
    markHall->addChild(caption);
    keep(caption);
    // The guild's name is written when the plates show.
    guildName = engine::Label::create();
    markHall->addChild(guildName);
    keep(guildName);
    engine::Sprite* shadow = engine::Sprite::create("MainScene/conshadow1.png");
    shadow->setAnchorPoint(Vec2(0.5f, 1.f));
    shadow->setScale(0.8f);
    shadow->setPosition(0.f, -50.f);
    markHall->addChild(shadow);
    keep(shadow);
    addPlate(markHall, Vec2(0.f, -50.f), 0.9f, "globalstr656");

    addPlate(infoHall, Vec2(0.f, -35.f), 1.1f, "globalstr655");
    addPlate(towerHall, Vec2(0.f, -17.f), 1.1f, "globalstr1184");
}

void GuildStreetPicture::makeShopAndVersusPlates() {
    engine::Sprite* shopShadow = engine::Sprite::create("MainScene/conshadow1.png");
    shopShadow->setAnchorPoint(Vec2(0.5f, 0.f));
    shopShadow->setScale(1.3f);
    shopShadow->setPosition(150.f, 30.f);
    shopHall->addChild(shopShadow, -2);
    keep(shopShadow);
    addPlate(shopHall, Vec2(165.f, 0.f), 1.1f, "globalstr1466");

    addPlate(vsHall, Vec2(0.f, -50.f), 1.1f, "globalstr1858");
    addPlate(vsRankHall, Vec2(0.f, -50.f), 1.1f, "globalstr1873");
}

void GuildStreetPicture::makeWorldGateAndArenaPlates() {
    addWorldPlate(Vec2(715.f, 381.f), "globalstr1992");

    engine::Label* arenaLabel = worldLabel("globalstr1968", 200.f);
    arenaLabel->setAnchorPoint(Vec2(0.5f, 1.f));
    arenaLabel->setPosition(0.f, 20.f);
    arenaLabel->setScale(1.3f);
    arenaHall->addChild(arenaLabel);
    keep(arenaLabel);

    // The tower stands at the street's foot: its plate stands above the screen's edge, whole.
    engine::Sprite* towerPlate = engine::Sprite::create("MainScene/contentsname.png");
    towerPlate->setPosition(0.f, 30.f);
    towerPlate->setScale(1.1f);
    worldTower->addChild(towerPlate);
    keep(towerPlate);
    engine::Label* towerLabel = worldLabel("globalstr1993", 250.f);
    towerLabel->setPosition(towerPlate->getContentSize().width / 2.f, towerPlate->getContentSize().height / 2.f);
    towerPlate->addChild(towerLabel);
}

void GuildStreetPicture::makeWorldTempleAndGatesPlates() {
    engine::Label* templeLabel = worldLabel("globalstr1969", 200.f);
    templeLabel->setAnchorPoint(Vec2(0.5f, 1.f));
    templeLabel->setPosition(0.f, 110.f);
    templeHall->addChild(templeLabel);
    keep(templeLabel);

    addWorldPlate(Vec2(1246.f, 241.f), "globalstr2063");
    addWorldPlate(Vec2(1450.f, 120.f), "globalstr2077");
}
