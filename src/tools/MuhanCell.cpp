#include "tools/MuhanCell.h"

#include <string>

#include "core/GameManager.h"
#include "engine/scene/Label.h"
#include "ui/RQMenu.h"
#include "ui/RQMenuItem.h"

MuhanCell::~MuhanCell() = default;

void MuhanCell::initWithCellSize(const engine::Size& size, int64_t, const Callback& callback, int stage) {
    setContentSize(size);
    m_callback = callback;
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);

    RQMenu* menu = RQMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu);
    // The button stands right of the 152-point cell width, which only sets the row height.
    RQMenuItem* button = RQMenuItem::create("Button/movebutton.png", "Button/movebutton2.png", m_callback);
    button->setTag(stage);
    button->setAnchorPoint(engine::Vec2(0.f, 0.f));
    button->setPosition(525.f, 15.f);
    engine::Label* label =
        engine::Label::createWithTTF(std::to_string(stage), GameManager::getInstance()->getLanguageString3(), 24.f);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
    label->setTextColor(engine::Color4B(235, 235, 235, 255));
    label->setPosition(76.f, 36.f);
    button->addChild(label, 1);
    menu->addChild(button, 3);
}
