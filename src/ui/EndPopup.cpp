/*
 * Supplies the question text, the panel shift and the confirm step of the quit dialog, while the
 * rest comes from TwoButtonPopup.
 */
#include "ui/EndPopup.h"

#include "core/GameManager.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"

EndPopup::~EndPopup() = default;

int EndPopup::panelShift() const { return GameManager::getInstance()->winWidthOffset; }

void EndPopup::buildBody() {
    const engine::Color4B black(0, 0, 0, 255);
    bodylabel = makeLabel(GameManager::getInstance()->getLanguageString("globalstr529"), 24.f);
    bodylabel->setLineHeight(35.f);
    bodylabel->enableOutline(black, 1);
    bodylabel->enableShadow(black, engine::Size(2.f, -2.f), 0);
    // The position is relative to the panel origin, so the text moves with the panel.
    bodylabel->setPosition(getPanelOrigin() + engine::Vec2(318.f, 267.f));
    addChild(bodylabel, 3);
}

// Nothing else first: no sound, no request.
void EndPopup::confirmAction() { engine::Director::getInstance()->end(); }
