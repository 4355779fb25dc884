/*
 * Draws two guilds side by side on one background, either at once through createUI or in two steps
 * through hiddenBuild. Both ways run createUpper before createLower, because the upper half leaves
 * the background and the lower edges of both marks in members from which the lower half places its
 * texts. What is shown comes from GameManager and the save data, and marks and names that can't be
 * shown are corrected in GameManager itself. Closing opens the versus popup on the live guild
 * scene, if there is one, and then removes this layer.
 */
#include "guild/GuildDollMachingPopup.h"

#include <string>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/base/CreateNode.h"
#include "engine/scene/Sprite.h"
#include "guild/GuildDollVsPopup.h"
#include "guild/WorldWarKit.h"
#include "ui/PopupPlacement.h"

using engine::Color4B;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;
using engine::Vec2;

namespace {

const Color4B kYellow(255, 255, 0, 255);
const Color4B kWhite(255, 255, 255, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kRed(255, 0, 0, 255);

GameManager* manager() { return GameManager::getInstance(); }

// Adds one centred line in a fixed box. The vertical alignment decides where in the box the text
// sits, so with BOTTOM it rests on the box's lower edge and not around the given point.
engine::Label* line(engine::Node* parent, const std::string& text, float size, const Size& box, TextVAlignment v,
                    const Color4B& colour, const Vec2& at) {
    engine::Label* label = WorldWarKit::label(text, size, 1, false, box, TextHAlignment::CENTER, v);
    label->setTextColor(colour);
    label->setPosition(at);
    parent->addChild(label);
    return label;
}

// The mark's member holds what is shown from now on.
engine::Sprite* mark(engine::Node* parent, int& member, const Vec2& at) {
    // Corrected before the file name is made from it, so the picture and the stored number agree.
    member = WorldWarKit::shownMark(member);
    engine::Sprite* picture = engine::Sprite::create(WorldWarKit::markPicture(member));
    picture->setScale(1.7f);
    picture->setPosition(at);
    parent->addChild(picture);
    return picture;
}

}  // namespace

GuildDollMachingPopup* GuildDollMachingPopup::create() { return engine::createNode<GuildDollMachingPopup>(); }

GuildDollMachingPopup* GuildDollMachingPopup::openOn(engine::Node* hub) {
    return PopupPlacement::addTo<GuildDollMachingPopup>(hub, Vec2(0.f, 0.f));
}

GuildDollMachingPopup* GuildDollMachingPopup::openInStepsOn(engine::Node* hub) {
    return GuildHiddenBuild::openInStepsOn<GuildDollMachingPopup>(hub);
}

GuildDollMachingPopup::~GuildDollMachingPopup() = default;

bool GuildDollMachingPopup::init() {
    if (!engine::Layer::init()) return false;
    LayerListeners::keys(this);
    if (inSteps) {
        // What it writes back is written when it opens, as before; the pictures and texts come
        // on the two frames after, the dimming with the upper half first.
        GameManager* gm = manager();
        // The two halves make the same corrections again when they are drawn; by then the values
        // are valid and stay as they are.
        gm->worldGuildMark = WorldWarKit::shownMark(gm->worldGuildMark);
        gm->worldGuildOpponentMark = WorldWarKit::shownMark(gm->worldGuildOpponentMark);
        if (gm->selectedName.empty()) gm->selectedName = "GUEST";
        if (gm->worldGuildOpponentName.empty()) gm->worldGuildOpponentName = "GUEST";
        // Its listener goes first, so that a touch while it is hidden makes it whole.
        hiddenBuild.start(this, {[this] {
                                     manager()->blackSpriteCreate(this, 150);
                                     createUpper();
                                 },
                                 [this] { createLower(); }});
        LayerListeners::touches(this, true);
    } else {
        LayerListeners::touches(this, true);
        manager()->blackSpriteCreate(this, 150);
    }
    schedule(&GuildDollMachingPopup::scheduleFunction);
    // In steps the drawing belongs to hiddenBuild; calling createUI as well would draw everything
    // a second time.
    if (!inSteps) createUI();
    return true;
}

void GuildDollMachingPopup::createUI() {
    createUpper();
    createLower();
}

void GuildDollMachingPopup::createUpper() {
    // Ranks, marks, servers, names and button are all children of the background, so removing it
    // clears the whole picture before a new one is made.
    removeChildByTag(kBackgroundTag);
    GameManager* gm = manager();
    engine::Sprite* background = engine::Sprite::create("GuildScene/towerbackground.png");
    background->setTag(kBackgroundTag);
    gm->addChild_WindowCenterOffset(this, background, 1, 0, 0);
    matchBackground = background;
    const float w = background->getContentSize().width;
    const float h = background->getContentSize().height;

    line(background, WorldWarKit::text("globalstr2117"), 40.f, Size(w, 200.f), TextVAlignment::CENTER, kYellow,
         Vec2(w / 2.f, h / 2.f + 200.f));
    // Both columns stand 300 from the middle. The ranks are 100 above the centre and the marks 120
    // below the ranks, which puts the marks 20 below the centre.
    const Vec2 left(w / 2.f - 300.f, h / 2.f + 100.f);
    const Vec2 right(w / 2.f + 300.f, h / 2.f + 100.f);
    line(background, WorldWarKit::rankText(gm->worldGuildRank), 40.f, Size(200.f, 200.f), TextVAlignment::CENTER,
         kWhite, left);
    line(background, WorldWarKit::rankText(gm->worldGuildOpponentRank), 40.f, Size(200.f, 200.f),
         TextVAlignment::CENTER, kWhite, right);
    engine::Sprite* myMark = mark(background, gm->worldGuildMark, Vec2(left.x, left.y - 120.f));
    engine::Sprite* theirMark = mark(background, gm->worldGuildOpponentMark, Vec2(right.x, right.y - 120.f));
    // The marks' own heights, without the 1.7 scale.
    myBelow = myMark->getPositionY() - myMark->getContentSize().height / 2.f;
    // For a mark at y 340 with a picture 100 high this gives 290, although at scale 1.7 the drawn
    // mark reaches down to 255. The offsets in createLower are counted from the unscaled edge, so
    // a change here moves the servers and names too.
    theirBelow = theirMark->getPositionY() - theirMark->getContentSize().height / 2.f;
}

void GuildDollMachingPopup::createLower() {
    GameManager* gm = manager();
    // Set by createUpper, which must have run; the two edges used below come from there as well.
    engine::Sprite* background = matchBackground;
    const float w = background->getContentSize().width;
    const float h = background->getContentSize().height;
    const Vec2 left(w / 2.f - 300.f, h / 2.f + 100.f);
    const Vec2 right(w / 2.f + 300.f, h / 2.f + 100.f);
    // Each side hangs from its own mark, the server 30 and the name 80 below the edge, so marks of
    // different heights put the two sides' texts at different heights.
    line(background, WorldWarKit::serverText(savedata.getrealphoneservercnt()), 40.f, Size(200.f, 100.f),
         TextVAlignment::BOTTOM, kWhite, Vec2(left.x, myBelow - 30.f));
    line(background, WorldWarKit::serverText(gm->worldGuildOpponentServer), 40.f, Size(200.f, 100.f),
         TextVAlignment::BOTTOM, kWhite, Vec2(right.x, theirBelow - 30.f));
    // Needed here for the build at once, where init has not filled in the names; it must come
    // before the labels that show them.
    if (gm->selectedName.empty()) gm->selectedName = "GUEST";
    if (gm->worldGuildOpponentName.empty()) gm->worldGuildOpponentName = "GUEST";
    line(background, gm->selectedName, 40.f, Size(300.f, 100.f), TextVAlignment::BOTTOM, kGreen,
         Vec2(left.x, myBelow - 80.f));
    line(background, gm->worldGuildOpponentName, 40.f, Size(300.f, 100.f), TextVAlignment::BOTTOM, kRed,
         Vec2(right.x, theirBelow - 80.f));
    line(background, "VS", 50.f, Size(300.f, 100.f), TextVAlignment::BOTTOM, kWhite, Vec2(w / 2.f, h / 2.f));

    WorldWarKit::closeButton(background, Vec2(w / 2.f, 60.f), [this](engine::Ref* sender) { onClickButton(sender); });
}

void GuildDollMachingPopup::scheduleFunction(float) {}

void GuildDollMachingPopup::onClickButton(engine::Ref*) {
    // The button sounds twice, here and in ClickClosed, while the back key goes straight to
    // ClickClosed and sounds once.
    sound.normalbuttonsound();
    ClickClosed();
}

void GuildDollMachingPopup::ClickClosed() {
    // Without a live guild scene the popup just closes and no versus popup follows.
    if (engine::Node* hub = manager()->liveGuildScene) GuildDollVsPopup::openOn(hub);
    sound.normalbuttonsound();
    WorldWarKit::dismissMessages();
    // The back key test in onKeyReleased passes only at 0, so while this count is above 0 the key
    // press that closed this popup can't close another one that makes the same test.
    savedata.setbackbuttoncnt(3);
    // Stays last: the parent may hold the only reference, so no member may be used after it.
    removeFromParent();
}

// Claims each touch although move and end do nothing, so a tap beside the button does not close
// the popup.
bool GuildDollMachingPopup::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void GuildDollMachingPopup::onTouchMoved(engine::Touch*, engine::Event*) {}

void GuildDollMachingPopup::onTouchEnded(engine::Touch*, engine::Event*) {}

void GuildDollMachingPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // Runs for any key, not just the back key, and before the close, so ClickClosed finds the
    // popup completely built.
    hiddenBuild.finish();
    if (key == engine::KeyCode::KEY_BACK && savedata.getbackbuttoncnt() == 0) ClickClosed();
}
