/*
 * Shows a won or lost war with its points, and closes on the end of a touch or on the back key.
 * The outcome is read from worldGuildState, which picks both the sound and the set of pictures.
 * The popup is built at once or in steps through hiddenBuild, and either way createPictures must
 * run before createTexts, which uses the background and the point icon it stored.
 */
#include "guild/GuildDollResultPopup.h"

#include <string>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/base/CreateNode.h"
#include "engine/director/actions/DelayTime.h"
#include "engine/director/actions/FadeIn.h"
#include "engine/director/actions/FadeOut.h"
#include "engine/director/actions/RepeatForever.h"
#include "engine/director/actions/Sequence.h"
#include "engine/scene/Sprite.h"
#include "guild/WorldWarKit.h"
#include "ui/PopupPlacement.h"

using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;
using engine::Vec2;

namespace {

GameManager* manager() { return GameManager::getInstance(); }

engine::Sprite* picture(engine::Node* parent, const std::string& file, const Vec2& at, int z = 0) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

}  // namespace

GuildDollResultPopup* GuildDollResultPopup::create() { return engine::createNode<GuildDollResultPopup>(); }

GuildDollResultPopup* GuildDollResultPopup::openOn(engine::Node* hub) {
    return PopupPlacement::addTo<GuildDollResultPopup>(hub, Vec2(0.f, 0.f));
}

GuildDollResultPopup* GuildDollResultPopup::openInStepsOn(engine::Node* hub) {
    return GuildHiddenBuild::openInStepsOn<GuildDollResultPopup>(hub);
}

GuildDollResultPopup::~GuildDollResultPopup() = default;

bool GuildDollResultPopup::init() {
    if (!engine::Layer::init()) return false;
    LayerListeners::keys(this);
    if (inSteps) {
        // The sound does not wait for the steps; it plays as the popup opens, while the pictures
        // are still to come. The build at once plays it from createUI, so each way plays it one
        // time.
        playOutcome();
        // Its listener goes first: a touch while it is hidden makes it whole, then goes on to the
        // popup's own listener, which closes it when the touch ends. It opens on the frame after
        // a hub's entry, and the frame after that makes the hub's chat window: its parts come on
        // the two frames after that one.
        hiddenBuild.start(this,
                          {[] {},
                           [this] {
                               manager()->blackSpriteCreate(this, 150);
                               createPictures();
                           },
                           [this] { createTexts(); }},
                          GuildHiddenBuild::HiddenTouch::PassedOn);
        LayerListeners::touches(this, true);
    } else {
        LayerListeners::touches(this, true);
        manager()->blackSpriteCreate(this, 150);
    }
    schedule(&GuildDollResultPopup::scheduleFunction);
    // Only for the build at once; in steps the same two drawing methods are run by hiddenBuild.
    if (!inSteps) createUI();
    return true;
}

void GuildDollResultPopup::createUI() {
    playOutcome();
    createPictures();
    createTexts();
}

void GuildDollResultPopup::playOutcome() {
    // Here worldGuildState is taken as the outcome, while the doll popups use the same member as a
    // doll number. Any value other than kLost counts as a win, and createPictures makes the same
    // test, so sound and pictures agree.
    if (manager()->worldGuildState == kLost) {
        sound.losesound();
    } else {
        sound.winsound();
    }
}

void GuildDollResultPopup::createPictures() {
    GameManager* gm = manager();
    const bool lost = gm->worldGuildState == kLost;
    // The points, the hint and the pictures are children of the background and go with it when it
    // is removed.
    removeChildByTag(kBackgroundTag);
    background = engine::Sprite::create("GuildScene/world/bg_gray.png");
    background->setTag(kBackgroundTag);
    gm->addChild_WindowCenterOffset(this, background, 1, 0, 0);
    const float w = background->getContentSize().width;
    const float h = background->getContentSize().height;
    const float y = h / 2.f + 150.f;
    // The word starts each outcome file name: a loss loads lose.png, lose_txt.png, lose_line.png
    // and lose2.png, so both sets need the same four endings.
    const std::string form = lost ? "lose" : "win";
    const std::string folder = "GuildScene/world/";

    picture(background, folder + form + ".png", Vec2(w / 2.f - 430.f, y));
    picture(background, folder + form + "_txt.png", Vec2(w / 2.f, y), 100);
    engine::Sprite* rule = picture(background, folder + form + "_line.png", Vec2(w / 2.f, y), 100);
    // With the anchor at the top edge the line picture hangs down from y instead of being centred
    // on it.
    rule->setAnchorPoint(Vec2(0.5f, 1.f));
    picture(background, folder + form + "2.png", Vec2(w / 2.f + 430.f, y));
    // Kept in a member because createTexts, which may run a frame later, places the points beside
    // it.
    pointIcon = picture(background, folder + "guildPointIconIcon.png", Vec2(w / 2.f - 50.f, y - 220.f));
}

void GuildDollResultPopup::createTexts() {
    GameManager* gm = manager();
    const float w = background->getContentSize().width;
    engine::Label* points = WorldWarKit::label(std::to_string(gm->worldGuildResultPoint), 30.f, 1, false,
                                               Size(100.f, 100.f), TextHAlignment::LEFT, TextVAlignment::CENTER);
    // Placed from the icon's position and width, so a wider icon pushes the number right: an icon
    // at x 590 and 60 wide puts the label at 680.
    points->setPosition(
        Vec2(pointIcon->getPositionX() + pointIcon->getContentSize().width + 30.f, pointIcon->getPositionY()));
    background->addChild(points);

    engine::Label* hint = WorldWarKit::label(WorldWarKit::text("globalstr2092"), 32.f, 1, false, Size(w, 200.f),
                                             TextHAlignment::CENTER, TextVAlignment::CENTER);
    hint->setPosition(Vec2(w / 2.f, 120.f));
    background->addChild(hint);
    // One round lasts 0.8 + 0.1 + 0.5 + 0.2 = 1.6 seconds and repeats for as long as the label
    // exists. The closing nullptr ends the argument list of the sequence and must stay last.
    hint->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(0.8f), engine::DelayTime::create(0.1f),
                                 engine::FadeIn::create(0.5f), engine::DelayTime::create(0.2f), nullptr)));
}

void GuildDollResultPopup::scheduleFunction(float) {}

// Has to return true, or the end of the touch, which closes the popup, would not be delivered
// here.
bool GuildDollResultPopup::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void GuildDollResultPopup::onTouchMoved(engine::Touch*, engine::Event*) {}

// Closes wherever the touch ends, with the button sound played twice; the back key plays it once.
void GuildDollResultPopup::onTouchEnded(engine::Touch*, engine::Event*) { close(2); }

void GuildDollResultPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // Any key completes a build still under way, and only then is the back key looked at.
    hiddenBuild.finish();
    if (key == engine::KeyCode::KEY_BACK && savedata.getbackbuttoncnt() == 0) close(1);
}

void GuildDollResultPopup::close(int sounds) {
    for (int n = 0; n < sounds; ++n) sound.normalbuttonsound();
    WorldWarKit::dismissMessages();
    // A count above 0 fails the test in onKeyReleased, so the back key press that closed this
    // popup is not taken again by a screen with the same test.
    savedata.setbackbuttoncnt(3);
    // Last step, as the layer may be destroyed with its removal and its members gone.
    removeFromParent();
}
