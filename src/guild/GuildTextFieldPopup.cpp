/*
 * Builds the name input and carries the typed name from the edit box through
 * GameManager::selectedName to either the create confirmation or the search request. Touches light
 * a cover over a button and act on release, where the OK cover leads to confirm(), which branches
 * on the kind given when the popup was built. The scheduled tick counts the back key guard down
 * and polls the request, so a search answer is noticed there and passed to the parent finder.
 * Cancel and the back key both leave through close().
 */
#include "guild/GuildTextFieldPopup.h"

#include "boot/NicknameCheck.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "guild/GuildCheckPopup.h"
#include "guild/GuildPopupKit.h"
#include "guild/GuildSerchPopup.h"
#include "ui/BackKeyGuard.h"

namespace {

using Kit = GuildPopupKit;

constexpr int kSearch = 78;
constexpr int kFound = 1;

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }

GameManager* gm() { return GameManager::getInstance(); }

// The pressed look of a button, hidden until it is touched. Its rectangle is also the button's hit
// area, tested while the sprite is still invisible.
engine::Sprite* cover(engine::Node* parent, float x, float y, const char* name) {
    engine::Sprite* sprite = engine::Sprite::create("ButtonCover/buttoncover1.png");
    sprite->setName(name);
    sprite->setAnchorPoint(at(0.f, 0.f));
    sprite->setPosition(at(x, y));
    sprite->setVisible(false);
    parent->addChild(sprite, 14);
    return sprite;
}

}  // namespace

GuildTextFieldPopup::~GuildTextFieldPopup() = default;

GuildTextFieldPopup* GuildTextFieldPopup::open(engine::Node* finder, int kind) {
    if (!finder) return nullptr;
    GuildTextFieldPopup* popup = GuildTextFieldPopup::create();
    if (!popup) return nullptr;
    popup->setAnchorPoint(at(0.f, 0.f));
    popup->setPosition(at(0.f, 0.f));
    // The contents are built before the popup joins the finder, so it enters the scene complete.
    // The finder has to be the direct parent, because the tick and the messages reach it through
    // getParent().
    popup->textFieldPopup(kind);
    finder->addChild(popup, 20);
    return popup;
}

// Leaves the popup without its input and buttons: textFieldPopup must follow. Until then the edit
// box and covers are null, which the touch handlers check for.
bool GuildTextFieldPopup::init() {
    if (!engine::Layer::init()) return false;
    setName("GuildTextFieldPopup");
    LayerListeners::keys(this);
    contentLayer = engine::Layer::create();
    contentLayer->setAnchorPoint(at(0.f, 0.f));
    addChild(contentLayer, 15);
    LayerListeners::touchesAt(this, contentLayer, false);
    schedule(&GuildTextFieldPopup::scheduleFunction);
    return true;
}

void GuildTextFieldPopup::textFieldPopup(int kind) {
    popupType = kind;
    GameManager* manager = gm();
    const float x = static_cast<float>(manager->winWidthOffset);
    manager->blackSpriteCreate(contentLayer, 150);
    background = engine::Sprite::create("GuildScene/guildmakesearchpopup.png");
    background->setAnchorPoint(at(0.f, 0.f));
    background->setPosition(at(x + 322.f, 110.f));
    contentLayer->addChild(background, 11);

    editBox = engine::ui::EditBox::create(engine::Size(294.f, 45.f), "MainScene/alarmpopup3.png");
    editBox->setAnchorPoint(at(0.f, 0.f));
    editBox->setPosition(at(x + 492.f, 386.f));
    editBox->setPlaceHolder(Kit::text("globalstr698"));
    // The limit counts the text as typed, spaces included: "ab cd" uses five of the ten, though
    // checkText makes it the four letters "abcd".
    editBox->setMaxLength(10);
    editBox->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
    editBox->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
    editBox->setFont(manager->getLanguageString3(), 22.f);
    editBox->setDelegate(this);
    contentLayer->addChild(editBox, 12);

    engine::Label* title = Kit::outlined(Kit::label(Kit::text(kind == CREATE ? "globalstr688" : "globalstr689"), 28.f));
    title->setPosition(at(320.f, 450.f));
    background->addChild(title, 13);
    engine::Label* cancel = Kit::shadowed(Kit::label(Kit::text("globalstr463"), 27.f));
    cancel->setPosition(at(198.f, 64.f));
    background->addChild(cancel, 13);
    if (kind == CREATE) {
        engine::Label* ok = Kit::shadowed(Kit::label(Kit::text("globalstr690"), 27.f));
        // The caption ends at x 430 and the price picture starts at 440, so a width of at most 92
        // keeps it between 338 and 430, inside the cover that starts at 335.
        Kit::shrinkToWidth(ok, 27.f, 92.f);
        ok->setAnchorPoint(at(1.f, 0.5f));
        ok->setPosition(at(430.f, 64.f));
        background->addChild(ok, 13);
        engine::Sprite* price = engine::Sprite::create("GuildScene/dia999.png");
        price->setAnchorPoint(at(0.f, 0.5f));
        price->setPosition(at(440.f, 64.f));
        background->addChild(price, 13);
    } else {
        engine::Label* ok = Kit::shadowed(Kit::label(Kit::text("globalstr464"), 27.f));
        ok->setPosition(at(438.f, 64.f));
        background->addChild(ok, 13);
    }
    engine::Label* note = Kit::shadowed(Kit::label(Kit::text(kind == CREATE ? "globalstr691" : "globalstr692"), 23.f));
    note->setPosition(at(320.f, 205.f));
    background->addChild(note, 13);
    cancelCover = cover(background, 100.f, 30.f, "cancelCover");
    okCover = cover(background, 335.f, 30.f, "okCover");
}

