/*
 * Draws the doll's figure, name and values from GameManager's doll fields, and redraws them when
 * the doll was renamed or changed. The link between the parts is drawnDoll, which createDoll sets:
 * refreshDoll compares it with worldGuildState and either redraws at once or starts a new read.
 * The scheduled function waits for that read and calls createDoll when it succeeded. The buttons
 * are outside this cycle; they are made at most once and survive each redraw.
 */
#include "guild/GuildDollPopup.h"

#include <string>

#include "boot/IdChangePopup.h"
#include "core/GameManager.h"
#include "core/Saturate.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Log.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "guild/GuildDollChangePopup.h"
#include "guild/WorldWarKit.h"
#include "net/ServerWait.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/PopupPlacement.h"
#include "ui/RQMenu.h"
#include "ui/RQMenuItem.h"
#include "ui/ScreenRequests.h"

using engine::Color4B;
using engine::Size;
using engine::Vec2;

namespace {

constexpr float W = 760.f;
constexpr float H = 620.f;
constexpr int kMaster = 1;
constexpr int kWorldGuildTown = 3;
constexpr int kDone = 1;
constexpr int kRefusedBalance = 10000;
constexpr int kPanelZ = 100000;
constexpr float kValueWidth = 200.f;
const Color4B kYellow(255, 255, 0, 255);
const Color4B kWhite(255, 255, 255, 255);

GameManager* manager() { return GameManager::getInstance(); }

float dollScale(int index) { return index < 5 ? 1.f : index <= 10 ? 0.8f : 0.77f; }

}  // namespace

GuildDollPopup* GuildDollPopup::create() { return engine::createNode<GuildDollPopup>(); }

GuildDollPopup* GuildDollPopup::openOn(engine::Node* guildPanel) {
    return PopupPlacement::addTo<GuildDollPopup>(guildPanel, Vec2(0.f, 0.f), kPanelZ, kTag);
}

void GuildDollPopup::refreshOn(engine::Node* guildPanel) {
    if (!guildPanel) return;
    // The cast also covers a child of another type under this tag; then, as with no doll panel at
    // all, nothing happens.
    if (auto* doll = dynamic_cast<GuildDollPopup*>(guildPanel->getChildByTag(kTag))) doll->refreshDoll();
}

int64_t GuildDollPopup::shownHp() {
    const GameManager* gm = manager();
    // Level 1 adds nothing. Base 1000 with increment 50 at level 4 gives 1000 + 50 x 3 = 1150, and
    // level 0 would take one increment off.
    const int64_t grown = Saturate::wideMultiply(gm->dollHpIncrement, Saturate::wideSubtract(gm->dollHpLevel, 1));
    const int64_t hp = Saturate::wideAdd(gm->dollHp, grown);
    return hp < 0 ? 0 : hp;
}

int GuildDollPopup::shownValue(int base, int increment, int level) {
    // Base 200 with increment 15 at level 3 gives 230. The product is formed wide before it is
    // added to the int base, and unlike HP a negative result is not raised to 0.
    return Saturate::add(base, Saturate::wideMultiply(increment, Saturate::wideSubtract(level, 1)));
}

GuildDollPopup::~GuildDollPopup() = default;

bool GuildDollPopup::init() {
    if (!buildFrame(Size(W, H), -30, Vec2(713.f, 577.f), "globalstr2090")) return false;
    schedule(&GuildDollPopup::scheduleFunction);
    createDoll();
    return true;
}

