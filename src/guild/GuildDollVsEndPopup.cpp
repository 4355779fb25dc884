/*
 * Shows the figures of a finished doll battle over the hub and plays the matching sound. The
 * content comes in two parts, createFrame and then createBlocks, run back to back by createUI or
 * one per step by hiddenBuild when inSteps is set. The second part measures the sprites that the
 * first one stored in background and pointCover, so their order is fixed. The figures are read
 * from the GameManager singleton and the outcome from SaveData, and both the button and the back
 * key end in close.
 */
#include "guild/GuildDollVsEndPopup.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "guild/WorldWarKit.h"
#include "ui/PopupPlacement.h"

using engine::Color4B;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;
using engine::Vec2;

namespace {

const Color4B kYellow(255, 255, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kWhite(255, 255, 255, 255);

GameManager* manager() { return GameManager::getInstance(); }

// "<key's text> : <figure>" lines in plain decimal, joined by line breaks.
std::string block(const std::vector<std::pair<const char*, int64_t>>& lines) {
    // Two lines with figures 1500 and 90 give "<text> : 1500", a line break and "<text> : 90". The
    // break goes before every line but the first, so the text never ends in an empty line.
    std::string text;
    for (const auto& [key, figure] : lines) {
        if (!text.empty()) text += "\n";
        text += WorldWarKit::text(key) + " : " + std::to_string(figure);
    }
    return text;
}

// The middle of a node in its own coordinates, where its children are placed: a 200 x 80 node
// gives (100, 40). Scale is not taken into account, as the content size is the unscaled one.
Vec2 centreOf(const engine::Node* node) {
    return Vec2(node->getContentSize().width / 2.f, node->getContentSize().height / 2.f);
}

}  // namespace

GuildDollVsEndPopup* GuildDollVsEndPopup::create() { return engine::createNode<GuildDollVsEndPopup>(); }

GuildDollVsEndPopup* GuildDollVsEndPopup::openOn(engine::Node* hub) {
    return PopupPlacement::addTo<GuildDollVsEndPopup>(hub, Vec2(0.f, 0.f));
}

std::string GuildDollVsEndPopup::pointsText(int points) {
    // 15 gives "+15", 0 gives "0" and -3 gives "-3"; the minus sign comes from to_string itself.
    return points > 0 ? "+" + std::to_string(points) : std::to_string(points);
}

// init chooses its path by inSteps, so that flag has to be set before init runs; GuildHiddenBuild
// is a friend of the class and can reach it.
GuildDollVsEndPopup* GuildDollVsEndPopup::openInStepsOn(engine::Node* hub) {
    return GuildHiddenBuild::openInStepsOn<GuildDollVsEndPopup>(hub);
}

GuildDollVsEndPopup::~GuildDollVsEndPopup() = default;

bool GuildDollVsEndPopup::init() {
    if (!engine::Layer::init()) return false;
    LayerListeners::keys(this);
    if (inSteps) {
        playOutcome();
        // Its listener goes first, so that a touch while it is hidden makes it whole. It opens on
        // the frame after a hub's entry, and the frame after that makes the hub's chat window:
        // its parts come on the two frames after that one.
        hiddenBuild.start(this, {[] {},
                                 [this] {
                                     // The black sprite is added in the same step as the frame and
                                     // before it, as on the direct path, so the parts are made in
                                     // the same order either way.
                                     manager()->blackSpriteCreate(this, 150);
                                     createFrame();
                                 },
                                 [this] { createBlocks(); }});
        LayerListeners::touches(this, true);
    } else {
        LayerListeners::touches(this, true);
        playOutcome();
        manager()->blackSpriteCreate(this, 150);
    }
    schedule(&GuildDollVsEndPopup::scheduleFunction);
    // In steps the two parts are already queued in hiddenBuild; calling createUI as well would
    // make every node twice and overwrite background and pointCover.
    if (!inSteps) createUI();
    return true;
}

// The outcome the battle reported with 163 ("win" 1 won, 2 lost).
void GuildDollVsEndPopup::playOutcome() {
    // Only the value 2 counts as lost. Anything else, a 0 included, plays the winning sound.
    if (savedata.getgameovercnt() == kLost) {
        sound.losesound();
    } else {
        sound.winsound();
    }
}

void GuildDollVsEndPopup::createUI() {
    createFrame();
    createBlocks();
}

void GuildDollVsEndPopup::createFrame() {
    GameManager* gm = manager();
    // Kept in a field, like pointCover below, because createBlocks may run on a later frame and
    // places its texts by the sizes of both.
    background = engine::Sprite::create("GuildScene/towerbackground.png");
    gm->addChild_WindowCenterOffset(this, background, 1, 0, 0);
    const float w = background->getContentSize().width;

    engine::Label* title = WorldWarKit::label(WorldWarKit::text("globalstr2120"), 40.f, 3, false, Size(w, 100.f),
                                              TextHAlignment::CENTER, TextVAlignment::TOP);
    title->setTextColor(kYellow);
    title->setAnchorPoint(Vec2(0.5f, 0.f));
    // With its anchor at the bottom middle, the 100 high box covers y 500 to 600 of the
    // background, and the text hangs from the top of it.
    title->setPosition(Vec2(w / 2.f, 500.f));
    background->addChild(title);

    engine::Sprite* frame = engine::Sprite::create("Gear/gearframe.png");
    frame->setPosition(centreOf(background));
    background->addChild(frame);
    pointCover = engine::Sprite::create("Gear/gearnumbercover.png");
    pointCover->setPosition(centreOf(frame));
    frame->addChild(pointCover);
    const Size coverSize = pointCover->getContentSize();

    // The points and the caption below are both boxes of exactly the cover's size, centred on it.
    // Alignment alone separates them: points at the top right, caption at the bottom middle, with
    // the icon between.
    engine::Label* points = WorldWarKit::label(pointsText(gm->worldGuildResultPoint), 20.f, 3, false, coverSize,
                                               TextHAlignment::RIGHT, TextVAlignment::TOP);
    points->setTextColor(kGreen);
    points->setPosition(centreOf(pointCover));
    pointCover->addChild(points);
    engine::Sprite* icon = engine::Sprite::create("GuildScene/world/guildPointIconIcon.png");
    icon->setPosition(centreOf(pointCover));
    pointCover->addChild(icon);
    engine::Label* caption = WorldWarKit::label(WorldWarKit::text("globalstr2126"), 17.f, 3, false, coverSize,
                                                TextHAlignment::CENTER, TextVAlignment::BOTTOM);
    caption->setTextColor(kWhite);
    caption->setPosition(centreOf(pointCover));
    pointCover->addChild(caption);
}

// Needs createFrame to have run, since it dereferences background and pointCover without a check.
void GuildDollVsEndPopup::createBlocks() {
    GameManager* gm = manager();
    const float w = background->getContentSize().width;
    const Size coverSize = pointCover->getContentSize();
    // These fields belong to the block the versus screen also reads: worldGuildOpponentDollHp is
    // the doll's HP there and the first battle figure here. What it means depends on who wrote it
    // last, so this must run after the battle has left its results.
    const std::string battle = block({{"globalstr2121", gm->worldGuildOpponentDollHp},
                                      {"globalstr2122", gm->worldGuildState},
                                      {"globalstr2123", gm->worldGuildTotal}});
    engine::Label* battleBlock = WorldWarKit::label(battle, 25.f, 2, false, Size(500.f, 300.f),
                                                    TextHAlignment::LEFT, TextVAlignment::TOP);
    battleBlock->setTextColor(kWhite);
    battleBlock->setAnchorPoint(Vec2(1.f, 0.f));
    // Anchored by its right edge, the 500 wide block ends at the middle of the background: with a
    // width of 1000 it covers x 0 to 500, its text aligned to the left.
    battleBlock->setPosition(Vec2(w / 2.f, 0.f));
    background->addChild(battleBlock);

    const std::string guild =
        block({{"globalstr2124", gm->worldGuildMyDamage}, {"globalstr2125", gm->worldGuildGuildDamage}});
    engine::Label* guildBlock = WorldWarKit::label(guild, 25.f, 2, false, Size(500.f, 300.f),
                                                   TextHAlignment::LEFT, TextVAlignment::TOP);
    guildBlock->setTextColor(kWhite);
    guildBlock->setAnchorPoint(Vec2(0.f, 0.f));
    // Starts 50 beyond the right edge of the centred cover: a background of 1000 and a cover of
    // 100 give 500 + 50 + 50 = 600.
    guildBlock->setPosition(Vec2(w / 2.f + coverSize.width / 2.f + 50.f, 0.f));
    background->addChild(guildBlock);

    WorldWarKit::closeButton(background, Vec2(w / 2.f, 60.f), [this](engine::Ref* sender) { onClickButton(sender); });
}

void GuildDollVsEndPopup::onClickButton(engine::Ref* sender) {
    sound.normalbuttonsound();
    // A sender that is not a Node is logged as -1. The tag has no other use here; the popup closes
    // whatever it is.
    auto* item = dynamic_cast<engine::Node*>(sender);
    engine::log("onClickButton tag = %d", item ? item->getTag() : -1);
    sound.normalbuttonsound();
    close();
}

void GuildDollVsEndPopup::scheduleFunction(float) {}

bool GuildDollVsEndPopup::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void GuildDollVsEndPopup::onTouchMoved(engine::Touch*, engine::Event*) {}

void GuildDollVsEndPopup::onTouchEnded(engine::Touch*, engine::Event*) {}

void GuildDollVsEndPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // Runs for any key, before the key is looked at, so a release of another key also completes a
    // popup still being built.
    hiddenBuild.finish();
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    sound.normalbuttonsound();
    close();
}

void GuildDollVsEndPopup::close() {
    WorldWarKit::dismissMessages();
    // A count other than 0 fails the test in onKeyReleased, so a screen making the same test
    // ignores the back key until the count has run down.
    savedata.setbackbuttoncnt(3);
    // Has to stay last: the parent may hold the final reference, and then the popup is destroyed
    // here.
    removeFromParent();
}
