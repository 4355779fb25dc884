/*
 * Fills in the parts of a two-button dialog that differ for repeating a stage: the cover, the
 * texts and what confirming does. Difficulty, chapter and stage are read from the saved values
 * while the body is built, so the opener must set them beforehand, and later changes do not reach
 * the text. Nothing is written back until confirmAction, which is why closing leaves the repeat
 * settings alone.
 */
#include "ui/RepeatOkPopup.h"

#include "core/GameManager.h"
#include "core/TextFormat.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"

namespace {
const engine::Color4B kBlack(0, 0, 0, 255);
}  // namespace

RepeatOkPopup::~RepeatOkPopup() = default;

// Difficulty 2 gives globalstr881, for instance. The empty key is the signal on which buildBody
// logs the value and leaves its text blank.
const char* RepeatOkPopup::bodyKey(int difficulty) {
    switch (difficulty) {
        case 1: return "globalstr880";
        case 2: return "globalstr881";
        case 3: return "globalstr882";
        default: return "";
    }
}

void RepeatOkPopup::buildCover() {
    // A button, so that it takes whatever touch reaches it.
    engine::ui::Button* cover = engine::ui::Button::create("Popup/popupblackcover.png");
    // Anchored at its lower left corner, the picture doubles in size to the right and upwards
    // only; starting 300 to the left makes it cover that side too. Z-order -1 keeps it behind the
    // popup's other children.
    cover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    cover->setPosition(engine::Vec2(-300.f, 0.f));
    cover->setScale(2.f);
    cover->setOpacity(150);
    addChild(cover, -1);
}

void RepeatOkPopup::buildBody() {
    GameManager* manager = GameManager::getInstance();
    const int difficulty = savedata.getnormalstrongcnt();
    const std::string key = bodyKey(difficulty);
    std::string text;
    if (key.empty()) {
        // The result screen opens the dialog for campaign stages only.
        engine::log("!!!! RepeatOkPopup: no text for difficulty %d", difficulty);
    } else {
        // The text is a translated resource: its placeholders are filled, never run as a format.
        text = TextFormat::fill(manager->getLanguageString(key),
                                {savedata.getrealtempvalue8(), savedata.getrealtempvalue9()});
    }
    // Created even when the text is empty, so bodylabel still gets its node. The fixed 600 by 150
    // box wraps a long translation and centres it.
    bodylabel = engine::Label::createWithTTF(text, manager->getLanguageString3(), 25.f, engine::Size(600.f, 150.f),
                                             engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    bodylabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    bodylabel->enableOutline(kBlack, 1);
    bodylabel->enableShadow(kBlack, engine::Size(2.f, -2.f), 0);
    bodylabel->setPosition(getPanelOrigin() + engine::Vec2(318.f, 320.f));
    addChild(bodylabel, 3);

    notelabel = engine::Label::createWithTTF(manager->getLanguageString("globalstr883"), manager->getLanguageString3(),
                                             22.f, engine::Size(600.f, 150.f), engine::TextHAlignment::CENTER,
                                             engine::TextVAlignment::CENTER);
    notelabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    notelabel->setColor(engine::Color3B(255, 30, 30));
    notelabel->enableOutline(kBlack, 1);
    notelabel->enableShadow(kBlack, engine::Size(2.f, -2.f), 0);
    notelabel->setPosition(getPanelOrigin() + engine::Vec2(318.f, 220.f));
    addChild(notelabel, 10);
}

// Removal comes last because it can drop the final reference to this popup.
void RepeatOkPopup::confirmAction() {
    sound.normalbuttonsound();
    savedata.setrealtempvalue13(1);
    savedata.setautoreonoff(1);
    savedata.setautoonoff(1);
    removeFromParent();
}