void GuildDollPopup::createDoll() {
    // Clears the figure, the captions, the values and the name by their consecutive tags. A new
    // part that is redrawn needs a tag inside this range, or copies pile up; the button tags lie
    // just above it.
    for (int tag = kFigureTag; tag <= kNameTag; ++tag) panel->removeChildByTag(tag);
    GameManager* gm = manager();
    // Recorded even when no figure can be made, since refreshDoll relies on it to know which doll
    // the name and values belong to.
    drawnDoll = gm->worldGuildState;

    if (skeleton::SkeletonAnimation* figure = WorldWarKit::dollFigure(drawnDoll)) {
        figure->setAnchorPoint(Vec2(0.5f, 0.f));
        figure->setPosition(Vec2(W * 0.5f, 220.f));
        panel->addChild(figure, 12, kFigureTag);
        figure->setScale(dollScale(drawnDoll));
    }

    engine::Label* name = WorldWarKit::label(gm->dollName, 28.f, 1, true);
    name->setTextColor(kWhite);
    name->setAnchorPoint(Vec2(0.5f, 0.f));
    name->setPosition(Vec2(W * 0.5f, 200.f));
    panel->addChild(name, 12, kNameTag);

    struct Part {
        int tag;
        std::string text;
        bool value;
        float gap;
    };
    const Part parts[] = {
        {kHpCaptionTag, WorldWarKit::text("globalstr297"), false, 0.f},
        {kHpTag, WorldWarKit::grouped(shownHp()), true, 10.f},
        {kAttackCaptionTag, WorldWarKit::text("globalstr299"), false, 30.f},
        {kAttackTag, WorldWarKit::grouped(shownValue(gm->dollAttack, gm->dollAttackIncrement, gm->dollAttackLevel)),
         true, 10.f},
        {kDefenceCaptionTag, WorldWarKit::text("globalstr298"), false, 30.f},
        {kDefenceTag,
         WorldWarKit::grouped(shownValue(gm->dollDefence, gm->dollDefenceIncrement, gm->dollDefenceLevel)), true, 10.f},
    };
    // Runs along the line from left to right: each part adds its gap before it is placed and its
    // width afterwards. A first caption 60 wide starts at 30 and ends at 90, so the HP value
    // starts at 100. The order of the array is therefore the order on screen.
    float x = 30.f;
    for (const Part& part : parts) {
        engine::Label* label = WorldWarKit::label(part.text, part.value ? 22.f : 28.f, 1, true);
        label->setTextColor(part.value ? kWhite : kYellow);
        label->setAnchorPoint(Vec2(0.f, 0.f));
        x += part.gap;
        label->setPosition(Vec2(x, 150.f));
        panel->addChild(label, 12, part.tag);
        // Comes before the width is read, so the next caption follows the value as fitted and not
        // as first made.
        if (part.value) WorldWarKit::fit(label, 22.f, kValueWidth);
        x += label->getContentSize().width;
    }

    createButtons();
}

void GuildDollPopup::createButtons() {
    // createDoll calls this on each redraw. The flag is set only after the test below passed, so a
    // panel that did not qualify at first is tested again next time.
    if (buttonsBuilt) return;
    if (savedata.getserverGuildCode() != kMaster || manager()->lobbyMode != kWorldGuildTown) return;
    buttonsBuilt = true;
    auto callback = [this](engine::Ref* sender) { onClickButton(sender); };
    RQMenu* menu = RQMenu::create();
    menu->setPosition(Vec2(0.f, 0.f));
    panel->addChild(menu, 100);
    const struct {
        int tag;
        const char* key;
        float side;
    } buttons[] = {{kChangeTag, "globalstr2093", -1.f}, {kRenameTag, "globalstr2094", 1.f}};
    for (const auto& button : buttons) {
        RQMenuItem* item = RQMenuItem::create("Button/allcheckbutton.png", "Button/allcheckbutton.png", callback);
        item->m_bScaleEffect = true;
        item->setTag(button.tag);
        item->setAnchorPoint(Vec2(0.5f, 0.5f));
        const Size size = item->getContentSize();
        // The two buttons mirror each other around the middle with 100 between them: at a width of
        // 200 their centres are at 230 and 530.
        item->setPosition(Vec2(W * 0.5f + button.side * (size.width * 0.5f + 50.f), size.height * 0.5f + 20.f));
        WorldWarKit::caption(item, button.key, false);
        menu->addChild(item);
    }
}

void GuildDollPopup::refreshDoll() {
    // The same doll means the values at hand still fit it and can be drawn now. With doll 3 drawn
    // and worldGuildState at 8 a read is started instead, and doll 3 stays on screen until the
    // answer.
    if (manager()->worldGuildState == drawnDoll) {
        createDoll();
        return;
    }
    // Another doll now: its name and values come with a new read.
    WorldWarKit::startRequest(this, kDollRead);
}

void GuildDollPopup::scheduleFunction(float) {
    // Retry and reload below are thus handled here only while the panel's own read is the current
    // request; other requests are left to their own screens.
    if (savedata.getwhatserverloading() != kDollRead) return;
    ScreenRequests::retryWhenAsked(this);
    ScreenRequests::reloadWhenGivenUp(this);
    if (!ScreenRequests::isDone(kDollRead)) return;
    ServerWait::clear();
    const int verdict = savedata.getserverreturnvalue();
    if (verdict == kDone) {
        createDoll();
    } else {
        // Nothing is redrawn and drawnDoll keeps its old value, so the next refreshDoll after a
        // failed change starts the read again.
        WorldWarKit::message(this, verdict == kRefusedBalance ? 191 : 70);
    }
}

void GuildDollPopup::onClickButton(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    // A sender that is no node becomes -1, which matches neither button.
    const int tag = item ? item->getTag() : -1;
    engine::log("onClickButton tag = %d", tag);
    if (tag == kChangeTag) {
        sound.normalbuttonsound();
        PopupPlacement::addTo<GuildDollChangePopup>(this, Vec2(0.f, 0.f), kPanelZ);
    } else if (tag == kRenameTag) {
        sound.normalbuttonsound();
        PopupPlacement::addTo<IdChangePopup>(this, Vec2(0.f, 0.f));
    }
}