bool GuildTextFieldPopup::checkText() {
    GameManager* manager = gm();
    std::string typed = editBox ? editBox->getText() : std::string();
    const std::string name = manager->replaceAll(typed, " ", "");
    manager->selectedName = name;
    int kind = 0;
    if (NicknameCheck::hasSpecialCharacter(name)) {
        engine::log("!!!!! GuildTextFieldPopup 특수문자 발견");
        kind = 82;
    }
    // The words are checked even when a special character was found, and a match overwrites the
    // kind: a name failing both tests shows message 75, not 82. Emptiness is not tested here but
    // in createGuild.
    for (const std::string& word : NicknameCheck::forbiddenWords()) {
        engine::log("!!!! %s", word.c_str());
        // An empty word is found in every name: the table refuses them all.
        if (name.find(word) != std::string::npos) {
            kind = 75;
            break;
        }
    }
    if (kind == 0) return true;
    Kit::showAlarm(this, kind, Kit::kRunnerZ);
    return false;
}

bool GuildTextFieldPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    GameManager* manager = gm();
    if (editBox && manager->containsPointWorld(editBox, touch->getLocation(), 0)) sound.normalbuttonsound();
    for (engine::Sprite* c : {okCover, cancelCover}) {
        if (c && manager->containsPointWorld(c, touch->getLocation(), 0)) c->setVisible(true);
    }
    // The touch is claimed wherever it lands, so that its moves and its release come to this popup
    // too.
    return true;
}

// Sliding off a button only puts its cover out; sliding back does not light it again. The release
// goes by where the finger lifts, not by whether a cover is lit.
void GuildTextFieldPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    for (engine::Sprite* c : {okCover, cancelCover}) {
        if (c && !gm()->containsPointWorld(c, touch->getLocation(), 0)) c->setVisible(false);
    }
}

void GuildTextFieldPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!okCover || !cancelCover) return;
    GameManager* manager = gm();
    if (manager->containsPointWorld(okCover, touch->getLocation(), 0)) {
        okCover->setVisible(false);
        sound.normalbuttonsound();
        confirm();
        // confirm() may have removed the popup from its parent, so no member may be used after it.
        return;
    }
    if (manager->containsPointWorld(cancelCover, touch->getLocation(), 0)) {
        cancelCover->setVisible(false);
        sound.normalbuttonsound();
        close();
    }
}

void GuildTextFieldPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (!BackKeyGuard::take(key)) return;
    close();
}

void GuildTextFieldPopup::confirm() {
    // While a search is unanswered, further presses of OK are dropped, so a second request cannot
    // start over the first.
    if (request.waiting()) return;
    if (popupType == CREATE) {
        createGuild();
    } else if (popupType == SEARCH) {
        searchGuild();
    }
}

void GuildTextFieldPopup::createGuild() {
    if (!checkText()) return;
    // The price comes before the empty name: with 998 diamonds and nothing typed, message 3 is
    // shown, not 77. Exactly 999 is enough, and nothing is deducted here.
    if (savedata.getmydiavalue() < kCreatePrice) {
        Kit::showAlarm(this, 3);
        return;
    }
    GameManager* manager = gm();
    if (manager->selectedName.empty()) {
        // The hand-off is reset before the message, which would otherwise be sent away at once.
        Kit::resetHandoff();
        // The message goes on the parent because this popup leaves at once, and it must be shown
        // before the removal, after which getParent() no longer gives the finder.
        Kit::showAlarm(getParent(), 77);
        removeFromParent();
        return;
    }
    engine::log("!!!!! 창설 길드 이름 : %s", manager->selectedName.c_str());
    GuildCheckPopup::open(this, GuildCheckPopup::CREATE);
}

// Unlike creation, a search keeps the spaces and skips the character and word checks. An empty
// name only brings a message on the finder, and the input stays open.
void GuildTextFieldPopup::searchGuild() {
    GameManager* manager = gm();
    manager->selectedName = editBox ? editBox->getText() : std::string();
    if (manager->selectedName.empty()) {
        Kit::showAlarm(getParent(), 140);
        return;
    }
    engine::log("!!!!! 검색 길드 이름 : %s", manager->selectedName.c_str());
    request.start(this, kSearch);
}

void GuildTextFieldPopup::close() {
    Kit::resetHandoff();
    removeFromParent();
}

void GuildTextFieldPopup::scheduleFunction(float) {
    BackKeyGuard::countDown();
    request.followFailures(this);
    if (!request.answered(kSearch)) return;
    if (auto* finder = dynamic_cast<GuildSerchPopup*>(getParent())) finder->searchResult();
    // The finder handles the answer first, while the popup is still its child. On another result
    // than kFound the popup stays, so another name can be tried.
    if (gm()->guildSecondArg == kFound) removeFromParent();
}
