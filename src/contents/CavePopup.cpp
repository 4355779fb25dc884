/*
 * Lays out the panel and turns touches into one of three actions. Each touch is moved into the
 * panel's space and handed to the shared button helper, which reports a button number on release;
 * press() then opens the selector, opens the help or closes the popup. The other two open as
 * children on top, so this popup stays underneath and they go when it is removed. The tick does
 * nothing but run down the back key guard.
 */
#include "contents/CavePopup.h"

#include "battle/ResultCardRules.h"
#include "contents/CaveChoosePopup.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/NumberComma.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "lobby/InformationPopup.h"
#include "ui/BackKeyGuard.h"

namespace {

constexpr int kHelpTopic = 2;

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }
std::string textOf(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }
std::string font() { return GameManager::getInstance()->getLanguageString3(); }

// The languages of the latin letters, whose texts take the smaller size without line spacing.
bool smallTextLanguage(int language) { return language == 0 || ResultCardRules::textTitleLanguage(language); }

// The buttons drawn on the panel, from its lower left corner.
const CoverButtons::Button kButtons[] = {
    {1, 419.f, 559.f, 382.f, 522.f, "ButtonCover/xcover.png", at(469.f, 402.f)},
    {3, 104.f, 414.f, 21.f, 96.f, "ButtonCover/enhancecover.png", at(104.f, 21.f)},
    {4, -25.f, 71.f, 390.f, 500.f, "ButtonCover/mulumcover.png", at(15.f, 396.f)},
};

// Puts the banner values into their cleared state. It runs before the selector opens and on both
// ways of closing, by button and by back key.
void clearBanner(SaveData& savedata) {
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
}

// Makes a text in a fixed box of 280 by 350. The anchor is the top left corner, so the position
// given is where the first line starts and longer text grows downwards.
engine::Label* boxedText(const std::string& key, const engine::Color3B& colour, bool small) {
    engine::Label* label = engine::Label::createWithTTF(textOf(key), font(), small ? 17.f : 20.f,
                                                        engine::Size(280.f, 350.f), engine::TextHAlignment::LEFT,
                                                        engine::TextVAlignment::TOP);
    label->setLineSpacing(small ? 0.f : 8.f);
    label->setColor(colour);
    label->setAnchorPoint(at(0.f, 1.f));
    return label;
}

}  // namespace

CavePopup::~CavePopup() = default;

bool CavePopup::init() {
    if (!engine::Layer::init()) return false;
    setName("CavePopup");
    GameManager* manager = GameManager::getInstance();
    // The panel's corner, which onPanel subtracts again. Both must use the same values or the
    // drawn buttons and their touch areas drift apart.
    baseX = 381 + manager->winWidthOffset;
    baseY = 136;

    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    manager->blackSpriteCreate(this, 150);

    panel = engine::Sprite::create("Popup/cavepopup.png");
    panel->setAnchorPoint(at(0.f, 0.f));
    panel->setPosition(at(static_cast<float>(baseX), static_cast<float>(baseY)));
    addChild(panel, 1);
    buttons.build(panel, 100);
    for (const CoverButtons::Button& button : kButtons) buttons.add(button);

    titleLabel = engine::Label::createWithTTF(textOf("globalstr457"), font(), 28.f);
    titleLabel->enableOutline(engine::Color4B::BLACK, 1);
    titleLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    titleLabel->setPosition(at(640.f + static_cast<float>(manager->winWidthOffset), 553.f));
    addChild(titleLabel, 3);

    // Decided once so that both texts share the same size and spacing.
    const bool small = smallTextLanguage(manager->language);
    descriptionLabel = boxedText("globalstr458", engine::Color3B(169, 196, 239), small);
    descriptionLabel->setPosition(at(235.f, 377.f));
    panel->addChild(descriptionLabel, 3);
    noteLabel = boxedText("globalstr459", engine::Color3B(255, 20, 20), small);
    // The description starts at y 377 and this note at 242, so the description has 135 units
    // before it runs into the note, although its box is 350 high. Longer translations have to fit
    // that space.
    noteLabel->setPosition(at(232.f, 242.f));
    panel->addChild(noteLabel, 3);

    enterCaption = engine::Label::createWithTTF("", font(), 26.f);
    // Sets the text on the empty label and fits it to a width of 300, so a long translation stays
    // on the button.
    ResultCardRules::fitLabel(enterCaption, textOf("globalstr1218"), font(), 26.f, 300.f);
    enterCaption->setColor(engine::Color3B(235, 235, 235));
    enterCaption->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    enterCaption->setPosition(at(259.f, 57.f));
    panel->addChild(enterCaption, 3);

    schedule(&CavePopup::scheduleFunction);
    return true;
}

// With no window offset a touch at (840, 560) becomes (459, 424), which lies within the close
// button's 419 to 559 by 382 to 522.
engine::Vec2 CavePopup::onPanel(const engine::Touch* touch) const {
    const engine::Vec2 point = touch->getLocation();
    return at(point.x - static_cast<float>(baseX), point.y - static_cast<float>(baseY));
}

bool CavePopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    buttons.began(onPanel(touch));
    return true;
}

void CavePopup::onTouchMoved(engine::Touch* touch, engine::Event*) { buttons.moved(onPanel(touch)); }

void CavePopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // 0 means that no button was completed. Other numbers come from kButtons and must match the
    // Button enum, or press() ignores them.
    if (const int button = buttons.ended(onPanel(touch))) press(button);
}

void CavePopup::press(int button) {
    // Played before the choice, since closing may free this popup.
    sound.normalbuttonsound();
    switch (button) {
        case ENTER: openSelector(); break;
        case HELP:
            // Must be set first, because openInformationPopup reads the topic back from savedata.
            savedata.setwhatpopupcnt(kHelpTopic);
            openInformationPopup();
            break;
        case CLOSE: close(); break;
        default: break;
    }
}

void CavePopup::openSelector() {
    savedata.setpopuptouchcnt(1);
    clearBanner(savedata);
    // The chosen cave is cleared before the selector is created, so it doesn't start with an
    // earlier choice.
    savedata.setrealtempvalue7(0);
    if (CaveChoosePopup* selector = CaveChoosePopup::create()) {
        selector->setAnchorPoint(at(0.f, 0.f));
        selector->setPosition(at(0.f, 0.f));
        addChild(selector, 99999);
    }
}

// At (x-offset, 0), z 99999, over this popup.
void CavePopup::openInformationPopup() { InformationPopup::openOn(this, savedata.getwhatpopupcnt()); }

void CavePopup::close() {
    clearBanner(savedata);
    removeFromParent();
}

void CavePopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    sound.normalbuttonsound();
    clearBanner(savedata);
    // Blocks further back presses until the count is 0 again, so one press doesn't also close what
    // lies beneath.
    savedata.setbackbuttoncnt(3);
    removeFromParent();
}

void CavePopup::scheduleFunction(float) {
    // The back key is accepted only at 0, so the count has to be run down while this popup is up.
    BackKeyGuard::countDown();
}

void CavePopup::numbercommaFunction(int value) { textBuffer = NumberComma::text(value); }
